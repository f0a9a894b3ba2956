/*
 * Lets callers read and change parts of a stored preset document without handling permissions or
 * missing documents themselves. The reads share one helper that gives no document when reading is
 * refused, and each turns that into an empty result. The write asks mayWrite instead and edits the
 * loaded document in place. The kind helpers build the path under which a store lists its own
 * presets.
 */
#include "gui/shortcut/ShortcutAccess.h"

#include "plugin/JsonStoreAccess.h"

namespace gui::shortcut {

namespace {

// The entry's document when the store grants reading it.
const Json::Value* readableDocument(Shortcut::Storage& store, const std::wstring& entry)
{
    // load is not called at all without the read right, so a refused read does not make the store
    // fetch the document.
    return store.permissions().read ? store.load(entry) : nullptr;
}

}  // namespace

std::vector<std::wstring> readShortcutStrings(Shortcut::Storage& store, const std::wstring& entry,
                                              const std::wstring& path, const storage::JsonPath& arguments)
{
    const Json::Value* document = readableDocument(store, entry);
    return document ? plugin::getJsonStringArrayAtPath(*document, path, arguments) : std::vector<std::wstring>();
}

std::wstring readShortcutString(Shortcut::Storage& store, const std::wstring& entry, const std::wstring& path,
                                const storage::JsonPath& arguments)
{
    const Json::Value* document = readableDocument(store, entry);
    return document ? storage::getJsonStringAtPath(*document, path, arguments) : std::wstring();
}

std::vector<std::wstring> readShortcutMemberNames(Shortcut::Storage& store, const std::wstring& entry,
                                                  const std::wstring& path, const storage::JsonPath& arguments)
{
    const Json::Value* document = readableDocument(store, entry);
    return document ? storage::getJsonMemberNamesAtPath(*document, path, arguments) : std::vector<std::wstring>();
}

bool writeShortcutStrings(Shortcut::Storage& store, const std::wstring& entry, const std::wstring& path,
                          const std::vector<std::wstring>& strings, const storage::JsonPath& arguments)
{
    // Asked before load, so a refused write leaves the document untouched.
    if (!store.mayWrite(entry)) {
        return false;
    }
    // This is the store's own document, not a copy, so a later save of the same entry can pick up
    // the change.
    Json::Value* document = store.load(entry);
    return document && plugin::setJsonStringArrayAtPath(*document, path, strings, arguments);
}

std::wstring shortcutKindListPath(std::uint32_t kind)
{
    // Kind 2 gives ".personal_shortcuts"; a kind above 2 throws.
    return L"." + shortcutListMember(kind);
}

std::vector<std::wstring> listKindShortcutNames(Shortcut::Storage& store)
{
    return readShortcutStrings(store, kShortcutSettingsEntry, shortcutKindListPath(store.kind));
}

}  // namespace gui::shortcut
