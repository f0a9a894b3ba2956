/*
 * Decides when a balloon icon shows and gathers the reasons that a click explains. The two paths
 * are separate: update judges the current record on each call and keeps no result, while onAction
 * collects reasons afresh and passes them to composeBalloonMessage. Both read the host's linked
 * records through the context and copy the texts they need. The create functions attach the
 * coordinator before it has an icon, so the icon's users test for it first.
 */
#include "gui/layout/BalloonCoordinator.h"

#include "gui/controls/BalloonIconComponent.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/HostChoices.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"

namespace gui::layout {

using gui::framework::copyHostText;
using gui::framework::HostChoice;
using gui::framework::HostConstraint;
using gui::framework::HostItem;

BalloonCoordinator::BalloonCoordinator(std::wstring itemName, std::wstring valueName,
                                       std::shared_ptr<gui::framework::ScreenContext> context, HWND window,
                                       gui::framework::UiHost* uiHost,
                                       std::shared_ptr<storage::LocalStorage> localStorage,
                                       std::shared_ptr<gui::framework::CommandBindingBase> command, bool valueAware,
                                       std::wstring screenName)
    : Coordinator(std::move(itemName), std::move(context), window, uiHost), valueName_(std::move(valueName)),
      localStorage_(std::move(localStorage)), command_(std::move(command)), valueAware_(valueAware),
      screenName_(std::move(screenName))
{
}

void BalloonCoordinator::refreshTip()
{
    if (icon_) {
        icon_->setLabel(itemDisplayName(key_) + L" " + lookup(L"tip_balloon", 0));
    }
}

void BalloonCoordinator::onAction()
{
    // The list has to start empty on each click, because collectReasons leaves a filled one alone.
    std::vector<BalloonReason> reasons;
    collectReasons(reasons);
    composeBalloonMessage(reasons);
}

void BalloonCoordinator::update()
{
    if (!context_ || !icon_) {
        return;
    }
    const HostItem* record = context_->getItem(key_);
    // A setting that is unknown or hidden shows no balloon, even when it is also locked.
    if (!record || record->hidden != 0) {
        icon_->hideManual();
        return;
    }
    bool locked = record->grayed != 0 || record->readOnly != 0;
    // The choices matter only while the setting itself is free; a grayed or read-only item has
    // already decided the matter.
    if (!locked && valueAware_) {
        for (const HostChoice* choice : gui::framework::choicesOf(*record)) {
            // With a value name the other choices do not count: if valueName_ is "a" and only "b"
            // is locked, the icon stays hidden. Without one, the first restricted choice is
            // enough.
            if ((choice->constrained != 0 || choice->locked != 0) &&
                (valueName_.empty() || copyHostText(choice->name) == valueName_)) {
                locked = true;
                break;
            }
        }
    }
    if (locked) {
        icon_->showManual();
    } else {
        icon_->hideManual();
    }
}

void BalloonCoordinator::setIcon(const std::shared_ptr<gui::controls::BalloonIconComponent>& icon)
{
    if (icon) {
        icon_ = icon;
    }
}

void BalloonCoordinator::setLookupKey(const std::wstring& key)
{
    lookupKey_ = key;
}

void BalloonCoordinator::collectReasons(std::vector<BalloonReason>& reasons)
{
    if (!reasons.empty() || !context_) {
        return;
    }
    // The lookup key redirects only the reasons. The tooltip and update keep using key_, so the
    // icon can stand for one setting and explain another.
    const HostItem* record = context_->getItem(lookupKey_.empty() ? key_ : lookupKey_);
    if (!record) {
        return;
    }
    // Reasons of the item come first and end the search, so a message never mixes them with
    // reasons of single choices. itemLevel_ records which kind was found and keeps its earlier
    // value when there is none.
    collectItemReasons(reasons, *record);
    if (!reasons.empty()) {
        itemLevel_ = true;
        return;
    }
    if (gui::framework::hasType(*record, L"pickone")) {
        // The cast relies on the type test above: kindRecord is read as a list of choices only for
        // a "pickone" item.
        collectChoiceReasons(reasons, static_cast<const HostChoice*>(record->kindRecord));
        if (!reasons.empty()) {
            itemLevel_ = false;
        }
    }
}

void BalloonCoordinator::collectItemReasons(std::vector<BalloonReason>& reasons, const HostItem& record)
{
    BalloonReason reason;
    // The constraint is read only while the item is grayed. If it yields no conditions and the
    // item is not read-only, no reason is added, and collectReasons goes on to the choices.
    if (record.grayed != 0) {
        reason.groups = collectConditions(record.constraint);
    }
    reason.locked = record.readOnly != 0;
    if (!reason.groups.empty() || reason.locked) {
        reasons.push_back(std::move(reason));
    }
}

void BalloonCoordinator::collectChoiceReasons(std::vector<BalloonReason>& reasons, const HostChoice* first)
{
    for (const HostChoice* choice = first; choice; choice = choice->next) {
        BalloonReason reason;
        reason.subject = copyHostText(choice->name);
        // The subject is filled in before this test because it is also the name to compare. An
        // empty valueName_ lets every choice through.
        if (!valueName_.empty() && reason.subject != valueName_) {
            continue;
        }
        if (choice->constrained != 0) {
            reason.groups = collectConditions(choice->constraint);
        }
        reason.locked = choice->locked != 0;
        // A constrained choice without usable conditions gives no reason of its own unless it is
        // locked too. update looks at the flags alone, so it can show the icon for such a choice.
        if (!reason.groups.empty() || reason.locked) {
            reasons.push_back(std::move(reason));
        }
    }
}

// Turns the two-level list into groups, one for each alternative that still has something to say.
// With one inactive alternative, one holding a skipped and a normal condition, and one with
// skipped conditions only, the result is a single group of one condition.
std::vector<BalloonConditionGroup> BalloonCoordinator::collectConditions(const HostConstraint* first)
{
    std::vector<BalloonConditionGroup> groups;
    for (const HostConstraint* alternative = first; alternative; alternative = alternative->next) {
        if (alternative->active == 0) {
            continue;
        }
        BalloonConditionGroup group;
        for (const auto* condition = alternative->firstCondition; condition; condition = condition->next) {
            if (condition->skip == 0) {
                // Any operator other than "==" is stored as not equal; the operator's text itself
                // is not kept.
                group.push_back(BalloonCondition{copyHostText(condition->op) == L"==", copyHostText(condition->key),
                                                 copyHostText(condition->value)});
            }
        }
        if (!group.empty()) {
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

bool BalloonCoordinator::isOnOffItem(const std::wstring& key)
{
    const HostItem* record = context_ ? context_->getItem(key) : nullptr;
    // Without a context there is no record either, and the answer is false.
    if (!record || !gui::framework::hasType(*record, L"pickone") || record->choiceCount != 2) {
        return false;
    }
    const std::vector<const HostChoice*> choices = gui::framework::choicesOf(*record);
    // The record's count is not relied on for indexing: the list itself must hold two choices
    // before the loop reads entries 0 and 1.
    if (choices.size() < 2) {
        return false;
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const std::wstring name = copyHostText(choices[i]->name);
        // The order does not matter, and the comparison is exact, so "On" does not pass.
        if (name != L"on" && name != L"off") {
            return false;
        }
    }
    return true;
}

std::shared_ptr<BalloonCoordinator>
createBalloonCoordinator(const std::wstring& itemName, const std::shared_ptr<gui::framework::ScreenContext>& context,
                         HWND window, gui::framework::UiHost* uiHost,
                         const std::shared_ptr<storage::LocalStorage>& localStorage,
                         const std::shared_ptr<gui::framework::CommandBindingBase>& command, bool valueAware,
                         const std::wstring& screenName)
{
    const std::shared_ptr<BalloonCoordinator> coordinator = gui::controls::makeSharedOrThrow(
        new BalloonCoordinator(itemName, L"", context, window, uiHost, localStorage, command, valueAware, screenName));
    coordinator->attachToContext();
    return coordinator;
}

std::shared_ptr<BalloonCoordinator>
createBalloonCoordinatorForValue(const std::wstring& itemName, const std::wstring& valueName,
                                 const std::shared_ptr<gui::framework::ScreenContext>& context, HWND window,
                                 gui::framework::UiHost* uiHost,
                                 const std::shared_ptr<storage::LocalStorage>& localStorage,
                                 const std::shared_ptr<gui::framework::CommandBindingBase>& command,
                                 const std::wstring& screenName)
{
    // valueAware is fixed to true because update looks at choices only then; with false, a lock on
    // the named choice alone would never show the icon.
    const std::shared_ptr<BalloonCoordinator> coordinator = gui::controls::makeSharedOrThrow(new BalloonCoordinator(
        itemName, valueName, context, window, uiHost, localStorage, command, true, screenName));
    coordinator->attachToContext();
    return coordinator;
}

}  // namespace gui::layout
