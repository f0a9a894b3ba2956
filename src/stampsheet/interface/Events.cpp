#include "stampsheet/interface/Events.h"

#include "platform/HostText.h"
#include "plugin/HostSettingRecords.h"
#include "plugin/PluginLock.h"
#include "plugin/PrintJobOverlayHandler.h"
#include "plugin/SettingItemSet.h"
#include "plugin/StampSheetHook.h"
#include "stampsheet/gui/DialogLauncher.h"
#include "stampsheet/interface/Guarded.h"

#include <cstring>
#include <memory>
#include <string>

namespace stampsheet::interface {

namespace {

// The host raises the setting events on threads of its own, so each event
// that reads or changes the settings holds the plug-in lock for its whole
// work, the look-up of the hook's set included. Does nothing without a set.
template <typename Body>
void withSettings(Hook* hook, Body body)
{
    plugin::LockHold hold(plugin::pluginLock());
    if (std::shared_ptr<plugin::SettingItemSet> settings = hook->getSettings()) {
        body(*settings);
    }
}

}  // namespace

void onInitialize(Hook* hook, const plugin::HostInitRecord* record)
{
    guarded([&] {
        if (!hook || !record) {
            return;
        }
        // The plug-in works on its own copy of the host's block.
        auto callbacks = std::make_shared<plugin::HostCallbacks>();
        std::memset(callbacks.get(), 0, sizeof(plugin::HostCallbacks));
        if (record->callbacks) {
            *callbacks = *record->callbacks;
        }
        // The start-up reads the stores outside the lock; the hook publishes
        // a new set under it.
        hook->initialize(record->hostObject, record->ruleWord, callbacks);
        withSettings(hook, [&](plugin::SettingItemSet& settings) { settings.callbacks = callbacks; });
    });
}

void onUninitialize(Hook* hook)
{
    guarded([&] {
        if (hook) {
            hook->uninitialize();
        }
    });
}

void* onGetSettingInfoList(Hook* hook)
{
    void* result = nullptr;
    guarded([&] {
        if (!hook) {
            return;
        }
        withSettings(hook, [&](plugin::SettingItemSet& settings) { result = plugin::buildSettingInfoList(settings); });
    });
    return result;
}

std::int32_t onSetSettingValue(Hook* hook, const wchar_t* name, const wchar_t* value)
{
    std::int32_t result = 0;
    guarded([&] {
        if (!hook || !name || !value) {
            return;
        }
        const std::wstring nameText = platform::copyHostText(name);
        const std::wstring valueText = platform::copyHostText(value);
        withSettings(hook, [&](plugin::SettingItemSet& settings) {
            result = plugin::setSettingValue(settings, nameText, valueText);
        });
    });
    return result;
}

void* onGetSettingItem(Hook* hook, const wchar_t* name)
{
    void* result = nullptr;
    guarded([&] {
        if (!hook || !name) {
            return;
        }
        const std::wstring nameText = platform::copyHostText(name);
        withSettings(hook,
                     [&](plugin::SettingItemSet& settings) { result = plugin::buildSettingItem(settings, nameText); });
    });
    return result;
}

void onQuerySetting(Hook* hook, const wchar_t* name, std::uint32_t* answer)
{
    guarded([&] {
        if (!hook || !name || !answer) {
            return;
        }
        const std::wstring nameText = platform::copyHostText(name);
        // querySetting takes the lock itself as well; the critical section
        // lets its own thread in again.
        withSettings(hook, [&](plugin::SettingItemSet& settings) {
            plugin::querySetting(settings, hook->isActive(), nameText, answer);
        });
    });
}

void onFreeSettingRecords(Hook* hook, void* records)
{
    guarded([&] {
        if (!hook || !records) {
            return;
        }
        // A tree is the host's once handed out and needs no set to be freed:
        // one built before the hook lost its settings (101, then 100) goes
        // back as well.
        plugin::freeSettingRecords(nullptr, static_cast<plugin::SettingRecord*>(records));
    });
}

void onCreateJobHandler(Hook* hook, std::uint32_t* status)
{
    if (!status) {
        return;
    }
    *status = kStatusFailure;
    guarded([&] {
        if (!hook) {
            return;
        }
        if (std::shared_ptr<plugin::PrintJobOverlayHandler> handler =
                plugin::createPrintJobOverlayHandler(hook->getName())) {
            hook->setJobHandler(std::move(handler));
            *status = kStatusSuccess;
        }
    });
}

void noOperation(Hook* /*hook*/) {}

void onHookPoint(Hook* hook, const wchar_t* hookPoint, plugin::PageSource* pageSource, void* jobContext,
                 const plugin::HostJobFunctions* jobFunctions, void* /*unused*/, std::uint32_t* status)
{
    if (!status) {
        return;
    }
    *status = kStatusFailure;
    guarded([&] {
        if (!hook) {
            return;
        }
        std::shared_ptr<plugin::PrintJobOverlayHandler> handler = hook->getJobHandler();
        if (!handler) {
            return;  // no event 200 yet
        }
        std::wstring point = platform::copyHostText(hookPoint);  // null counts as empty
        if (handler->run(point, pageSource, jobContext, jobFunctions)) {
            *status = kStatusSuccess;
        }
    });
}

void onSetActive(Hook* hook, std::uint32_t* status)
{
    if (!status) {
        return;
    }
    *status = kStatusFailure;
    guarded([&] {
        if (hook) {
            hook->setActive();
            *status = kStatusSuccess;
        }
    });
}

void onClearActive(Hook* hook)
{
    guarded([&] {
        if (hook) {
            hook->clearActive();
        }
    });
}

void onOpenDialog(Hook* hook, const wchar_t* dialogName, HWND owner, ::gui::framework::UiHost* uiHost,
                  std::uint32_t* status, std::uint8_t rightToLeft)
{
    if (!status) {
        return;
    }
    *status = kStatusFailure;
    guarded([&] {
        if (!hook) {
            return;
        }
        if (std::shared_ptr<stampsheet::gui::DialogLauncher> launcher =
                hook->createDialog(owner, uiHost, dialogName, rightToLeft != 0)) {
            launcher->run();
            *status = kStatusSuccess;
        }
    });
}

namespace {

template <typename Function>
const void* address(Function* function)
{
    return reinterpret_cast<const void*>(function);
}

const EventHookEntry events[] = {
    {200, 0, address(onCreateJobHandler)},   {201, 0, address(noOperation)},
    {202, 0, address(onHookPoint)},          {300, 0, address(onSetActive)},
    {301, 0, address(onClearActive)},        {302, 0, address(onOpenDialog)},
    {100, 0, address(onInitialize)},         {101, 0, address(onUninitialize)},
    {102, 0, address(onGetSettingInfoList)}, {103, 0, address(onSetSettingValue)},
    {104, 0, address(onGetSettingItem)},     {105, 0, address(onQuerySetting)},
    {107, 0, address(onFreeSettingRecords)},
};

}  // namespace

const EventHookEntry* eventTable() noexcept
{
    return events;
}

std::uint32_t eventTableSize() noexcept
{
    return static_cast<std::uint32_t>(sizeof events / sizeof events[0]);
}

}  // namespace stampsheet::interface
