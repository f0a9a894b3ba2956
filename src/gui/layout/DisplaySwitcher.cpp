/*
 * Switching is driven by update, which compares the target setting's text with the remembered
 * value and acts only on a difference. Groups are registered through addMember and kept in a map
 * from value to group, where null means no group. The new value is stored before any control is
 * touched, so a nested update with the same text ends early.
 */
#include "gui/layout/DisplaySwitcher.h"

#include "gui/controls/Component.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"

namespace gui::layout {

DisplaySwitcher::DisplaySwitcher(std::wstring targetKey, std::shared_ptr<gui::framework::ScreenContext> context,
                                 HWND ownerWindow)
    : Coordinator(std::move(targetKey), std::move(context), ownerWindow, nullptr)
{
}

void DisplaySwitcher::addMember(const std::wstring& value, const std::shared_ptr<gui::controls::Component>& group)
{
    members_.emplace(value, group);
}

bool DisplaySwitcher::setCurrentValue(const std::wstring& text)
{
    if (currentValue_ && *currentValue_ == text) {
        return false;
    }
    currentValue_ = text;
    return true;
}

void DisplaySwitcher::withdrawAll()
{
    for (const auto& member : members_) {
        if (member.second) {
            member.second->deactivate();
        }
    }
}

void DisplaySwitcher::update()
{
    if (!context_) {
        return;
    }
    const gui::framework::HostItem* item = context_->getItem(key_);
    if (!item || item->hidden) {
        withdrawAll();
        currentValue_.reset();
        return;
    }
    if (!setCurrentValue(gui::framework::copyHostText(item->value))) {
        return;
    }
    // An exact match wins even when its group is null. Only an unlisted value tries "@otherwise",
    // and without that entry every group is withdrawn.
    auto selected = members_.find(*currentValue_);
    if (selected == members_.end()) {
        selected = members_.find(kOtherwise);
    }
    const std::shared_ptr<gui::controls::Component> shown =
        selected == members_.end() ? nullptr : selected->second;
    for (const auto& member : members_) {
        // Groups are compared by pointer, so a group registered under two values stays displayed
        // when the setting moves from one to the other.
        if (member.second && member.second != shown) {
            member.second->deactivate();
        }
    }
    if (shown) {
        shown->createWindowOnDemand();
    }
    if (tableMember_) {
        // This refresh can reach update again; the value is already stored, so that call returns
        // at the comparison.
        context_->onChanged(false, false);
    }
}

std::shared_ptr<DisplaySwitcher> createDisplaySwitcher(const std::wstring& targetKey,
                                                       const std::shared_ptr<gui::framework::ScreenContext>& context,
                                                       HWND ownerWindow)
{
    auto switcher = gui::controls::makeSharedOrThrow(new DisplaySwitcher(targetKey, context, ownerWindow));
    switcher->attachToContext();
    return switcher;
}

}  // namespace gui::layout
