/*
 * Shows one plug-in dialog, chosen by name, for the host. createDialogLauncher builds the launcher
 * and tells the host through its value table whether the selected overlay is a shared one; run
 * then shows the dialog. The save-data dialog is a plain file dialog whose path travels in and out
 * through the host's value table. Any other name loads a layout module from the read-only store,
 * with the plug-in object bound to it for the overlay dialogs, and runs a modal screen. A layout
 * dialog that lacks its module or its overlay list ends in a std::runtime_error.
 */
#include "stampsheet/gui/DialogLauncher.h"

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/FileDialog.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/layout/DialogScreenFeature.h"
#include "gui/layout/EditBoxFeature.h"
#include "gui/layout/GroupBoxFeature.h"
#include "gui/layout/ImageFeature.h"
#include "gui/layout/DisplaySwitchFeature.h"
#include "gui/layout/LayoutModule.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/layout/LineFeature.h"
#include "gui/layout/PickOneFeatures.h"
#include "gui/layout/PushButtonFeatures.h"
#include "gui/layout/SpinBoxFeature.h"
#include "gui/layout/TextEnumerateFeature.h"
#include "plugin/OverlayEntryFormat.h"
#include "plugin/StampSheetPlugin.h"
#include "stampsheet/gui/OverlayDialogKeys.h"

#include <new>
#include <stdexcept>

namespace stampsheet::gui {

namespace fw = ::gui::framework;
namespace layout = ::gui::layout;

namespace {

// The plug-in object is bound as a void pointer, so this type name is what still tells which type
// lies behind it.
constexpr const wchar_t* kStoreBindingName = L"stampsheet_store";
constexpr const wchar_t* kStoreTypeName = L"STPSHEET::OBJECT::OVLSTORE";

// The layout types of the toolkit that the plug-in's dialogs may use.
void registerLayoutTypes(layout::LayoutModuleSource& source)
{
    namespace Gui = layout::Gui;
    source.registerFeature(L"Gui::ComboBox::Feature", &Gui::ComboBox::Feature::create);
    source.registerFeature(L"Gui::RadioButtons::Feature", &Gui::RadioButtons::Feature::create);
    source.registerFeature(L"Gui::CheckBox::Feature", &Gui::CheckBox::Feature::create);
    source.registerFeature(L"Gui::EditBox::Feature", &Gui::EditBox::Feature::create);
    source.registerFeature(L"Gui::EditBox::FoderRefer::Feature", &Gui::EditBox::FoderRefer::Feature::create);
    source.registerFeature(L"Gui::SpinBox::Feature", &Gui::SpinBox::Feature::create);
    source.registerFeature(L"Gui::Image", &Gui::Image::create);
    source.registerFeature(L"Gui::Line", &Gui::Line::create);
    source.registerFeature(L"Gui::GroupBox", &Gui::GroupBox::create);
    source.registerFeature(L"Screen::Dialog", &layout::DialogScreenFeature::create);
    source.registerFeature(L"Gui::PushButton::Pure", &Gui::PushButton::Pure::create);
    source.registerFeature(L"Gui::PushButton::Ok", &Gui::PushButton::Ok::create);
    source.registerFeature(L"Gui::PushButton::Cancel", &Gui::PushButton::Cancel::create);
    source.registerFeature(L"Gui::PushButton::Help", &Gui::PushButton::Help::create);
    source.registerFeature(L"Gui::Text::Util::Enumerate", &Gui::Text::Util::Enumerate::create);
    source.registerFeature(L"Control::DisplaySwitch", &layout::Control::DisplaySwitch::create);
    // Uses the same feature name as the registration above, spelling included; change the two
    // together.
    source.registerCoordinatorCreator(L"Gui::EditBox::FoderRefer::Feature", L"refer",
                                      std::make_shared<Gui::EditBox::FoderRefer::ReferCreator>());
}

// The reason goes to the debugger output only; the exception carries a fixed text, so callers
// cannot tell the cases apart. Since it never returns, requireModule needs no fallback after
// calling it.
[[noreturn]] void failRequest(const std::wstring& dialogName, const std::wstring& reason)
{
    const std::wstring line = L"StampSheet: the dialog \"" + dialogName + L"\" is not shown: " + reason + L"\r\n";
    OutputDebugStringW(line.c_str());
    throw std::runtime_error("the dialog cannot be built");
}

}  // namespace

// Exact, case-sensitive comparison. run does not repeat this test: there, a name outside these
// four takes the overlay route and needs a plug-in object and a module of that name.
bool isPluginDialogName(const std::wstring& name) noexcept
{
    return name == kOverlayDialog || name == kOverlayDialogV2 || name == kSaveOverlayDataDialog ||
           name == kSharedOverlayDialog;
}

// The host's pointers are kept for run, so what they point to must live until run returns. plugin
// may be null for the save-data and shared overlay dialogs, which do without it.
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

// Writes "on" for a selected shared entry and "off" for a preset or user entry. With no plug-in
// object, selection, host or value table it returns false and leaves the host's value untouched.
bool DialogLauncher::publishSharedSelection()
{
    if (!plugin_) {
        return false;
    }
    const plugin::EntryValues entry = plugin_->getSelectedEntry();
    // Also the test for a selection: getSelectedEntry is empty when nothing is selected, so the
    // type is not found.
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

// One key serves both ways: the path stored under it supplies the proposed name and start folder,
// and the chosen path is stored under it again.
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
    // Without a stored value no file dialog appears. The test is for presence, so an empty text
    // still goes on.
    const std::optional<std::wstring> stored = fw::takeValueText(*values, kSaveOverlayDataPathKey);
    if (!stored) {
        return;
    }
    const fw::FileDialogStart start = fw::fileDialogStartOf(*stored);
    const std::wstring typeText = fw::copyHostText(wordings->lookup(kSaveOverlayDataTypeKey, 0));
    const std::wstring chosen =
        fw::showFileDialog(fw::fileDialogSave, owner_, typeText, start.proposedName, L".ppo", start.folder);
    // An empty result means nothing was chosen; writing it would replace the host's path with an
    // empty one.
    if (!chosen.empty()) {
        values->setValue(kSaveOverlayDataPathKey, chosen.c_str(), 0);
    }
}

// Needs repository_, which run sets first. The result is never null, though the handle may still
// hold no module.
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
    // Made anew by each run; the layout types must be registered before requireModule loads a
    // module that may use them.
    repository_ = std::make_shared<layout::LayoutModuleSource>(localStorage_, kLayoutFolder);
    registerLayoutTypes(*repository_);

