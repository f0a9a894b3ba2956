/*
 * Keeps one parsed document per entry name and does the checks and conversions around it, while
 * derived classes read and write the bytes. Callers change the document through the pointer that
 * load returns, and prepareSave later turns that same document into bytes.
 */
#include "gui/shortcut/CachedShortcutStorage.h"

#include "storage/JsonHelper.h"

#include <json/writer.h>

#include <algorithm>
#include <new>

namespace gui::shortcut {

Json::Value* CachedShortcutStorage::load(const std::wstring& name)
{
    try {
        const auto found = documents_.find(name);
        if (found != documents_.end()) {
            // Map nodes do not move, so pointers handed out earlier stay valid when other entries
            // are added.
            return &found->second;
        }
        Json::Value& document = documents_[name];
        std::vector<std::uint8_t> bytes;
        if (readStored(name, bytes) && !bytes.empty()) {
            const auto* first = reinterpret_cast<const char*>(bytes.data());
            // The text ends at the first zero byte, if there is one: the three bytes of "{}" and a
            // zero give "{}".
            const std::string text(first, std::find(first, first + bytes.size(), '\0'));
            if (!storage::loadJsonFile(document, text, label_ + name)) {
                damaged_.insert(name);
            }
        }
        return &document;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CachedShortcutStorage::prepareSave(const std::wstring& name, std::vector<std::uint8_t>& bytes)
{
    if (!mayWrite(name)) {
        return false;
    }
    // A null document is what the cache holds for an entry stored nowhere,
    // a removed one included: writing it would store the entry again.
    const Json::Value* document = load(name);
    // Damage is discovered while loading, so isDamaged is asked after load.
    if (!document || document->isNull() || isDamaged(name)) {
        return false;
    }
    try {
        const std::string text = Json::FastWriter().write(*document);
        bytes.assign(text.begin(), text.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !bytes.empty();
}

void CachedShortcutStorage::forgetDocument(const std::wstring& name, bool gone)
{
    if (Json::Value* document = load(name)) {
        *document = Json::Value();
    }
    if (gone) {
        damaged_.erase(name);
    }
}

}  // namespace gui::shortcut
