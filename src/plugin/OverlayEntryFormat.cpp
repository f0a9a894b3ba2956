/*
 * Converts an overlay entry between its stored form and the values the plug-in works with, and
 * builds and splits the prefixed entry names. The support level given at construction decides
 * whether the two page options take part, in the columns and in both conversions alike. Reading
 * turns ids into display texts, while writing keeps the id and drops the text, so a text that came
 * from the host is looked up again at the next reading.
 */
#include "plugin/OverlayEntryFormat.h"

#include <utility>

namespace plugin {

namespace {

// Has to equal the length of each prefix in makeEntryName, since displayNameOf cuts by count
// alone.
constexpr std::size_t kPrefixLength = 7;

namespace stored_key {
const std::wstring type = L"type";
const std::wstring name = L"name";
const std::wstring nameId = L"name_id";
const std::wstring filePath = L"filepath";
const std::wstring textId = L"text_id";
const std::wstring firstPageOnly = L"firstpageonly";
const std::wstring bringToFront = L"bringtofront";
}  // namespace stored_key

// The words that may stand in the type and the two page options; the stores
// and the dialogs spell them alike. Anything else reads and writes as empty
// text, so that an unknown word never reaches the host as a choice.
std::wstring valueWord(const std::wstring& text)
{
    // The comparison is exact, so "Shared" comes back as empty text.
    static const wchar_t* const kWords[] = {L"preset", L"users", L"shared", L"on", L"off"};
    for (const wchar_t* word : kWords) {
        if (text == word) {
            return text;
        }
    }
    return std::wstring();
}

// The host's text for the id, or the id itself when the host has none.
std::wstring resolved(const TextResolver& resolveText, const std::wstring& id)
{
    // Calling an empty std::function would throw, hence the test first.
    std::wstring text = resolveText ? resolveText(id) : std::wstring();
    return text.empty() ? id : text;
}

}  // namespace

std::wstring findValue(const std::map<std::wstring, std::wstring>& values, const std::wstring& key)
{
    const auto found = values.find(key);
    return found == values.end() ? std::wstring() : found->second;
}

// The flag is computed from the member, as the parameter has been moved from by then. This relies
// on supportLevel_ being declared before hasPageOptions_.
OverlayEntryFormat::OverlayEntryFormat(std::wstring supportLevel)
    : supportLevel_(std::move(supportLevel)), hasPageOptions_(supportLevel_ != L"1")
{
    using namespace entry_key;
    if (hasPageOptions_) {
        columns_ = {nameList, nameString, filePath, firstPageOnly, bringToFront, type, nameId, textId};
    } else {
        columns_ = {nameList, nameString, filePath, type, nameId, textId};
    }
}

std::wstring OverlayEntryFormat::makeEntryName(const std::wstring& type, const std::wstring& displayName)
{
    if (type == entry_type::preset) {
        return L"preset_" + displayName;
    }
    if (type == entry_type::users) {
        // Two underscores bring the shorter word up to seven characters.
        return L"users__" + displayName;
    }
    if (type == entry_type::shared) {
        return L"shared_" + displayName;
    }
    return displayName;
}

// "users__Draft" gives "Draft", but a bare "preset_" is exactly seven long and stays whole.
std::wstring OverlayEntryFormat::displayNameOf(const std::wstring& entryName)
{
    return entryName.size() > kPrefixLength ? entryName.substr(kPrefixLength) : entryName;
}

EntryValues OverlayEntryFormat::fromStored(const StoredEntry& stored, const TextResolver& resolveText,
                                           bool haveSharedFolder) const
{
    EntryValues values;
    if (hasPageOptions_) {
        values[entry_key::firstPageOnly] = valueWord(findValue(stored, stored_key::firstPageOnly));
        values[entry_key::bringToFront] = valueWord(findValue(stored, stored_key::bringToFront));
    }
    const std::wstring type = valueWord(findValue(stored, stored_key::type));
    // A new empty map is returned because the page options may already be in values, and the
    // caller must see an empty result.
    if (type == entry_type::shared && !haveSharedFolder) {
        return EntryValues();
    }
    values[entry_key::type] = type;

    const std::wstring nameId = findValue(stored, stored_key::nameId);
    // An id takes precedence over a stored name. With no host text for it, the id itself becomes
    // the display name and part of the entry name.
    const std::wstring name = nameId.empty() ? findValue(stored, stored_key::name) : resolved(resolveText, nameId);
    values[entry_key::nameId] = nameId;
    values[entry_key::nameList] = makeEntryName(type, name);
    values[entry_key::nameString] = name;

    const std::wstring textId = findValue(stored, stored_key::textId);
    values[entry_key::textId] = textId;
    values[entry_key::filePath] =
        textId.empty() ? findValue(stored, stored_key::filePath) : resolved(resolveText, textId);
    return values;
}

bool OverlayEntryFormat::isStoredShared(const StoredEntry& stored)
{
    return valueWord(findValue(stored, stored_key::type)) == entry_type::shared;
}

// The entry name is not stored, as fromStored rebuilds it from type and display name.
StoredEntry OverlayEntryFormat::toStored(const EntryValues& values) const
{
    StoredEntry stored;
    if (hasPageOptions_) {
        stored[stored_key::firstPageOnly] = valueWord(findValue(values, entry_key::firstPageOnly));
        stored[stored_key::bringToFront] = valueWord(findValue(values, entry_key::bringToFront));
    }
    stored[stored_key::type] = valueWord(findValue(values, entry_key::type));

    const std::wstring nameId = findValue(values, entry_key::nameId);
    // With name id "A1" and name "Draft", only "name_id" = "A1" is stored; without an id, "name" =
    // "Draft" is.
    if (nameId.empty()) {
        stored[stored_key::name] = findValue(values, entry_key::nameString);
    } else {
        stored[stored_key::nameId] = nameId;
    }
    const std::wstring textId = findValue(values, entry_key::textId);
    if (textId.empty()) {
        stored[stored_key::filePath] = findValue(values, entry_key::filePath);
    } else {
        stored[stored_key::textId] = textId;
    }
    return stored;
}

}  // namespace plugin
