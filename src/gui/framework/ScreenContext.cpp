/*
 * Reads and writes a dialog's settings through two sources, the value store for the keys it holds
 * and the host's feature table for the rest, and spreads the news of a change. A write goes to the
 * store or the host, then marks the registry's contexts, updates the attached coordinators and
 * broadcasts to peers. Reads go through a cache of host items, which is emptied on the next read
 * once the context is stale. The host's stamp text decides when the cached name lists are out of
 * date and when coordinators have to apply again.
 */
#include "gui/framework/ScreenContext.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/Coordinator.h"
#include "gui/framework/FoundItem.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ListenerRegistry.h"
#include "storage/FlatJson.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace gui::framework {

// The host is kept as a bare pointer and is still called while the context is destroyed, so a host
// that is given must outlive it.
ScreenContext::ScreenContext(UiHost* uiHost, std::shared_ptr<storage::DriverInfo> driverInfo,
                             std::shared_ptr<ContextValueStore> valueStore)
    : valueStore_(std::move(valueStore)), uiHost_(uiHost), driverInfo_(std::move(driverInfo))
{
}

ScreenContext::~ScreenContext()
{
    // The cached items go back to the host first. The registries are then told to remove this
    // context, since they were given its bare address and would otherwise keep it after its end.
    reset();
    if (registry_) {
        registry_->remove(this);
    }
    for (const auto& joined : joinedRegistries_) {
        joined->remove(this);
    }
}

std::shared_ptr<ScreenContext> actCreateScreenContext(UiHost* uiHost,
                                                      const std::shared_ptr<storage::DriverInfo>& driverInfo,
                                                      const std::shared_ptr<ContextValueStore>& valueStore,
                                                      const std::shared_ptr<ListenerRegistry>& registry)
{
    // The registry is set once the object is complete, because setRegistry hands its address to
    // the registry.
    auto context = std::make_shared<ScreenContext>(uiHost, driverInfo, valueStore);
    context->setRegistry(registry);
    return context;
}

HostFeatures* ScreenContext::features() const
{
    return uiHost_ ? uiHost_->features() : nullptr;
}

bool ScreenContext::storeHolds(const std::wstring& key) const
{
    return valueStore_ && valueStore_->isHeld(key);
}

void ScreenContext::dropCache() noexcept
{
    // The member map is emptied by the swap before any item is released, so the cache never offers
    // an item that has already gone back to the host.
    std::map<std::wstring, HostItem*> dropped;
    dropped.swap(itemCache_);
    HostFeatures* table = features();
    for (const auto& entry : dropped) {
        if (table && entry.second) {
            table->releaseItem(entry.second);
        }
    }
}

void ScreenContext::dropStaleCache()
{
    // The flag stays set here; getItem and readValueText clear it at their end.
    if (stale_) {
        dropCache();
    }
}

std::vector<std::shared_ptr<Coordinator>> ScreenContext::liveCoordinators() const
{
    // Taken before any of them runs: coordinators attach more of themselves
    // while they run.
    std::vector<std::shared_ptr<Coordinator>> live;
    // The links are weak: a coordinator that has ended is passed over, and one that is alive is
    // kept so until the caller's loop is done.
    for (const auto& weak : attached_) {
        if (auto coordinator = weak.lock()) {
            live.push_back(std::move(coordinator));
        }
    }
    return live;
}

void ScreenContext::refreshAttached()
{
    // This call reaches the coordinators even while the context is suspended; the update after it
    // does not. That update takes a new list, so it includes coordinators attached during this
    // loop.
    for (const auto& coordinator : liveCoordinators()) {
        coordinator->onValueChanged();
    }
    refreshCoordinators();
}

void ScreenContext::reset()
{
    attached_.clear();
    recorded_.clear();
    dropCache();
}

bool ScreenContext::setValueChecked(const std::wstring& key, const std::wstring& value, bool notifyPeers)
{
    // A value the store takes is not sent to the host here. If the key is not held, or the store
    // declines the value, the write falls through to setValue.
    const bool taken = storeHolds(key) && valueStore_->setString(key, value);
    if (taken) {
        notifyListeners();
        onChanged(true, false);
        if (notifyPeers && registry_) {
            registry_->broadcast(this, false);
        }
        return true;
    }
    return setValue(key, value, notifyPeers);
}

