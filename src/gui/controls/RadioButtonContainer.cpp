/*
 * Presents a set of named radio buttons as one control with a single value, the name of the
 * checked member. Two structures hold the same buttons: members_ keeps their order and remembered
 * state, while group_ receives the operations that go to all of them alike. Operations that need a
 * name, a state or an order walk members_ instead. The create function supplies group_ right after
 * construction, so addButton belongs after it.
 */
#include "gui/controls/RadioButtonContainer.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/GuiContainer.h"
#include "gui/controls/SharedCreation.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "gui/framework/Coordinator.h"

#include <algorithm>

namespace gui::controls {

using gui::framework::ControlRect;

namespace {

// Windows counts the controls from one with WS_GROUP up to the next such control as one group, in
// which an automatic radio button unchecks the others. Given to each member, the flag would make
// groups of one.
constexpr std::uint32_t kFirstMemberStyle = WS_GROUP | BS_AUTORADIOBUTTON;
constexpr std::uint32_t kMemberStyle = BS_AUTORADIOBUTTON;

// A member operation that fails ends the loop it is in, quietly.
template <typename Step>
void quietly(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

RadioButtonContainer::RadioButtonContainer(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                           const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                           std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, ControlIdPool::noId)
{
}

RadioButtonContainer::~RadioButtonContainer() = default;

std::vector<std::shared_ptr<TwoStateButtonComponent>> RadioButtonContainer::members() const
{
    // The caller gets its own list of shared owners, so changing that list leaves members_ as it
    // is.
    std::vector<std::shared_ptr<TwoStateButtonComponent>> buttons;
    for (const Member& member : members_) {
        buttons.push_back(member.button);
    }
    return buttons;
}

bool RadioButtonContainer::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (Component::onParentMessage(window, message, wParam, lParam, result)) {
        return true;
    }
    return group_ && group_->onParentMessage(window, message, wParam, lParam, result);
}

void RadioButtonContainer::realize()
{
    Component::realize();
    // A throw partway leaves the later members without this caption, yet realize still returns
    // normally.
    quietly([&] {
        for (const Member& member : members_) {
            member.button->setCaption(name_);
        }
    });
}

void RadioButtonContainer::moveBy(std::int32_t dx, std::int32_t dy)
{
    Component::moveBy(dx, dy);
    if (group_) {
        group_->moveBy(dx, dy);
    }
}

void RadioButtonContainer::createWindowOnDemand()
{
    Component::createWindowOnDemand();
    if (group_) {
        group_->createWindowOnDemand();
    }
}

void RadioButtonContainer::deactivate()
{
    Component::deactivate();
    if (group_) {
        group_->deactivate();
    }
}

void RadioButtonContainer::hide()
{
    Component::hide();
    if (group_) {
        group_->hide();
    }
}

void RadioButtonContainer::show()
{
    Component::show();
    // Done member by member because the remembered state lives in members_, which group_ does not
    // know. After disableValue(L"A"), a hide and a show bring A back disabled and the others in
    // their own states.
    quietly([&] {
        for (const Member& member : members_) {
            switch (member.state) {
            case Visibility::shownEnabled:
                member.button->show();
                break;
            case Visibility::shownDisabled:
                member.button->showDisabled(false);
                break;
            case Visibility::hidden:
                member.button->hide();
                break;
            }
        }
    });
}

void RadioButtonContainer::showDisabled(bool flag)
{
    Component::showDisabled(flag);
    if (group_) {
        // Member::state is not touched here, so a later show still finds what each value was
        // given.
        group_->showDisabled(flag);
    }
}

RECT RadioButtonContainer::getExtent()
{
    return group_ ? group_->getExtent() : RECT{0, 0, 0, 0};
}

std::wstring RadioButtonContainer::nameOfWindow(HWND window)
{
    std::wstring own = Component::nameOfWindow(window);
    if (!own.empty() || !group_) {
        return own;
    }
    const std::wstring member = group_->nameOfWindow(window);
    // An unknown window stays an empty name and gets no bare prefix; member "On" in group "Duplex"
    // gives "Duplex_On".
    return member.empty() ? member : name_ + L"_" + member;
}

void RadioButtonContainer::addMessageListener(MessagePredicate predicate,
                                              const std::shared_ptr<gui::framework::CommandInvoker>& command)
{
    if (group_) {
        group_->addMessageListener(predicate, command);
    }
}

void RadioButtonContainer::addButton(const std::wstring& memberName, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height)
{
    // Depends on the members added so far: if creating the first button fails, members_ stays
    // empty and the next button starts the group instead.
    const ControlRect rect(x, y, width, height, members_.empty() ? kFirstMemberStyle : kMemberStyle);
    std::shared_ptr<TwoStateButtonComponent> button =
        createTwoStateButtonComponent(memberName, rect, parentWindow_, coordinator_.lock(), idPool_, metadata_);
    if (!button) {
        return;
    }
    members_.push_back({button, Visibility::shownEnabled});
    if (group_) {
        group_->addChild(button);
    }
}

void RadioButtonContainer::selectValue(const std::wstring& value)
{
    quietly([&] {
        for (const Member& member : members_) {
            // A value that no member bears leaves the whole group unchecked, and getValue then
            // answers an empty string.
            if (member.button->getName() == value) {
                member.button->check();
            } else {
                member.button->uncheck();
            }
        }
    });
}

std::wstring RadioButtonContainer::getValue()
{
    std::wstring value;
    quietly([&] {
        for (const Member& member : members_) {
            if (member.button->isChecked()) {
                value = member.button->getName();
                // Leaves only the lambda; the name found is returned below.
                return;
            }
        }
    });
    return value;
}

void RadioButtonContainer::enableValue(const std::wstring& value)
{
    // The group's own state: it has no window to be shown with.
    if (visibility_ != Visibility::shownEnabled) {
        return;
    }
    quietly([&] {
        for (Member& member : members_) {
            if (member.button->getName() == value) {
                member.button->show();
                // Set after the show call, so a throw from it leaves the remembered state as it
                // was.
                member.state = Visibility::shownEnabled;
            }
        }
    });
}

void RadioButtonContainer::disableValue(const std::wstring& value)
{
    quietly([&] {
        for (Member& member : members_) {
            if (member.button->getName() == value) {
                member.button->showDisabled(false);
                member.state = Visibility::shownDisabled;
            }
        }
    });
}

void RadioButtonContainer::selectNext()
{
    // Without a coordinator the selection does not move at all, since nobody could be told of it.
    const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock();
    if (!coordinator) {
        return;
    }
    quietly([&] {
        std::vector<std::shared_ptr<TwoStateButtonComponent>> available;
        for (const Member& member : members_) {
            // Asks the button for its present state, not Member::state, so members hidden or
            // disabled along with the whole group are passed over too.
            if (member.button->isShownEnabled()) {
                available.push_back(member.button);
            }
        }
        if (available.empty()) {
            return;
        }
        // After the first checked one, or round to the first when that is
        // the last or none is checked.
        std::shared_ptr<TwoStateButtonComponent> next = available.front();
        // With A, B and C available and B checked, i = 1 picks C. With C checked, the loop ends
        // after i = 1 without a match and next stays A. With a single available member the loop
        // does not run.
        for (std::size_t i = 0; i + 1 < available.size(); ++i) {
            if (available[i]->isChecked()) {
                next = available[i + 1];
                break;
            }
        }
        // Every other member unchecked, the unavailable ones too: a disabled
        // member the list coordinator had selected would stay checked beside
        // the new one, and the group's value would still be the disabled one.
        for (const Member& member : members_) {
            if (member.button != next) {
                member.button->uncheck();
            }
        }
        // A toggle on a checked button would clear it; this matters when the only available member
        // is already the checked one.
        if (!next->isChecked()) {
            next->toggle();
        }
        // Comes last, so that a coordinator reading getValue finds the new selection. It is called
        // even when the selection stayed on the same member.
        coordinator->onAction();
    });
}

void RadioButtonContainer::setMemberLabel(const std::wstring& memberName, const std::wstring& text)
{
    quietly([&] {
        for (const Member& member : members_) {
            if (member.button->getName() == memberName) {
                member.button->setLabel(text);
            }
        }
    });
}

std::shared_ptr<RadioButtonContainer>
createRadioButtonContainer(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                           const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                           const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata)
{
    std::shared_ptr<RadioButtonContainer> container =
        createShared<RadioButtonContainer>(name, rect, parentWindow, coordinator, idPool, metadata);
    // An empty container means its constructor threw; there is nothing to attach a group to then.
    // Until this assignment group_ is null, which is why the methods above test it.
    if (container) {
        container->group_ = createGuiContainer(name, parentWindow);
    }
    return container;
}

}  // namespace gui::controls
