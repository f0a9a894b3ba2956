/*
 * Carries out the operations of one dialog window by passing them on to the child screen, the root
 * component and the screen's context, skipping whichever of these is not there. An operation
 * wrapped in quietly stops at its first throw: the steps already taken stay done and the later
 * ones are skipped, so the order inside each matters. Applying, restoring defaults and committing
 * held values reach the child before this screen's own context, while commit and disable handle
 * the root component before the child.
 */
#include "gui/framework/Screen.h"

#include "gui/controls/GuiContainer.h"
#include "gui/framework/HelpProvider.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenWindow.h"
#include "gui/framework/Theme.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"

#include <prsht.h>

namespace gui::framework {

Screen::Screen(std::wstring name, const ScreenEnvironment& environment, std::wstring typeName)
    : hostPrinter_(environment.hostPrinter), uiHost_(environment.uiHost), hostContext_(environment.hostContext),
      driverInfo_(environment.lockDriverInfo()), name_(std::move(name)), valueStore_(environment.lockValueStore()),
      dialogRegistry_(environment.lockListenerRegistry()), localStorage_(environment.lockLocalStorage()),
      presetService_(environment.lockShortcutContext()), layoutSource_(environment.layoutSource),
      typeName_(std::move(typeName)), rightToLeft_(environment.rightToLeft)
{
}

Screen::~Screen() = default;

void Screen::setChildScreen(const std::shared_ptr<Screen>& child)
{
    // The first child given stays; a null pointer leaves the place free for a later call.
    if (!childScreen_) {
        childScreen_ = child;
    }
}

void Screen::setOwnRegistry(const std::shared_ptr<ListenerRegistry>& registry)
{
    if (!ownRegistry_) {
        ownRegistry_ = registry;
    }
}

void Screen::setListenerRegistry(const std::shared_ptr<ListenerRegistry>& registry)
{
    // Unlike the two setters above, each call replaces the registry. The child screen and the
    // context are moved along, so that all of them end up with the same one.
    quietly([&] {
        dialogRegistry_ = registry;
        if (childScreen_) {
            childScreen_->setListenerRegistry(registry);
        }
        if (context_) {
            context_->setRegistry(registry);
        }
    });
}

void Screen::commit()
{
    quietly([&] {
        if (rootObject_) {
            rootObject_->commit();
        }
        if (childScreen_) {
            childScreen_->commit();
        }
    });
}

void Screen::disable()
{
    quietly([&] {
        if (rootObject_) {
            rootObject_->showDisabled(true);
            // A suspended context no longer updates its coordinators. This hangs on the root:
            // without one the context is not suspended, though the child is still disabled.
            if (context_) {
                context_->setSuspended(true);
            }
        }
        if (childScreen_) {
            childScreen_->disable();
        }
    });
}

void Screen::enableTheme()
{
    // Remembered even when there is no window, so isThemed then answers true although no theme has
    // been applied here.
    themed_ = true;
    if (window_) {
        static_cast<void>(enableDialogTheme(window_));
    }
}

bool Screen::isThemed()
{
    return themed_;
}

std::wstring Screen::nameOfWindow(HWND control)
{
    // Declared outside the step, so that a throw still leaves an empty name to return.
    std::wstring found;
    quietly([&] {
        if (rootObject_) {
            found = rootObject_->nameOfWindow(control);
        }
    });
    return found;
}

std::wstring Screen::name()
{
    return name_;
}

HWND Screen::window()
{
    return window_;
}

void Screen::setBusy(bool busy)
{
    busy_ = busy;
}

void Screen::toggleWindowUpdateLock()
{
    // The count moves between 0 and 1: the first call locks, the next brings it back to 0 and
    // unlocks. Windows lets only one window be locked at a time, so calls must come in pairs.
    if (windowUpdateLocks_ == 0) {
        LockWindowUpdate(window_);
        windowUpdateLocks_ = 1;
        return;
    }
    if (--windowUpdateLocks_ == 0) {
        LockWindowUpdate(nullptr);
    }
}

void Screen::applyAll()
{
    quietly([&] {
        if (childScreen_) {
            childScreen_->applyAll();
        }
        if (context_) {
            context_->applyAll();
        }
    });
}

void Screen::changedValues(std::map<std::wstring, std::wstring>& out)
{
    // Without a context, out keeps what the caller had in it; otherwise its whole contents are
    // replaced.
    if (context_) {
        out = context_->recordedValues();
    }
}

void Screen::bindObjects(const std::vector<gui::layout::ObjectBinding>&) {}

void Screen::onHelp()
{
    quietly([&] {
        std::wstring file;
        if (childScreen_) {
            file = childScreen_->name();
        }
        if (helpProvider_) {
            helpProvider_->findHelpFile(name_, file);
        }
    });
}

void Screen::restoreDefaults()
{
    quietly([&] {
        if (childScreen_) {
            childScreen_->restoreDefaults();
        }
        // The values are reset before the root passes the news to its components, and the property
        // sheet is told last.
        if (context_) {
            context_->resetRecorded();
        }
        if (rootObject_) {
            rootObject_->broadcastToChildren();
        }
        notifySheetChanged(window_);
    });
}

void Screen::applySheet()
{
    if (HWND page = findPropertyPage(window_)) {
        PostMessageW(GetParent(page), PSM_APPLY, 0, 0);
    }
    // Looked up again: applying may have changed what the window belongs to.
    if (HWND page = findPropertyPage(window_)) {
        SendMessageW(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
    }
}

void Screen::broadcastContext()
{
    quietly([&] {
        if (context_) {
            context_->onChanged(true, false);
        }
    });
}

void Screen::commitHeld(bool flag)
{
    quietly([&] {
        if (childScreen_) {
            // The child is asked not to broadcast; with flag set, this screen's context does so
            // once both have committed.
            childScreen_->commitHeld(false);
        }
        if (context_) {
            context_->commitHeld(flag);
        }
    });
}

bool Screen::canClose(bool flag)
{
    // Starts as false, so that a throw in either check refuses the close. A child's refusal ends
    // the step before the handler is asked.
    bool allowed = false;
    quietly([&] {
        if (childScreen_ && !childScreen_->canClose(flag)) {
            return;
        }
        allowed = registrationHandler_ ? registrationHandler_->validateShortcutEntry(flag) : true;
    });
    return allowed;
}

void Screen::registerRect(const RECT& area, bool erase)
{
    (erase ? eraseRects_ : plainRects_).push_back(area);
}

void toggleScreenDrawing(HWND window, bool start)
{
    Screen* screen = screenOfWindow(window);
    if (!screen) {
        return;
    }
    if (!start) {
        // A throw in here does not stop the toggle below, so the calls that lock and unlock stay
        // paired.
        quietly([&] {
            if (const auto& root = screen->rootObject()) {
                root->invalidateTree();
            }
        });
    }
    screen->toggleWindowUpdateLock();
}

}  // namespace gui::framework
