#pragma once
// The one way a screen's coordinators read and write setting values. The
// settings are the host's; the context caches the host's item records per
// key, sends writes of keys the dialog holds to the dialog's value store,
// records the value each key had when a coordinator first took it, refreshes
// its coordinators after a change and passes changes on to the other
// contexts of the dialog through listener registries.
//
// Exceptions of the host and of the coordinators pass to the caller (screens
// and coordinators guard their calls).

#include "gui/framework/HostUi.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace storage {
class DriverInfo;
}

namespace gui::framework {

class ContextValueStore;
class Coordinator;
class ListenerRegistry;

// A setting's value text; absent when the host has no value for it.
struct ValueText {
    std::wstring text;
    bool absent = true;
};

class ScreenContext {
public:
    // The host value that names the printer's model.
    static constexpr const wchar_t* kModelNameKey = L"PrinterModelName";

    ScreenContext(UiHost* uiHost, std::shared_ptr<storage::DriverInfo> driverInfo,
                  std::shared_ptr<ContextValueStore> valueStore);
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;
    // Hands every cached item back and leaves every registry it is in.
    virtual ~ScreenContext();

    // Each coordinator still alive changes (onValueChanged); then every one
    // updates (refreshCoordinators).
    virtual void refreshAttached();
    // Forgets the coordinators and the recorded values; hands the cached
    // items back.
    virtual void reset();
    // Through the value store when it holds the key and takes the value,
    // else through the host. Changes this context's coordinators in every
    // case; on a change marks every context of the dialog stale and, with
    // notifyPeers, has the dialog registry's other contexts change too.
    virtual bool setValueChecked(const std::wstring& key, const std::wstring& value, bool notifyPeers);
    // As setValueChecked, always through the host.
    virtual bool setValue(const std::wstring& key, const std::wstring& value, bool notifyPeers);
    // Held keys the store takes go to the store, the rest to the host in one
    // call; with all, every entry goes to the host too.
    virtual void setValueMap(const std::map<std::wstring, std::wstring>& values, bool all);
    // Held keys back to their defaults in the store, the others in the host.
    virtual void resetValues(const std::vector<std::wstring>& keys);
    // The item record of a key, or null. The host's records are cached and
    // valid until the cache is dropped; a held key's record comes from the
    // value store and is valid only until the next read.
    virtual const HostItem* getItem(const std::wstring& key);
    virtual ValueText valueText(const std::wstring& key);
    // As valueText without asking the value store.
    virtual ValueText hostValueText(const std::wstring& key);
    [[nodiscard]] virtual std::wstring stampText();
    // The printer model name the host's value table reports under
    // kModelNameKey; empty when it reports none.
    [[nodiscard]] std::wstring getStoreText();
    // When the host's stamp changed (other than from empty), every
    // coordinator still alive applies itself again.
    virtual void applyAll();
    // The host's two name lists, as of the current stamp.
    virtual std::vector<std::wstring> featureNames();
    virtual std::vector<std::wstring> extraNames();
    virtual std::int32_t updateFromHost(bool flag);
    virtual void resetRecorded();
    virtual void resendRecorded();
    [[nodiscard]] virtual std::map<std::wstring, std::wstring> recordedValues() const;
    virtual void onChanged(bool notifyPeers, bool refresh);
    virtual void broadcast();
    // The value store's values of the locked keys to the host in one call.
    virtual void commitHeld(bool broadcastToo);
    virtual void attachCoordinator(const std::shared_ptr<Coordinator>& coordinator);
    virtual void setLocked(const std::wstring& key, bool hold);
    virtual SizeLimits sizeLimits(const std::wstring& featureName, std::uint32_t unit);
    virtual void setSuspended(bool suspended);
    // Joins a further registry (a null one is ignored).
    virtual void addListener(const std::shared_ptr<ListenerRegistry>& registry);
    // Leaves the current registry and joins the given one (none for null).
    virtual void setRegistry(const std::shared_ptr<ListenerRegistry>& registry);

    // Marks every context of the registry (or, without one, of every joined
    // registry) stale.
    void notifyListeners();
    // Each coordinator still alive updates, unless suspended.
    void refreshCoordinators();
    // True when the host's stamp changed from a non-empty one; any change
    // empties the name caches.
    bool checkStamp();
    void markStale() noexcept { stale_ = true; }

    [[nodiscard]] const std::shared_ptr<ListenerRegistry>& registry() const noexcept { return registry_; }
    [[nodiscard]] const std::shared_ptr<ContextValueStore>& valueStore() const noexcept { return valueStore_; }
    [[nodiscard]] UiHost* uiHost() const noexcept { return uiHost_; }
    [[nodiscard]] const std::vector<std::wstring>& lockedKeys() const noexcept { return lockedKeys_; }
    [[nodiscard]] bool isStale() const noexcept { return stale_; }

private:
    [[nodiscard]] HostFeatures* features() const;
    [[nodiscard]] bool storeHolds(const std::wstring& key) const;
    // Empties the cache of a stale context: what the cache holds afterwards
    // is fresh.
    void dropStaleCache();
    // Cached item, else (when askStore) the value store's record, else the
    // host's value text.
    ValueText readValueText(const std::wstring& key, bool askStore);
    void dropCache() noexcept;
    std::vector<std::shared_ptr<Coordinator>> liveCoordinators() const;
    std::vector<std::wstring> readNames(const HostNameRecord* (HostFeatures::*list)());

    std::map<std::wstring, HostItem*> itemCache_;
    std::vector<std::weak_ptr<Coordinator>> attached_;
    std::map<std::wstring, std::wstring> recorded_;
    std::vector<std::wstring> lockedKeys_;
    std::shared_ptr<ContextValueStore> valueStore_;
    UiHost* uiHost_;
    std::shared_ptr<storage::DriverInfo> driverInfo_;
    bool stale_ = false;
    std::wstring stamp_;
    std::vector<std::wstring> featureNamesCache_;
    std::vector<std::wstring> extraNamesCache_;
    std::shared_ptr<ListenerRegistry> registry_;
    std::vector<std::shared_ptr<ListenerRegistry>> joinedRegistries_;
    bool suspended_ = false;
};

// The context with empty caches, a member of registry when there is one.
[[nodiscard]] std::shared_ptr<ScreenContext>
actCreateScreenContext(UiHost* uiHost, const std::shared_ptr<storage::DriverInfo>& driverInfo,
                       const std::shared_ptr<ContextValueStore>& valueStore,
                       const std::shared_ptr<ListenerRegistry>& registry);

// A JSON array of the texts without spaces; the empty text (not "[]") for
// an empty list, which the host takes as "no keys".
[[nodiscard]] std::wstring joinQuotedList(const std::vector<std::wstring>& list);
// The name contains "synchrocut" (case-sensitive); false for null.
[[nodiscard]] bool hasSynchroCut(const wchar_t* name);
// The upper limit of synchro-cut features from the host's own settings (see
// the definition).
[[nodiscard]] bool readSynchroCutMaxSize(SizeLimits* limits, HostFeatures* features, std::uint32_t unit);

}  // namespace gui::framework
