// What a screen makes once its window exists, what it drops when the window
// goes, and the operations that reach beyond the screen: sub-screens and the
// default preset.

#include "gui/controls/GuiContainer.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/HelpProvider.h"
#include "gui/framework/PluginScreenName.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/framework/ScreenWindow.h"
#include "gui/layout/LayoutModule.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/shortcut/ShortcutContext.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "gui/shortcut/ShortcutService.h"
#include "platform/ActivationContext.h"

#include <stdexcept>

namespace gui::framework {

using gui::layout::makeObjectBinding;
using gui::layout::ObjectBinding;

// The order of the steps counts. The context comes before the registration handler that takes it,
// and both, with window_, before makeLinks copies them. The bindings enter the module before its
// references are resolved, and the root is looked up only after that.
void Screen::createScreen(HWND window)
{
    const std::shared_ptr<gui::layout::LayoutModuleSource> source = layoutSource_.lock();
    // Any one of context, root or handler still present stops a second set-up, so a window is set
    // up again only after releaseScreen has cleared them. Without an id pool or a living layout
    // source nothing is made at all.
    if (!source || context_ || rootObject_ || registrationHandler_ || !idPool_) {
        return;
    }
    context_ = actCreateScreenContext(uiHost_, driverInfo_, valueStore_, dialogRegistry_);
    registrationHandler_ = gui::shortcut::makeShortcutRegistrationHandler(window, uiHost_, context_, presetService_);
    window_ = window;

    // A page of the host's property sheet is no window of ours to own help
    // windows: the sheet around it is.
    HWND owner = window;
    if (Screen* holder = screenOfWindow(window); holder && holder->kindName() == L"PropertyPage") {
        owner = GetParent(window);
    }
    helpProvider_ = gui::controls::makeSharedOrThrow(
        openPluginRepository(platform::moduleOfThisCode(), hostContext_, hostPrinter_, uiHost_, localStorage_, owner)
            .release());

    // The "screen" binding shares ownership, so some shared_ptr must already own this screen;
    // weak_from_this gives an empty pointer otherwise.
    const std::shared_ptr<Screen> self = weak_from_this().lock();
    if (!self) {
        throw std::logic_error("a screen without an owner cannot be bound");
    }
    std::shared_ptr<ScreenLinks> links;
    makeLinks(links);
    if (!links) {
        throw std::runtime_error("actCreateScreenContext() failed.");
    }
    std::vector<ObjectBinding> bindings;
    bindings.push_back(makeObjectBinding(L"screen", typeName_, std::static_pointer_cast<void>(self)));
    bindings.push_back(makeObjectBinding(L"context", L"ScreenContext", std::static_pointer_cast<void>(links)));
    // The record copies the two bindings made so far. Its own binding is added to the local list
    // afterwards and stays out of the copy, since a record holding itself would never be freed.
    auto application = std::make_shared<Application>(Application{links, bindings});
    bindings.push_back(makeObjectBinding(L"application", L"Application", std::static_pointer_cast<void>(application)));

    // layoutModule_ is only a weak link for releaseScreen. The local handle keeps the module alive
    // through binding, resolving and lookup.
    const std::shared_ptr<gui::layout::LayoutModuleHandle> handle = source->loadModule(name_);
    layoutModule_ = handle;
    if (handle && handle->module()) {
        for (const ObjectBinding& binding : bindings) {
            bindObjectToModule(*handle->module(), binding);
        }
        handle->module()->resolveReferences();
        // The cast is unchecked: the layout module must keep a GuiContainer under the screen's
        // name. When no module was loaded, rootObject_ stays null and WM_INITDIALOG skips
        // realizing and refreshing.
        rootObject_ = std::static_pointer_cast<gui::controls::GuiContainer>(gui::layout::lookupModuleValue(handle, name_));
    }

    // This registry comes on top of the dialog's, which the context was given at creation. The
    // child screen shares it.
    if (ownRegistry_) {
        context_->addListener(ownRegistry_);
        if (childScreen_) {
            childScreen_->setOwnRegistry(ownRegistry_);
        }
    }
    if (HDC dc = GetDC(window)) {
        SetBkMode(dc, TRANSPARENT);
        ReleaseDC(window, dc);
    }
}

// The record is a snapshot: a member replaced later does not show in it. It keeps weak links for
// the shared objects and bare pointers for the host's, so it prolongs no lifetime.
void Screen::makeLinks(std::shared_ptr<ScreenLinks>& out)
{
    auto links = std::make_shared<ScreenLinks>();
    links->window = window_;
    links->hostPrinter = hostPrinter_;
    links->uiHost = uiHost_;
    links->hostContext = hostContext_;
    links->layoutSourceLink = layoutSource_;
    links->screenContextLink = context_;
    links->registrationHandlerLink = registrationHandler_;
    links->localStorageLink = localStorage_;
    links->idPoolLink = idPool_;
    links->driverInfoLink = driverInfo_;
    links->dialogRegistryLink = dialogRegistry_;
    links->valueStoreLink = valueStore_;
    links->presetServiceLink = presetService_;
    links->rightToLeft = rightToLeft_;
    out = std::move(links);
}

void Screen::releaseScreen()
{
    // The module lets go of what it resolved while the context and the root still exist. The guard
    // ends here, so the resets below run even if that fails.
    quietly([&] {
        if (const auto handle = layoutModule_.lock(); handle && handle->module()) {
            handle->module()->releaseResolved();
        }
    });
    layoutModule_.reset();
    context_.reset();
    rootObject_.reset();
    registrationHandler_.reset();
    helpProvider_.reset();
    if (childScreen_) {
        // Guarded by itself, so the child pointer is dropped even when the child's release throws.
        quietly([&] { childScreen_->releaseScreen(); });
        childScreen_.reset();
    }
}

void Screen::openSubScreen(const std::wstring& name)
{
    quietly([&] {
        // Held values are committed before the sub-screen opens, and also when the check below
        // then opens none.
        commitHeld(true);
        const std::shared_ptr<gui::layout::LayoutModuleSource> source = layoutSource_.lock();
        if (!source || !context_) {
            return;
        }
        // The environment has only weak links; the local source keeps the layout source alive
        // until parsePluginName returns.
        const ScreenEnvironment environment(hostPrinter_, uiHost_, hostContext_, driverInfo_, source, valueStore_,
                                            dialogRegistry_, localStorage_, presetService_, rightToLeft_);
        parsePluginName(name, environment, window_, *context_);
    });
}

void Screen::applyDefaultPreset()
{
    quietly([&] {
        if (!context_ || !presetService_) {
            return;
        }
        const std::shared_ptr<gui::shortcut::ShortcutContext>& presets = presetService_->context();
        if (!presets) {
            return;
        }
        const std::shared_ptr<gui::shortcut::Shortcut::Entry> entry = presets->getShortcut(L"default");
        if (!entry) {
            return;
        }
        // With true, every entry goes to the host as well. If the value store holds and takes key
        // A but not B, the host gets A and B here, where false would send it B alone.
        context_->setValueMap(entry->values(), true);
        context_->onChanged(true, false);
        // Comes last, when the values are already in place. It does nothing for a window that
        // belongs to no property page.
        notifySheetChanged(window_);
    });
}

}  // namespace gui::framework
