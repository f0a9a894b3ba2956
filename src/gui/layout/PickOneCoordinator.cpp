/*
 * Stands between the value adapter of a control and the context that holds the setting. check
 * takes a pick from the adapter to the context, applyTyped takes a record from the context back to
 * the adapter, and restoreControl puts the shown value back. The cache in choices_ and locked_
 * decides whether applyTyped refills the control; collectChoices changes that cache on purpose to
 * bring about a refill.
 */
#include "gui/layout/PickOneCoordinator.h"

#include "gui/controls/SharedCreation.h"
#include "gui/framework/HostChoices.h"
#include "gui/framework/HostText.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenWindow.h"
#include "platform/Unique.h"

namespace gui::layout {

using gui::framework::HostItem;

PickOneCoordinator::PickOneCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context,
                                       HWND ownerWindow)
    : FeatureCoordinator(std::move(key), std::move(context), ownerWindow)
{
}

void PickOneCoordinator::collectChoices()
{
    if (!context_ || !bound_) {
        return;
    }
    const HostItem* item = context_->getItem(key_);
    if (!item) {
        return;
    }
    for (const gui::framework::HostChoice* choice : gui::framework::choicesOf(*item)) {
        choices_.push_back({gui::framework::copyHostText(choice->name), true});
    }
}

std::int32_t PickOneCoordinator::check()
{
    if (!adapter_) {
        return 0;
    }
    const std::wstring picked = adapter_->getValue();
    if (picked == valueText_) {
        return 2;
    }
    if (!context_) {
        return 0;
    }
    // The write refreshes every control of the context; the screen draws
    // them once, when the lock goes.
    const bool locked = gui::framework::screenOfWindow(ownerWindow_) != nullptr;
    // The answer is taken once, before the write, so the release below matches the lock even if
    // the write changes what the window belongs to.
    if (locked) {
        gui::framework::toggleScreenDrawing(ownerWindow_, true);
    }
    // Runs when the function is left, after setValueChecked has returned or thrown, so drawing
    // stays off during the whole write.
    const platform::ScopeExit unlock([&] {
        if (locked) {
            gui::framework::toggleScreenDrawing(ownerWindow_, false);
        }
    });
    return context_->setValueChecked(key_, picked, true) ? 0 : 1;
}

void PickOneCoordinator::applyTyped(const HostItem* item)
{
    if (!item) {
        return;
    }
    // Either flag locks the item as a whole; the flags of the single choices are kept apart in
    // CachedChoice.
    const bool locked = item->grayed != 0 || item->readOnly != 0;
    const bool lockChanged = locked != locked_;
    locked_ = locked;
    if (!adapter_ || !gui::framework::hasType(*item, L"pickone")) {
        return;
    }
    // Copied before the adapter runs: what it calls may reach the context,
    // which can drop the record.
    std::vector<CachedChoice> fresh;
    for (const gui::framework::HostChoice* choice : gui::framework::choicesOf(*item)) {
        fresh.push_back({gui::framework::copyHostText(choice->name), choice->constrained != 0 || choice->locked != 0});
    }
    const std::wstring value = gui::framework::copyHostText(item->value);
    // The comparison covers number, order, names and flags: the same names with one choice newly
    // constrained count as different and cause a refill.
    if (fresh != choices_ || lockChanged) {
        choices_ = std::move(fresh);
        adapter_->clearChoices();
        for (const CachedChoice& choice : choices_) {
            adapter_->addChoiceByKey(choice.name, choice.unavailable);
        }
    }
    // Comes after any refill, so that the value is selected among the new choices. It also runs
    // when the choices are unchanged, which is how a mere change of value reaches the control.
    adapter_->selectValue(value);
}

void PickOneCoordinator::restoreControl()
{
    if (adapter_) {
        adapter_->selectValue(valueText_);
    }
}

void PickOneCoordinator::attachAdapter(const std::shared_ptr<gui::controls::ValueAdapter>& adapter)
{
    if (!adapter_) {
        adapter_ = adapter;
    }
}

std::shared_ptr<PickOneCoordinator> createPickOneCoordinator(const std::wstring& key,
                                                             const std::shared_ptr<gui::framework::ScreenContext>& context,
                                                             HWND ownerWindow)
{
    auto coordinator = gui::controls::makeSharedOrThrow(new PickOneCoordinator(key, context, ownerWindow));
    coordinator->setLocked(false);
    return coordinator;
}

}  // namespace gui::layout
