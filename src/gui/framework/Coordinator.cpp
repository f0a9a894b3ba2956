/*
 * Keeps a component in step with one setting of the screen's context. apply finds out whether the
 * key is known, and update and onAction depend on the bound_ flag it sets, so it has to run first;
 * onValueChanged does so and then pushes the value out with show. User changes travel the other
 * way, from onAction through the derived class's check to the property sheet.
 */
#include "gui/framework/Coordinator.h"

#include "gui/controls/Component.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenWindow.h"

#include <algorithm>
#include <stdexcept>

namespace gui::framework {

Coordinator::Coordinator(std::wstring key, std::shared_ptr<ScreenContext> context, HWND ownerWindow,
                         UiHost* wordingSource)
    : key_(std::move(key)), context_(std::move(context)), ownerWindow_(ownerWindow), wordingSource_(wordingSource)
{
}

void Coordinator::attachToContext()
{
    if (!context_) {
        return;
    }
    // The lock yields null while no shared_ptr owns the object, for example during construction,
    // and the call then does nothing.
    if (std::shared_ptr<Coordinator> self = weak_from_this().lock()) {
        context_->attachCoordinator(self);
    }
}

FeatureCoordinator::FeatureCoordinator(std::wstring key, std::shared_ptr<ScreenContext> context, HWND ownerWindow)
    : Coordinator(std::move(key), std::move(context), ownerWindow, nullptr)
{
}

void FeatureCoordinator::onValueChanged()
{
    apply();
    show();
}

void FeatureCoordinator::onAction()
{
    if (!bound_) {
        return;
    }
    // A result of 2, nothing changed, matches neither branch, so the sheet is not marked as
    // changed and the control is left alone.
    const std::int32_t result = check();
    if (result == 0) {
        notifySheetChanged(ownerWindow_);
    } else if (result == 1) {
        restoreControl();
    }
}

void FeatureCoordinator::update()
{
    if (!bound_ || !context_) {
        if (wholeGui_) {
            wholeGui_->deactivate();
        }
        return;
    }
    const HostItem* item = context_->getItem(key_);
    if (!item || item->hidden) {
        if (wholeGui_) {
            wholeGui_->hide();
        }
        return;
    }
    // The text is copied because the item belongs to the context; shownValue then stays readable
    // after the item is gone.
    valueText_ = copyHostText(item->value);
    if (wholeGui_) {
        if (item->grayed == 0 && item->readOnly == 0) {
            wholeGui_->show();
        } else {
            wholeGui_->showDisabled(false);
        }
    }
    applyTyped(item);
}

void FeatureCoordinator::apply()
{
    if (!context_) {
        return;
    }
    // The extra names are searched first, and the feature names are fetched only when the key is
    // not among them.
    const std::vector<std::wstring> extra = context_->extraNames();
    bound_ = std::find(extra.begin(), extra.end(), key_) != extra.end();
    if (!bound_) {
        const std::vector<std::wstring> names = context_->featureNames();
        bound_ = std::find(names.begin(), names.end(), key_) != names.end();
    }
    if (!wholeGui_) {
        return;
    }
    if (!bound_) {
        wholeGui_->hide();
        wholeGui_->deactivate();
        return;
    }
    const HostItem* item = context_->getItem(key_);
    if (!item || item->hidden) {
        wholeGui_->hide();
    } else if (item->grayed == 0) {
        wholeGui_->show();
    } else {
        wholeGui_->showDisabled(false);
    }
    // The window is requested after the visibility is chosen, and for a hidden item too, so a
    // later update can show it. An unbound key returns earlier and requests no window.
    wholeGui_->createWindowOnDemand();
}

void FeatureCoordinator::setWholeGui(const std::shared_ptr<gui::controls::Component>& component)
{
    if (!component) {
        throw std::invalid_argument("whole_gui is NULL.");
    }
    if (!wholeGui_) {
        wholeGui_ = component;
    }
}

void FeatureCoordinator::setLocked(bool hold)
{
    if (context_) {
        // Attaching comes first, so the context already knows this coordinator when the key is
        // recorded.
        attachToContext();
        context_->setLocked(key_, hold);
    }
}

}  // namespace gui::framework
