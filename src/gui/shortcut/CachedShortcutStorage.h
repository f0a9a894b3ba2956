#pragma once
// The document cache of the writable preset stores. An entry is read from the
// backing store once, on its first load, and never again: later loads hand
// out the same document, whatever happened to the stored bytes since. An
// entry stored nowhere, or stored empty, is cached as a JSON null.
//
// Stored form: the compact writer's UTF-8 text, no terminating zero. A stored
// text that does not parse is reported on the debugger output; its entry then
// counts as damaged (see Shortcut::Storage::isDamaged) until it is removed.

#include "gui/shortcut/ShortcutStorage.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gui::shortcut {

class CachedShortcutStorage : public Shortcut::Storage {
public:
    // label: what names an entry on the debugger output, followed by the
    // entry's name ("shared_shortcut::", a folder).
    CachedShortcutStorage(std::uint32_t kind, std::shared_ptr<Shortcut::Auth> auth, std::wstring label)
        : Storage(kind, std::move(auth)), label_(std::move(label))
    {
    }

    // None only when the document cannot be allocated.
    [[nodiscard]] Json::Value* load(const std::wstring& name) override;
    [[nodiscard]] bool isDamaged(const std::wstring& name) override { return damaged_.count(name) != 0; }

protected:
    // The entry's stored bytes; false when there are none.
    [[nodiscard]] virtual bool readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes) = 0;

    // The checks every save makes before it writes: the right to change (or
    // create) the entry, its document (not null), not damaged, and a text to
    // write.
    // bytes gets that text.
    [[nodiscard]] bool prepareSave(const std::wstring& name, std::vector<std::uint8_t>& bytes);

    // A removal: the cached document becomes null (loaded first, so that no
    // later load reads the stored bytes). With gone (nothing of the entry is
    // stored any more), its damage is forgotten with its text.
    void forgetDocument(const std::wstring& name, bool gone);

private:
    std::map<std::wstring, Json::Value> documents_;
    std::set<std::wstring> damaged_;
    std::wstring label_;
};

}  // namespace gui::shortcut
