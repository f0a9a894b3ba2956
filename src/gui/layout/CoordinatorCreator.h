#pragma once
// What a role registration of a layout type hands to a "call::entry.role"
// value: the operation of one coordinator class (browse for a file, choose a
// folder, ...). The creator makes nothing itself: it finds, below the
// entry's built component, the coordinator of that class name that the
// entry's build attached, and answers a command that calls the operation on
// it. The command holds the coordinator weakly, so it calls nothing (and
// fails) once the feature that keeps the coordinator is gone.

#include "gui/controls/Component.h"
#include "gui/framework/Coordinator.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/DiFunction.h"
#include "gui/layout/LayoutFailure.h"

#include <memory>
#include <string>

namespace gui::layout {

// T is the coordinator's class (or a base of it that declares the member);
// what the member answers is ignored.
template <class T, class R = void>
class CoordinatorCreator : public CoordinatorCreatorBase {
public:
    using Member = R (T::*)();

    CoordinatorCreator(Member member, std::wstring coordinatorClass)
        : member_(member), coordinatorClass_(std::move(coordinatorClass))
    {
    }

    // target: a built feature's result, a component. Empty for no target, no
    // coordinator of the class below it, or a command that could not be
    // made; only a failed allocation passes.
    [[nodiscard]] std::shared_ptr<gui::framework::CommandBindingBase>
    invoke(const std::shared_ptr<void>& target) override
    {
        std::shared_ptr<gui::framework::CommandBindingBase> command;
        runLayoutOperation([&] {
            // Kept for the call: the target may be the last owner of the
            // coordinator's component.
            const std::shared_ptr<gui::controls::Component> component =
                std::static_pointer_cast<gui::controls::Component>(target);
            if (!component || !member_) {
                return;
            }
            const std::shared_ptr<T> coordinator =
                std::dynamic_pointer_cast<T>(component->findCoordinator(coordinatorClass_, L""));
            if (coordinator) {
                command = makeCommandBinding(coordinator, makeFunctionCallback(member_));
            }
        });
        return command;
    }

    [[nodiscard]] const std::wstring& coordinatorClass() const noexcept { return coordinatorClass_; }

private:
    Member member_;
    std::wstring coordinatorClass_;
};

}  // namespace gui::layout
