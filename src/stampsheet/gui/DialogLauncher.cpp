#include "stampsheet/gui/DialogLauncher.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/FileDialog.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/layout/LayoutModule.h"
#include "gui/layout/LayoutModuleSource.h"
#include "plugin/OverlayEntryFormat.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/OverlayDialogKeys.h"
#include "stampsheet/gui/OverlayLayoutTypes.h"
#include "stampsheet/gui/OverlayStoreBinding.h"
#include "stampsheet/gui/StampSheetSharedSubDialog.h"
#include "stampsheet/gui/SubDialog.h"

#include <new>
#include <stdexcept>

namespace stampsheet::gui {

namespace fw = ::gui::framework;
namespace layout = ::gui::layout;

namespace {

[[noreturn]] void failRequest(const std::wstring& dialogName, const std::wstring& reason)
{
    const std::wstring line = L"StampSheet: the dialog \"" + dialogName + L"\" is not shown: " + reason + L"\r\n";
    OutputDebugStringW(line.c_str());
    throw std::runtime_error("the dialog cannot be built");
}

}  // namespace

bool isPluginDialogName(const std::wstring& name) noexcept
{
    return name == kOverlayDialog || name == kOverlayDialogV2 || name == kSaveOverlayDataDialog ||
           name == kSharedOverlayDialog;
}

DialogLauncher::DialogLauncher(plugin::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                               std::shared_ptr<storage::DriverInfo> driverInfo,
                               std::shared_ptr<storage::LocalStorage> localStorage, HWND owner, fw::UiHost* uiHost,
                               std::shared_ptr<plugin::StampSheetPlugin> plugin, std::wstring dialogName,
                               bool rightToLeft)
    : hostContext_(hostContext), hostPrinter_(hostPrinter), owner_(owner), uiHost_(uiHost), rightToLeft_(rightToLeft),
      plugin_(std::move(plugin)), localStorage_(std::move(localStorage)), driverInfo_(std::move(driverInfo)),
      dialogName_(std::move(dialogName))
{
}

DialogLauncher::~DialogLauncher() = default;

bool DialogLauncher::publishSharedSelection()
{
    if (!plugin_) {
        return false;
    }
    const plugin::EntryValues entry = plugin_->getSelectedEntry();
    const auto type = entry.find(plugin::entry_key::type);
    if (type == entry.end() || !uiHost_) {
        return false;
    }
    fw::HostValueTable* values = uiHost_->values();
    if (!values) {
        return false;
    }
    const bool shared = type->second == plugin::entry_type::shared;
    values->setValue(overlay_key::selectedShared, shared ? L"on" : L"off", 0);
    return true;
}

void DialogLauncher::chooseSaveOverlayDataPath()
{
    if (!uiHost_) {
        return;
    }
    fw::HostValueTable* values = uiHost_->values();
    fw::HostWordingTable* wordings = uiHost_->wordings();
    if (!values || !wordings) {
        return;
    }
    const std::optional<std::wstring> stored = fw::takeValueText(*values, kSaveOverlayDataPathKey);
    if (!stored) {
        return;
    }
    const fw::FileDialogStart start = fw::fileDialogStartOf(*stored);
    const std::wstring typeText = fw::copyHostText(wordings->lookup(kSaveOverlayDataTypeKey, 0));
    const std::wstring chosen =
        fw::showFileDialog(fw::fileDialogSave, owner_, typeText, start.proposedName, L".ppo", start.folder);
    if (!chosen.empty()) {
        values->setValue(kSaveOverlayDataPathKey, chosen.c_str(), 0);
    }
}

std::shared_ptr<layout::LayoutModuleHandle> DialogLauncher::requireModule()
{
    std::shared_ptr<layout::LayoutModuleHandle> handle = repository_->loadModule(dialogName_);
    if (!handle) {
        failRequest(dialogName_, L"its layout module \"" + dialogName_ + L".dij\" is missing from \"" +
                                     kLayoutFolder + L"\" of the read-only store, or does not load.");
    }
    return handle;
}

void DialogLauncher::run()
{
    if (dialogName_ == kSaveOverlayDataDialog) {
        chooseSaveOverlayDataPath();
        return;
    }
    repository_ = std::make_shared<layout::LayoutModuleSource>(localStorage_, kLayoutFolder);
    registerStampSheetComponents(repository_);

    const bool overlayDialog = dialogName_ != kSharedOverlayDialog;
    if (overlayDialog && !plugin_) {
        failRequest(dialogName_, L"the plug-in has no overlay list (the host did not initialise it).");
    }
    const std::shared_ptr<layout::LayoutModuleHandle> handle = requireModule();
    if (overlayDialog && handle->module()) {
        bindStampSheetStore(*handle->module(), plugin_);
    }

    const auto registry = std::make_shared<fw::ListenerRegistry>();
    const auto valueStore = std::make_shared<fw::ContextValueStore>(uiHost_);
    const fw::ScreenEnvironment environment(hostPrinter_, uiHost_, hostContext_, driverInfo_, repository_, valueStore,
                                            registry, localStorage_, nullptr, rightToLeft_);
    std::shared_ptr<fw::Screen::Dialog> dialog;
    if (overlayDialog) {
        dialog = std::make_shared<SubDialog>(dialogName_, environment, owner_, plugin_);
    } else {
        dialog = std::make_shared<StampSheetSharedSubDialog>(dialogName_, environment, owner_, plugin_);
    }
    dialog->runModal();
}

std::shared_ptr<DialogLauncher>
createDialogLauncher(plugin::LockRecord* hostContext, storage::PrinterHandle* hostPrinter,
                     const std::shared_ptr<storage::DriverInfo>& driverInfo,
                     const std::shared_ptr<storage::LocalStorage>& localStorage, HWND owner, fw::UiHost* uiHost,
                     const std::shared_ptr<plugin::StampSheetPlugin>& plugin, const std::wstring& dialogName,
                     bool rightToLeft)
{
    std::shared_ptr<DialogLauncher> launcher;
    try {
        launcher = std::make_shared<DialogLauncher>(hostContext, hostPrinter, driverInfo, localStorage, owner, uiHost,
                                                    plugin, dialogName, rightToLeft);
        launcher->publishSharedSelection();
    } catch (const std::bad_alloc& failure) {
        throw std::runtime_error(failure.what());
    } catch (...) {
    }
    return launcher;
}

}  // namespace stampsheet::gui