bool ScreenContext::setValue(const std::wstring& key, const std::wstring& value, bool notifyPeers)
{
    HostFeatures* table = features();
    const bool changed = table && table->setValue(key.c_str(), value.c_str(), 0) != 0;
    if (changed) {
        notifyListeners();
    }
    // Runs even when the host reports no change, so the coordinators show the value in force
    // again; only the marking and the registry broadcast depend on a change.
    onChanged(true, false);
    if (changed && notifyPeers && registry_) {
        registry_->broadcast(this, false);
    }
    return changed;
}

void ScreenContext::setValueMap(const std::map<std::wstring, std::wstring>& values, bool all)
{
    std::map<std::wstring, std::wstring> rest;
    for (const auto& [key, value] : values) {
        // The store is offered each value whatever all says. With a held and taken and b not held,
        // the host gets only b when all is false, and both a and b when it is true.
        if (!(storeHolds(key) && valueStore_->setString(key, value))) {
            rest.emplace(key, value);
        }
    }
    if (HostFeatures* table = features()) {
        table->setValues(storage::toJsonObjectText(all ? values : rest).c_str());
    }
    notifyListeners();
}

void ScreenContext::resetValues(const std::vector<std::wstring>& keys)
{
    std::vector<std::wstring> names = keys;
    std::vector<std::wstring> held = valueStore_ ? valueStore_->heldKeysList() : std::vector<std::wstring>{};
    // Both lists must be sorted for the set operations below. Names c, a, b against held b, d give
    // a, c for the host and b for the store; d was not asked for and stays as it is.
    std::sort(names.begin(), names.end());
    std::sort(held.begin(), held.end());
    std::vector<std::wstring> notHeld, inHeld;
    std::set_difference(names.begin(), names.end(), held.begin(), held.end(), std::back_inserter(notHeld));
    std::set_intersection(names.begin(), names.end(), held.begin(), held.end(), std::back_inserter(inHeld));
    if (HostFeatures* table = features()) {
        table->resetItems(joinQuotedList(notHeld).c_str());
    }
    if (valueStore_) {
        (void)valueStore_->resetAllToDefault(inHeld);
    }
    notifyListeners();
}

const HostItem* ScreenContext::getItem(const std::wstring& key)
{
    dropStaleCache();
    const HostItem* result = nullptr;
    // The cache is asked first, then the store, then the host. The pointer returned belongs to one
    // of them: do not free it, and do not keep it past the next call that may empty the cache.
    if (auto cached = itemCache_.find(key); cached != itemCache_.end()) {
        result = cached->second;
    } else if (const HostItem* held = storeHolds(key) ? valueStore_->record(key) : nullptr) {
        result = held;
    } else if (HostFeatures* table = features()) {
        HostItem* found = table->findItem(key.c_str());
        if (found) {
            // Only items found by the host are cached, as dropCache gives every entry back to the
            // host; store records must not get in here. A key that was not found is looked up
            // again next time.
            itemCache_.emplace(key, found);
        }
        result = found;
    }
    stale_ = false;
    return result;
}

ValueText ScreenContext::valueText(const std::wstring& key)
{
    return readValueText(key, true);
}

ValueText ScreenContext::hostValueText(const std::wstring& key)
{
    return readValueText(key, false);
}

std::wstring ScreenContext::getStoreText()
{
    HostFeatures* table = features();
    // Asks the host directly, past both cache and store; empty when there is no host table or no
    // value.
    return table ? takeValueText(*table, kModelNameKey).value_or(std::wstring()) : std::wstring();
}

ValueText ScreenContext::readValueText(const std::wstring& key, bool askStore)
{
    dropStaleCache();
    ValueText result;
    // Cached items come from the host, so they also serve hostValueText, which leaves the store
    // out.
    if (auto cached = itemCache_.find(key); cached != itemCache_.end()) {
        result.absent = cached->second->value == nullptr;
        result.text = copyHostText(cached->second->value);
    } else {
        if (const HostItem* held = askStore && storeHolds(key) ? valueStore_->record(key) : nullptr) {
            result.absent = held->value == nullptr;
            result.text = copyHostText(held->value);
        }
        HostFeatures* table = features();
        // An empty held text counts as no answer and the host is asked as well; its reply then
        // decides absent. If the host has no value either, the result is empty and absent, even if
        // the store had an empty text.
        if (result.text.empty() && table) {
            std::optional<std::wstring> host = takeValueText(*table, key.c_str());
            result.absent = !host;
            if (host) {
                result.text = std::move(*host);
            }
        }
    }
    stale_ = false;
    return result;
}

std::wstring ScreenContext::stampText()
{
    HostFeatures* table = features();
    return table ? copyHostText(table->stampText()) : std::wstring();
}

