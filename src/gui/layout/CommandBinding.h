#pragma once
// The commands by which a button, a listener or a layout function calls an
// operation of an object (usually a coordinator or a component): a
// CommandBinding holds a Callback and the object the callback acts on, its
// owner.
//
// The owner is held weakly. Objects keep commands that call back into
// themselves (a balloon icon listens to its control's cursor messages
// through a command bound to the icon); a strong owner would make the object
// and its own listener keep each other alive for ever. Once the owner is
// gone the command calls nothing and fails, which also ends the chain it is
// part of.

#include "gui/controls/SharedCreation.h"
#include "gui/framework/Callback.h"
#include "gui/framework/CommandBindingBase.h"

#include <memory>

namespace gui::layout {

// Calls a member function of T that takes no argument; what the member
// answers is ignored, and so is the argument list.
template <class T, class R>
class FunctionCallback final : public gui::framework::Callback {
public:
    using Member = R (T::*)();

    explicit FunctionCallback(Member member) noexcept : member_(member) {}

    // target must come from a std::shared_ptr<T>. False without a member or
    // a target; otherwise true, whatever the member answered.
    bool invoke(const std::shared_ptr<void>& target) override
    {
        if (!member_ || !target) {
            return false;
        }
        // Keeps the target alive until the member returns, even when the
        // member lets go of the last other owner.
        const std::shared_ptr<void> alive = target;
        (static_cast<T*>(alive.get())->*member_)();
        return true;
    }

private:
    Member member_;
};

class CommandBinding : public gui::framework::CommandBindingBase {
public:
    // owner must be of the class the callback is made for.
    CommandBinding(std::shared_ptr<gui::framework::Callback> callback, std::weak_ptr<void> owner) noexcept
        : callback_(std::move(callback)), owner_(std::move(owner))
    {
    }

    // The callback on the owner; false when the owner is gone or there is
    // no callback.
    bool run() override;

    // What action lists hand their arguments to (gui/layout/ActionChain.h).
    [[nodiscard]] const std::shared_ptr<gui::framework::Callback>& callback() const noexcept { return callback_; }

private:
    std::shared_ptr<gui::framework::Callback> callback_;
    std::weak_ptr<void> owner_;
};

// Each maker answers its new object; a failed allocation passes as
// std::bad_alloc, any other failure in making it answers empty.

template <class T, class R>
[[nodiscard]] std::shared_ptr<gui::framework::Callback> makeFunctionCallback(R (T::*member)())
{
    return gui::controls::createShared<FunctionCallback<T, R>>(member);
}

// A binding that calls callback on owner, held weakly. The callback must act
// on Owner (its target is the owner as a pointer to Owner).
template <class Owner>
[[nodiscard]] std::shared_ptr<CommandBinding> makeCommandBinding(const std::shared_ptr<Owner>& owner,
                                                                 std::shared_ptr<gui::framework::Callback> callback)
{
    return gui::controls::createShared<CommandBinding>(std::move(callback), std::weak_ptr<void>(owner));
}

// A binding that calls the member on owner, held weakly. The owner is taken
// as the member's own class T first, so that the callback gets the pointer
// of that class even when T is a base of Owner.
template <class Owner, class T, class R>
[[nodiscard]] std::shared_ptr<CommandBinding> bindCommandCallback(const std::shared_ptr<Owner>& owner, R (T::*member)())
{
    return makeCommandBinding(std::shared_ptr<T>(owner), makeFunctionCallback(member));
}

}  // namespace gui::layout
