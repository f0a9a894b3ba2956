/*
 * Turns a screen's preset switches into a working set of presets and decides which names a preset
 * shows or may take. applyShortcutSettings runs first: it reads the switches, derives the user's
 * rights, joins the three stores into a model, manager and context, and then publishes names in
 * the local store's pending document. The publishing functions and isReservedShortcutName depend
 * on that manager and context, and write nothing or answer false until both are in place. The
 * published list and the reserved-name test build their texts with the same helpers, so both use
 * the same wording.
 */
#include "gui/shortcut/ShortcutService.h"

#include "gui/framework/HostText.h"
#include "gui/shortcut/ShortcutAccess.h"
#include "gui/shortcut/ShortcutAuth.h"
#include "gui/shortcut/ShortcutModel.h"
#include "gui/shortcut/ShortcutStorageCreators.h"
#include "plugin/JsonStoreAccess.h"
#include "storage/JsonPath.h"
#include "storage/SpoolerPrinterHandle.h"

namespace gui::shortcut {

namespace {

// The switches of the screen's values.
constexpr const wchar_t* kProhibitRegisteringKey = L"shortcut_prohibitusersregistering";
constexpr const wchar_t* kRepositoryKey = L"usersetting_repository";
constexpr const wchar_t* kExportAllKey = L"exportallsettingofshortcut";
constexpr const wchar_t* kUnregisteredHiddenKey = L"unregisteredpreset_hidden";
constexpr const wchar_t* kCurrentShortcutKey = L"shortcut_current";
constexpr const wchar_t* kOverwriteKey = L"shortcut_overwrite";

// The wording choice of the preset names, and its value that stands for
// "untitled" while that is hidden.
constexpr const wchar_t* kShortcutChoice = L"shortcut";
constexpr const wchar_t* kUserSettingNameWording = L"usersetting_name";

std::optional<std::wstring> switchText(const ShortcutService& service, const wchar_t* key)
{
    return service.valueContext() ? service.valueContext()->currentText(key) : std::nullopt;
}

// The comparison is exact: a missing value, an empty text and "ON" all count as off.
bool switchIsOn(const ShortcutService& service, const wchar_t* key)
{
    return switchText(service, key) == std::optional<std::wstring>(L"on");
}

// The host's display text of a value of the choice "shortcut"; empty when it
// has none.
std::wstring shortcutWording(const ShortcutService& service, const std::wstring& value)
{
    framework::HostWordingTable* wordings = service.host() ? service.host()->wordings() : nullptr;
    return wordings ? framework::copyHostText(wordings->lookupChoice(kShortcutChoice, value.c_str(), 0))
                    : std::wstring();
}

// Call this only once isSetUp holds, because the context is used without a null test. A name
// without an entry passes a null pointer on, which shortcutDisplayName turns into empty text.
std::wstring displayNameOf(const ShortcutService& service, const std::wstring& name)
{
    const std::shared_ptr<Shortcut::Entry> entry = service.context()->getShortcut(name);
    return shortcutDisplayName(service, entry.get());
}

// What presents "untitled": its display name, or, while it is hidden, the
// wording of "usersetting_name" (empty when the host has none).
std::wstring untitledPresentation(const ShortcutService& service)
{
    return service.unregisteredHidden() ? shortcutWording(service, kUserSettingNameWording)
                                        : displayNameOf(service, kUntitledEntryName);
}

// The display names of the listed personal presets; names without an entry
// are passed over.
ShortcutNames personalDisplayNames(const ShortcutService& service)
{
    ShortcutNames names;
    for (const std::wstring& name : service.manager()->listShortcutNames()) {
        const std::shared_ptr<Shortcut::Entry> entry = service.context()->getShortcut(name);
        if (entry && entry->type() == ePERSONAL) {
            names.push_back(shortcutDisplayName(service, entry.get()));
        }
    }
    return names;
}

// applyShortcutSettings stores the manager and the context together, so this is false before its
// first run, and again after a run that returned false or threw while building.
bool isSetUp(const ShortcutService& service)
{
    return service.context() && service.manager();
}

std::wstring printerNameOf(const ShortcutService& service)
{
    return service.driverInfo() ? storage::getPrinterName(*service.driverInfo()) : std::wstring();
}

}  // namespace

ShortcutService::ShortcutService(framework::HostDialogContext* host, std::shared_ptr<Shortcut::ValueContext> context,
                                 std::shared_ptr<storage::LocalStorage> localStorage,
                                 std::shared_ptr<storage::DriverInfo> driverInfo, std::wstring mode)
    : host_(host), context_(std::move(context)), localStorage_(std::move(localStorage)),
      driverInfo_(std::move(driverInfo)), mode_(std::move(mode))
{
}

std::shared_ptr<storage::PrinterDataStorage> ShortcutService::printerDataStore() const
{
    return driverInfo_ ? driverInfo_->printerData() : nullptr;
}

bool applyShortcutSettings(ShortcutService& service)
{
    // Each set-up replaces what the last one built; one that finds no
    // factory presets leaves none.
    service.manager_.reset();
    // Both are dropped ahead of the argument check, so that a throw or an early return further
    // down cannot leave the previous presets in use.
    service.shortcutContext_.reset();
    if (!service.context_) {
        throwShortcutArgumentIsNull("model");
    }
    Shortcut::ValueContext& values = *service.context_;
    const std::optional<std::wstring> prohibitRegistering = values.currentText(kProhibitRegisteringKey);
    const std::wstring location = values.currentText(kRepositoryKey).value_or(L"");
    service.registryWritable_ = isRegistryWritable(service);
    // Here any text other than "off" forbids registering, the empty text included, and a missing
    // value allows it. switchIsOn works the other way round and takes unknown text as off, so it
    // cannot replace this test.
    const bool usersMayRegister = !prohibitRegistering || *prohibitRegistering == L"off";

    const std::wstring printerName = printerNameOf(service);
    const std::wstring driverName = service.driverInfo_ ? storage::getDriverName(*service.driverInfo_) : L"";
    const std::shared_ptr<storage::PrinterDataStorage> printerData = service.printerDataStore();
    // The first argument is 0 for a user who can open the printer with full access, else 1; the
    // second is 1 when users may register presets. An administrator on a screen whose switch is
    // "on" gives makeShortcutAuth(0, 0). All three stores below share the resulting object.
    auto auth = makeShortcutAuth(userAdministersPrinter(printerName) ? 0 : 1, usersMayRegister ? 1 : 0);

    auto factory = createFactoryShortcutStorage(auth, service.localStorage_, printerData, printerName);
    // Without feature keys the model could not be built: the presets are
    // off, as without the factory document, and the dialog still opens.
    if (!factory->exists(kShortcutSettingsEntry) ||
        readShortcutStrings(*factory, kShortcutSettingsEntry, L".features").empty()) {
        return false;
    }
    auto shared = createSharedShortcutStorage(auth, printerData, printerName);
    auto personal =
        createPersonalShortcutStorage(auth, service.localStorage_, location, driverName, printerName, printerData);
    // This must come before the model is made, because the model takes the flag as an argument.
    if (switchIsOn(service, kExportAllKey)) {
        service.exportAll_ = true;
    }
    auto model = createShortcutModel(auth, service.context_, factory, shared, personal, service.exportAll_);
    auto manager = createShortcutManager(factory, shared, personal, model, service.context_, service.mode_);
    // This works although the set-up is unfinished, since the name is read from the screen's
    // values and needs neither manager nor context.
    const std::wstring name = currentShortcutName(service);
    auto shortcutContext = createShortcutContext(name, manager, model);
    // Stored only after every create call has returned, so a throw in one of them leaves the
    // service with neither. Both must be set before the two publishing calls below, which would
    // otherwise return without writing.
    service.manager_ = std::move(manager);
    service.shortcutContext_ = std::move(shortcutContext);

    // Read before anything is published, because the flag decides whether "untitled" appears under
    // its own display name or under the substitute wording.
    if (switchIsOn(service, kUnregisteredHiddenKey)) {
        service.unregisteredHidden_ = true;
    }
    // The configured preset's name, whatever the context decided to show.
    setCurrentShortcutName(service, name);
    storeProhibitedShortcutNames(service);
    return true;
}

std::wstring currentShortcutName(const ShortcutService& service)
{
    return switchText(service, kCurrentShortcutKey).value_or(kUntitledEntryName);
}

void setCurrentShortcutName(ShortcutService& service, const std::wstring& name)
{
    if (!isSetUp(service) || !service.localStorage()) {
        return;
    }
    Json::Value& document = service.localStorage()->pendingValue();
    std::wstring displayName = displayNameOf(service, name);
    // A preset without an entry has an empty display name. While nothing is published the stored
    // string reads as empty too, so the two are equal and the path is not created.
    if (displayName == getStringAtPath(service.localStorage(), kCurrentShortcutNamePath)) {
        return;
    }
    if (name == kUntitledEntryName && service.unregisteredHidden()) {
        const std::wstring wording = shortcutWording(service, kUserSettingNameWording);
        // Without a wording the display name found above is kept, so the path still receives a
        // text for "untitled".
        if (!wording.empty()) {
            displayName = wording;
        }
    }
    (void)storage::setJsonAtPath(document, kCurrentShortcutNamePath, displayName, {});
}

void storeProhibitedShortcutNames(ShortcutService& service)
{
    if (!isSetUp(service) || !service.localStorage()) {
        return;
    }
    ShortcutNames names{displayNameOf(service, kDefaultEntryName)};
    const std::wstring untitled = untitledPresentation(service);
    // The hidden "untitled" is left out when the host has no wording for it; otherwise an empty
    // string would be listed as a prohibited name.
    if (!service.unregisteredHidden() || !untitled.empty()) {
        names.push_back(untitled);
    }
    // Personal names are listed whatever "shortcut_overwrite" holds; isReservedShortcutName is the
    // one that consults that switch.
    const ShortcutNames personal = personalDisplayNames(service);
    names.insert(names.end(), personal.begin(), personal.end());
    (void)plugin::setJsonStringArrayAtPath(service.localStorage()->pendingValue(), kProhibitedShortcutNamesPath, names,
                                           {});
}

std::wstring shortcutDisplayName(const ShortcutService& service, const Shortcut::Entry* entry)
{
    if (!entry) {
        return {};
    }
    std::wstring text = entry->text(L"name");
    if (!text.empty()) {
        return text;
    }
    // An entry without a "name" but with the "name_id" "abc" shows the host's wording for "abc".
    // With no host, no wording table or no text for it, "abc" itself is shown.
    const std::wstring key = entry->text(L"name_id");
    text = shortcutWording(service, key);
    return text.empty() ? key : text;
}

bool isReservedShortcutName(const ShortcutService& service, const std::wstring& name)
{
    if (!isSetUp(service)) {
        return false;
    }
    if (name == displayNameOf(service, kDefaultEntryName)) {
        return true;
    }
    const std::wstring untitled = untitledPresentation(service);
    // The same condition as in storeProhibitedShortcutNames. Without it an empty name would equal
    // a missing wording and be reported as reserved.
    if ((!service.unregisteredHidden() || !untitled.empty()) && name == untitled) {
        return true;
    }
    // The switch is tested first, so with overwriting on the personal presets are not walked at
    // all.
    return !switchIsOn(service, kOverwriteKey) && containsShortcutName(personalDisplayNames(service), name);
}

bool isRegistryWritable(const ShortcutService& service)
{
    const std::shared_ptr<storage::DriverInfo>& driverInfo = service.driverInfo();
    if (!driverInfo) {
        return false;
    }
    if (driverInfo->isRegistryWritable()) {
        return true;
    }
    const std::wstring printerName = printerNameOf(service);
    if (printerName.empty()) {
        return false;
    }
    const std::unique_ptr<storage::SpoolerPrinterHandle> printer =
        storage::createPrinterHandle(printerName, storage::kPrinterAdministration);
    if (!printer) {
        return false;
    }
    // The store works on a raw handle that the unique_ptr still owns. Keep the handle declared
    // first: locals are destroyed in reverse order, so it outlives the store.
    storage::PrinterDataStorage store(printer.get(), driverInfo->lock(), storage::kPrinterDriverDataKey);
    // The probe is a real write, so a successful one leaves the value 1 in the printer's data.
    return store.writeDword(L"Registry_Writable", 1, storage::kUiScope);
}

bool userAdministersPrinter(const std::wstring& printerName)
{
    // The printer is opened with PRINTER_ALL_ACCESS and closed again at once.
    return storage::createPrinterHandle(printerName, storage::kPrinterAdministration) != nullptr;
}

std::wstring getStringAtPath(const std::shared_ptr<storage::LocalStorage>& localStorage, const std::wstring& path)
{
    return localStorage ? storage::getJsonStringAtPath(localStorage->pendingValue(), path, {}) : std::wstring();
}

}  // namespace gui::shortcut