    // The save-data dialog has already returned, so every name but the shared overlay dialog
    // counts as an overlay dialog.
    const bool overlayDialog = dialogName_ != kSharedOverlayDialog;
    if (overlayDialog && !plugin_) {
        failRequest(dialogName_, L"the plug-in has no overlay list (the host did not initialise it).");
    }
    // Loaded for the shared overlay dialog too, where nothing is bound, so that a missing module
    // fails here and not while the screen is being built.
    const std::shared_ptr<layout::LayoutModuleHandle> handle = requireModule();
    if (overlayDialog) {
        if (handle->module()) {
            // Bound before the dialog is made, because the dialog receives only the name and the
            // repository, not this handle or the plug-in object.
            bindObjectToModule(*handle->module(),
                               layout::makeObjectBinding(kStoreBindingName, kStoreTypeName,
                                                         std::static_pointer_cast<void>(plugin_)));
        }
    }

    const auto registry = std::make_shared<fw::ListenerRegistry>();
    const auto valueStore = std::make_shared<fw::ContextValueStore>(uiHost_);
    const fw::ScreenEnvironment environment(hostPrinter_, uiHost_, hostContext_, driverInfo_, repository_, valueStore,
                                            registry, localStorage_, nullptr, rightToLeft_);
    // Everything the screen works with is held by locals of this function, which stay alive until
    // runModal returns.
    const auto dialog = std::make_shared<fw::Screen::Dialog>(dialogName_, environment, owner_);
    dialog->runModal();
}

// Can return null: a failure other than lack of memory is swallowed, and if it came from the
// constructor there is no launcher. If it came from publishing the selection, the launcher is
// already assigned and is returned usable.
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
        // The result is ignored, since having no selection or no host table must not keep the
        // dialog from opening.
        launcher->publishSharedSelection();
    } catch (const std::bad_alloc& failure) {
        // Leaves the function: the catch-all below belongs to the same try and does not see it.
        // Callers thus get lack of memory as the same exception type that run throws.
        throw std::runtime_error(failure.what());
    } catch (...) {
    }
    return launcher;
}

}  // namespace stampsheet::gui
