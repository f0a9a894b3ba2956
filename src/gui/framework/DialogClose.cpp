// How a dialog screen ends: OK with the changed values sent to the host and
// the store committed, Cancel (the button, Escape, the close box) with the
// store rolled back and the first values sent back.

#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/FoundItem.h"
#include "gui/framework/HostText.h"
#include "gui/framework/Quietly.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenWindow.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"

#include <stdexcept>

namespace gui::framework {

bool Screen::Dialog::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM, INT_PTR& result, bool)
{
    if (message == WM_CLOSE) {
        // What the close handler does is its own business: the dialog
        // closes whatever it throws.
        quietly([&] {
            if (closeHandler_) {
                closeHandler_->execute();
            }
        });
        onCancel();
        // Answered as handled: a dialog procedure's 0 has the dialog manager
        // post IDCANCEL, which comes straight back here as WM_CLOSE, and the
        // two would circle for as long as a message loop runs (for ever,
        // once the dialog is cancelled and has not ended).
        result = TRUE;
        return true;
    }
    // The Cancel button (id 2) and Escape: handled before any component
    // sees the command, so the Cancel button's own command never runs.
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        result = 0;
        return true;
    }
    return false;
}

void Screen::Dialog::cancel()
{
    SendMessageW(window_, WM_COMMAND, IDCANCEL, 0);
}

bool Screen::Dialog::onOk()
{
    try {
        if (!registrationHandler_ || !registrationHandler_->validateShortcutEntry(true)) {
            return false;
        }
        updateLatestMultiItemValues();
        rejoinDialogRegistry();
        accepted_ = true;
        if (context_) {
            context_->broadcast();
        }
        EndDialog(window_, 1);
        commitSnapshot();
        notifySheetChanged(parentWindow_);
        return true;
    } catch (...) {
        return false;
    }
}

void Screen::Dialog::rejoinDialogRegistry()
{
    if (context_) {
        context_->setRegistry(dialogRegistry_);
    }
    if (childScreen_) {
        childScreen_->setListenerRegistry(dialogRegistry_);
    }
    if (context_) {
        context_->notifyListeners();
    }
}

void Screen::Dialog::updateLatestMultiItemValues()
{
    HostFeatures* features = uiHost_ ? uiHost_->features() : nullptr;
    if (!context_ || !valueStore_ || !features) {
        throw std::runtime_error("updateLatestMultiItemValues() failed.");
    }
    std::map<std::wstring, std::wstring> keys = context_->recordedValues();
    if (childScreen_) {
        std::map<std::wstring, std::wstring> childKeys;
        childScreen_->changedValues(childKeys);
        keys.insert(childKeys.begin(), childKeys.end());
    }
    std::map<std::wstring, std::wstring> latest;
    for (const auto& entry : keys) {
        const std::wstring& key = entry.first;
        if (valueStore_->isHeld(key)) {
            if (const HostItem* record = valueStore_->record(key)) {
                latest[key] = copyHostText(record->value);
            }
        } else if (const FoundItem item(features, key); item.get()) {
            latest[key] = copyHostText(item.get()->value);
        }
    }
    // Whatever the dialog holds goes to the host, also when the host lists
    // no setting names (then there are no initial values to send first).
    if (!latest.empty()) {
        if (!initialValues_.empty()) {
            context_->setValueMap(initialValues_, true);
        }
        context_->setValueMap(latest, true);
    }
}

void Screen::Dialog::onCancel()
{
    if (ended_) {
        return;
    }
    ended_ = true;
    quietly([&] { rollbackSnapshot(); });
    quietly([&] {
        if (!context_) {
            return;
        }
        std::map<std::wstring, std::wstring> recorded = context_->recordedValues();
        if (recorded.empty() && childScreen_) {
            childScreen_->changedValues(recorded);
        }
        if (!recorded.empty() && !initialValues_.empty()) {
            context_->setValueMap(initialValues_, true);
        }
    });
    EndDialog(window_, 0);
}

void Screen::Dialog::saveAllFeatureAndCurrentValues()
{
    if (!context_) {
        throw std::runtime_error("saveAllFeatureAndCurrentValues() failed.");
    }
    for (const std::wstring& name : context_->featureNames()) {
        const ValueText value = context_->valueText(name);
        if (!value.absent) {
            initialValues_.emplace(name, value.text);
        }
    }
}

}  // namespace gui::framework