void ScreenContext::applyAll()
{
    // Coordinators apply only when the host's stamp has moved on from an earlier one; the first
    // stamp seen is just noted.
    if (!checkStamp()) {
        return;
    }
    for (const auto& coordinator : liveCoordinators()) {
        coordinator->apply();
    }
}

std::vector<std::wstring> ScreenContext::readNames(const HostNameRecord* (HostFeatures::*list)())
{
    std::vector<std::wstring> names;
    HostFeatures* table = features();
    if (!table) {
        return names;
    }
    // The host's records form a linked list ended by null. The names are copied, so the result
    // does not depend on the list living on.
    for (const HostNameRecord* record = (table->*list)(); record; record = record->next) {
        names.push_back(copyHostText(record->name));
    }
    return names;
}

std::vector<std::wstring> ScreenContext::featureNames()
{
    // Called for its side effect: a new stamp empties both name caches, which makes the test below
    // read the list again. A list that is really empty is read on every call.
    checkStamp();
    if (featureNamesCache_.empty()) {
        featureNamesCache_ = readNames(&HostFeatures::firstNameList);
    }
    return featureNamesCache_;
}

std::vector<std::wstring> ScreenContext::extraNames()
{
    checkStamp();
    if (extraNamesCache_.empty()) {
        extraNamesCache_ = readNames(&HostFeatures::secondNameList);
    }
    return extraNamesCache_;
}

std::int32_t ScreenContext::updateFromHost(bool flag)
{
    HostFeatures* table = features();
    const std::int32_t result = table ? table->updateAll(flag ? 1 : 0) : 0;
    if (registry_) {
        notifyListeners();
    }
    // The second true makes the value store refresh its locked keys before the coordinators
    // update, and passes the same wish on to the joined registries.
    onChanged(true, true);
    if (registry_) {
        registry_->broadcast(this, false);
    }
    return result;
}

void ScreenContext::resetRecorded()
{
    // The keys are copied and recorded_ itself is kept, so the same settings can be reset or sent
    // again later.
    std::vector<std::wstring> keys;
    for (const auto& entry : recorded_) {
        keys.push_back(entry.first);
    }
    resetValues(keys);
    if (valueStore_) {
        valueStore_->refresh(lockedKeys_);
    }
    for (const auto& coordinator : liveCoordinators()) {
        coordinator->onReset();
    }
    onChanged(true, false);
    if (registry_) {
        registry_->broadcast(this, false);
    }
}

void ScreenContext::resendRecorded()
{
    // Passing true sends the host every recorded value, including those the store took.
    setValueMap(recorded_, true);
    if (registry_) {
        registry_->broadcast(this, false);
    }
}

std::map<std::wstring, std::wstring> ScreenContext::recordedValues() const
{
    return recorded_;
}

void ScreenContext::onChanged(bool notifyPeers, bool refresh)
{
    if (refresh && valueStore_) {
        valueStore_->refresh(lockedKeys_);
    }
    refreshCoordinators();
    if (notifyPeers) {
        // Copied: a peer's refresh may make this context join or leave one.
        const auto joined = joinedRegistries_;
        for (const auto& registry : joined) {
            registry->broadcast(this, refresh);
        }
    }
}

void ScreenContext::broadcast()
{
    if (registry_) {
        registry_->broadcast(this, false);
    }
}

void ScreenContext::commitHeld(bool broadcastToo)
{
    if (valueStore_) {
        valueStore_->commit(lockedKeys_);
    }
    if (broadcastToo && registry_) {
        registry_->broadcast(this, false);
    }
}

void ScreenContext::attachCoordinator(const std::shared_ptr<Coordinator>& coordinator)
{
    attached_.push_back(coordinator);
}

void ScreenContext::setLocked(const std::wstring& key, bool hold)
{
    // With hold false nothing is released; the call then only records the key's present value.
    if (hold) {
        lockedKeys_.push_back(key);
        if (valueStore_) {
            valueStore_->hold(key);
        }
    }
    // The first value recorded for a key stays, so later calls do not overwrite it with a changed
    // one. A key for which no item is found is not recorded and is tried again next time.
    if (recorded_.count(key) == 0) {
        if (const HostItem* item = getItem(key)) {
            recorded_[key] = copyHostText(item->value);
        }
    }
}

