#pragma once
// The two shapes of an overlay entry and the rules between them: the form
// the plug-in object and the dialogs work with (one text per setting key,
// "stm_..."), and the form kept in the stores ("type", "name", "filepath",
// ...). Which keys exist depends on the host's support level: level "1" has
// no per-entry page options ("stm_firstpageonly", "stm_bringtofront").
//
// Entry names (the row keys of the entry table) are the type's seven-letter
// prefix followed by the display name, so that a preset, a shared form and a
// user entry may share a display name without sharing a key.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plugin {

// Setting key to text; every key of OverlayEntryFormat::columns().
using EntryValues = std::map<std::wstring, std::wstring>;
// Stored key to text, as the setting repository reads and writes it.
using StoredEntry = std::map<std::wstring, std::wstring>;

namespace entry_key {
inline const std::wstring nameList = L"stm_namelist";  // the entry name, also the row key
inline const std::wstring nameString = L"stm_namestring";
inline const std::wstring filePath = L"stm_filepath";
inline const std::wstring firstPageOnly = L"stm_firstpageonly";
inline const std::wstring bringToFront = L"stm_bringtofront";
inline const std::wstring type = L"stm_type";
inline const std::wstring nameId = L"stm_nameid";
inline const std::wstring textId = L"stm_textid";
}  // namespace entry_key

namespace entry_type {
inline const std::wstring preset = L"preset";  // from the driver's factory lists
inline const std::wstring users = L"users";    // registered by the user
inline const std::wstring shared = L"shared";  // a form file of the shared overlay folder
}  // namespace entry_type

// The host's text for a factory list id; empty when it has none.
using TextResolver = std::function<std::wstring(const std::wstring& id)>;

class OverlayEntryFormat {
public:
    explicit OverlayEntryFormat(std::wstring supportLevel);

    [[nodiscard]] const std::wstring& supportLevel() const noexcept { return supportLevel_; }
    // False for support level "1".
    [[nodiscard]] bool hasPageOptions() const noexcept { return hasPageOptions_; }

    // The setting keys of an entry in table order, the entry name first.
    [[nodiscard]] const std::vector<std::wstring>& columns() const noexcept { return columns_; }

    // Type prefix + display name; a type that is none of the three has no
    // prefix.
    [[nodiscard]] static std::wstring makeEntryName(const std::wstring& type, const std::wstring& displayName);
    // The entry name from its eighth character on; a name of seven
    // characters or fewer is given back unchanged. The prefix is not checked.
    [[nodiscard]] static std::wstring displayNameOf(const std::wstring& entryName);

    // The stored entry read back as values. Ids are turned into texts by the
    // host, an id the host has no text for standing for itself. Empty when
    // the entry is a shared one and there is no shared folder to hold it.
    [[nodiscard]] EntryValues fromStored(const StoredEntry& stored, const TextResolver& resolveText,
                                         bool haveSharedFolder) const;

    // Whether the stored entry is of the type "shared": the settings of a
    // form of the shared overlay folder.
    [[nodiscard]] static bool isStoredShared(const StoredEntry& stored);

    // The entry as stored: an id, when the entry has one, in place of the
    // text it stands for. Missing keys count as empty text.
    [[nodiscard]] StoredEntry toStored(const EntryValues& values) const;

private:
    std::wstring supportLevel_;
    bool hasPageOptions_;
    std::vector<std::wstring> columns_;
};

// The value of the key, or empty text when it is missing.
[[nodiscard]] std::wstring findValue(const std::map<std::wstring, std::wstring>& values, const std::wstring& key);

}  // namespace plugin
