#pragma once
// Callbacks that call one member operation of their target and let its
// answer count, and the commands made of them. Beside FunctionCallback
// (gui/layout/CommandBinding.h), which ignores what the member answers:
//   MemberCallback       calls a member without arguments and answers the
//                        member's own truth value (the OK button's command
//                        succeeds only when the screen's OK did);
//   MemberTextCallback   calls a member with the first argument of its list,
//                        which must be a text, and answers true (the balloon
//                        command opens the sub-screen its text names).
// Both answer false, calling nothing, without a member or a target.

#include "gui/layout/CommandBinding.h"

#include <memory>
#include <string>
#include <variant>

namespace gui::layout {

template <class T, class R>
class MemberCallback final : public gui::framework::Callback {
public:
    using Member = R (T::*)();

    explicit MemberCallback(Member member) noexcept : member_(member) {}

    // target must come from a std::shared_ptr<T>.
    bool invoke(const std::shared_ptr<void>& target) override
    {
        if (!member_ || !target) {
            return false;
        }
        const std::shared_ptr<void> alive = target;
        return static_cast<bool>((static_cast<T*>(alive.get())->*member_)());
    }

private:
    Member member_;
};

template <class T, class R>
class MemberTextCallback final : public gui::framework::Callback {
public:
    using Member = R (T::*)(const std::wstring&);

    explicit MemberTextCallback(Member member) noexcept : member_(member) {}

    // target must come from a std::shared_ptr<T>. Also false when the
    // argument list is empty or starts with something other than a text.
    bool invoke(const std::shared_ptr<void>& target) override
    {
        if (!member_ || !target || arguments_.empty()) {
            return false;
        }
        const auto* text = std::get_if<std::wstring>(&arguments_.front());
        if (!text) {
            return false;
        }
        // The member may change the list (an action chain hands arguments
        // on): it gets its own copy of the text.
        const std::wstring argument = *text;
        const std::shared_ptr<void> alive = target;
        (static_cast<T*>(alive.get())->*member_)(argument);
        return true;
    }

private:
    Member member_;
};

// Each maker answers its new object; a failed allocation passes as
// std::bad_alloc, any other failure in making it answers empty.

template <class T, class R>
[[nodiscard]] std::shared_ptr<gui::framework::Callback> makeMemberCallback(R (T::*member)())
{
    return gui::controls::createShared<MemberCallback<T, R>>(member);
}

template <class T, class R>
[[nodiscard]] std::shared_ptr<gui::framework::Callback> makeMemberTextCallback(R (T::*member)(const std::wstring&))
{
    return gui::controls::createShared<MemberTextCallback<T, R>>(member);
}

// A binding that calls the member on owner (held weakly) and succeeds as the
// member answers.
template <class Owner, class T, class R>
[[nodiscard]] std::shared_ptr<CommandBinding> makeMemberCommand(const std::shared_ptr<Owner>& owner, R (T::*member)())
{
    const std::shared_ptr<gui::framework::Callback> callback = makeMemberCallback(member);
    return callback ? makeCommandBinding(std::shared_ptr<T>(owner), callback) : nullptr;
}

// A binding that calls the member on owner (held weakly) with the text.
template <class Owner, class T, class R>
[[nodiscard]] std::shared_ptr<CommandBinding> makeTextCommand(const std::shared_ptr<Owner>& owner,
                                                              R (T::*member)(const std::wstring&),
                                                              const std::wstring& text)
{
    const std::shared_ptr<gui::framework::Callback> callback = makeMemberTextCallback(member);
    if (!callback) {
        return nullptr;
    }
    callback->addArgument(text);
    return makeCommandBinding(std::shared_ptr<T>(owner), callback);
}

}  // namespace gui::layout