SizeLimits ScreenContext::sizeLimits(const std::wstring& featureName, std::uint32_t unit)
{
    SizeLimits result{0, 0};
    HostLimits* service = uiHost_ ? uiHost_->limits() : nullptr;
    if (!service) {
        return result;
    }
    std::wstring limitValue;
    // Kept apart from the text, so that a missing value reaches the service as null and an empty
    // one as an empty string.
    bool haveValue = false;
    if (const wchar_t* limitKey = service->limitKey()) {
        if (const HostItem* item = getItem(copyHostText(limitKey)); item && item->value) {
            limitValue = copyHostText(item->value);
            haveValue = true;
        }
    }
    bool ok = service->computeLimits(&result, haveValue ? limitValue.c_str() : nullptr, featureName.c_str(), unit,
                                     0xFFFF, 0xFFFF) != 0;
    // For a synchrocut feature the upper limit may be replaced by the host's own setting. If that
    // cannot be read, the computed limits are discarded too and the answer is 0, 0.
    if (ok && hasSynchroCut(featureName.c_str())) {
        ok = readSynchroCutMaxSize(&result, features(), unit);
    }
    return ok ? result : SizeLimits{0, 0};
}

void ScreenContext::setSuspended(bool suspended)
{
    suspended_ = suspended;
}

void ScreenContext::addListener(const std::shared_ptr<ListenerRegistry>& registry)
{
    if (registry) {
        joinedRegistries_.push_back(registry);
        registry->add(this);
    }
}

void ScreenContext::setRegistry(const std::shared_ptr<ListenerRegistry>& registry)
{
    // Leaves the old registry before joining the new one, so the context is not left registered
    // with one it no longer points to. Null just leaves.
    if (registry_) {
        registry_->remove(this);
    }
    registry_ = registry;
    if (registry_) {
        registry_->add(this);
    }
}

void ScreenContext::notifyListeners()
{
    // The context's own registry takes precedence; the joined ones are marked only when there is
    // none.
    if (registry_) {
        registry_->markAll();
    } else {
        for (const auto& joined : joinedRegistries_) {
            joined->markAll();
        }
    }
}

void ScreenContext::refreshCoordinators()
{
    if (suspended_) {
        return;
    }
    for (const auto& coordinator : liveCoordinators()) {
        coordinator->update();
    }
}

bool ScreenContext::checkStamp()
{
    std::wstring text = stampText();
    if (text == stamp_) {
        return false;
    }
    // Only a change from a non-empty stamp counts. Going from empty to A answers false, A again
    // false, A to B true; the caches are cleared in the first and last case. The new text is
    // stored, so each change is reported once.
    const bool hadStamp = !stamp_.empty();
    stamp_ = std::move(text);
    featureNamesCache_.clear();
    extraNamesCache_.clear();
    return hadStamp;
}

std::wstring joinQuotedList(const std::vector<std::wstring>& list)
{
    std::wstring text = L"[";
    for (const std::wstring& element : list) {
        text += L'"';
        text += storage::escapeJsonText(element);
        text += L"\",";
    }
    // Removes the comma after the last element: a and b give ["a","b"]. For an empty list it
    // removes the opening bracket instead, and the result is an empty string, not [].
    text.pop_back();
    if (!text.empty()) {
        text += L']';
    }
    return text;
}

bool hasSynchroCut(const wchar_t* name)
{
    // Matches anywhere in the name and is case-sensitive.
    return name && std::wcsstr(name, L"synchrocut") != nullptr;
}

bool readSynchroCutMaxSize(SizeLimits* limits, HostFeatures* features, std::uint32_t unit)
{
    if (!limits || !features) {
        return false;
    }
    const std::optional<std::wstring> setting = takeValueText(*features, L"synchrocut_setmaxcutsize");
    if (!setting) {
        return false;
    }
    // With "off" the upper limit comes from the host's range item, the inch one for any unit other
    // than 0, otherwise the mm one.
    if (*setting == L"off") {
        const FoundItem item(features, unit != 0 ? L"synchrocut_maxcutsize_inch" : L"synchrocut_maxcutsize_mm");
        // The type is checked before the cast below, which is valid only for a range item's
        // record.
        if (item.get() && item.get()->kindRecord && hasType(*item.get(), L"range")) {
            limits->upper =
                static_cast<std::uint32_t>(static_cast<const HostRangeKind*>(item.get()->kindRecord)->maximum);
            return true;
        }
        return false;
    }
    // With "on" the limits already computed stand unchanged; any other text is a failure, which
    // makes sizeLimits answer zeros.
    return *setting == L"on";
}

}  // namespace gui::framework
