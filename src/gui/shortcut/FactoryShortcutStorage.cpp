/*
 * Presents two preset sources as one read-only store. Ordinary entries come whole from the first
 * source that holds a value, while the settings entry is merged member by member. Documents are
 * handed out from the sources' own loads, without a copy here.
 */
#include "gui/shortcut/FactoryShortcutStorage.h"

#include <new>

namespace gui::shortcut {

namespace {

bool holdsValue(const Json::Value* document)
{
    return document && !document->isNull();
}

}  // namespace

FactoryShortcutStorage::FactoryShortcutStorage(std::shared_ptr<Shortcut::Auth> auth,
                                               std::shared_ptr<PrinterDataShortcutStorage> printerData,
                                               std::shared_ptr<SettingsShortcutStorage> delivered)
    : Storage(eFACTORY, std::move(auth)), printerData_(std::move(printerData)), delivered_(std::move(delivered))
{
}

bool FactoryShortcutStorage::exists(const std::wstring& name)
{
    return printerData_->exists(name) || delivered_->exists(name);
}

bool FactoryShortcutStorage::save(const std::wstring&)
{
    return false;
}

bool FactoryShortcutStorage::remove(const std::wstring&)
{
    return false;
}

bool FactoryShortcutStorage::isDamaged(const std::wstring& name)
{
    return printerData_->isDamaged(name) && holdsValue(printerData_->load(name));
}

Json::Value* FactoryShortcutStorage::load(const std::wstring& name)
{
    Json::Value* a = printerData_->load(name);
    if (name != kShortcutSettingsEntry) {
        if (holdsValue(a)) {
            return a;
        }
        Json::Value* b = delivered_->load(name);
        // A delivered JSON null is reported as no document, unlike in the settings branch below.
        return holdsValue(b) ? b : nullptr;
    }
    Json::Value* b = delivered_->load(name);
    if (!holdsValue(a)) {
        return b;
    }
    if (!holdsValue(b) || !a->isObject() || !b->isObject()) {
        return a;
    }
    try {
        for (const std::string& member : b->getMemberNames()) {
            // find does not create a missing member, which operator[] on a non-const value would
            // do.
            const Json::Value* mine = a->find(member.data(), member.data() + member.size());
            // With x 1 and y null here, and x 2, y 3 and z 4 delivered, the result is x 1, y 3 and
            // z 4. Merging again changes nothing.
            if (!mine || mine->isNull()) {
                (*a)[member] = (*b)[member];
            }
        }
    } catch (const std::bad_alloc&) {
        // What was merged so far stays; the rest is missing.
    }
    return a;
}

}  // namespace gui::shortcut
