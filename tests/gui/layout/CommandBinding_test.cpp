/*
 * Calls member functions through callbacks and through command bindings, and checks when the call
 * happens and what is answered. A callback is handed its target on every invoke, while a binding
 * remembers its owner weakly, takes hold of it for the length of one call and passes it to its
 * callback. Targets write to a log owned by the test, so the order of entries shows calls and
 * destruction in sequence. A missing or dead owner means false and no log entry.
 */
#include "gui/layout/CommandBinding.h"

#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using layouttest::RecordingCallback;
using Log = std::vector<std::wstring>;

namespace {

// Logs what is done to it under its name.
class Target {
public:
    // The log is held by reference and written to even by the destructor, so it must outlive the
    // target. The tests declare it first for that reason.
    Target(std::wstring name, Log& log) : name_(std::move(name)), log_(log) {}
    ~Target() { log_.push_back(name_ + L" destroyed"); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    void touch() { log_.push_back(name_ + L" touched"); }
    bool refuse()
    {
        log_.push_back(name_ + L" refused");
        return false;
    }
    // Lets go of the owner the test holds, then goes on using itself.
    void releaseHolder()
    {
        // This may drop the last reference the test holds. The next line still reads name_ and
        // log_, which is valid only while the caller holds another reference.
        holder->reset();
        log_.push_back(name_ + L" after release");
    }

    // Points at the test's own shared pointer and must be set before releaseHolder is called,
    // which does not check it.
    std::shared_ptr<Target>* holder = nullptr;

private:
    std::wstring name_;
    Log& log_;
};

// Target is not its first base, so a Widget pointer and its Target part
// have different addresses.
class Base {
public:
    virtual ~Base() = default;
    int padding = 0;
};
class Widget : public Base, public Target {
public:
    explicit Widget(Log& log) : Target(L"widget", log) {}
};

}  // namespace

TEST(FunctionCallback, CallsTheMemberAndAnswersTrueWhateverItAnswers)
{
    Log log;
    const auto target = std::make_shared<Target>(L"t", log);
    const auto touch = makeFunctionCallback(&Target::touch);
    const auto refuse = makeFunctionCallback(&Target::refuse);
    // The member takes no parameters; arguments set on the callback must neither stop the call nor
    // change it.
    touch->setArguments({1, true, std::wstring(L"ignored")});
    EXPECT_TRUE(touch->invoke(target));
    // The member returns false, but the callback reports only that the call was made.
    EXPECT_TRUE(refuse->invoke(target));
    EXPECT_FALSE(touch->invoke(nullptr));
    // A live target does not help when there is no member to call: the answer is false, as it is
    // for a null target.
    EXPECT_FALSE((FunctionCallback<Target, void>(nullptr).invoke(target)));
    EXPECT_EQ(log, (Log{L"t touched", L"t refused"}));
}

TEST(CommandBinding, CallsItsOwnerOnlyWhileTheOwnerLives)
{
    Log log;
    auto owner = std::make_shared<Target>(L"owner", log);
    const auto binding = bindCommandCallback(owner, &Target::touch);
    ASSERT_NE(binding, nullptr);
    EXPECT_TRUE(binding->execute());
    EXPECT_EQ(owner.use_count(), 1);  // the binding does not own it
    owner.reset();
    EXPECT_FALSE(binding->execute());
    EXPECT_EQ(log, (Log{L"owner touched", L"owner destroyed"}));

    const auto other = std::make_shared<Target>(L"other", log);
    // An owner without a callback fails just like a callback without an owner.
    EXPECT_FALSE(CommandBinding(nullptr, other).run());
}

TEST(CommandBinding, HandsTheOwnerToItsCallbackAndAnswersWhatTheCallbackAnswers)
{
    Log log;
    const auto owner = std::make_shared<Target>(L"owner", log);
    EXPECT_TRUE(makeCommandBinding(owner, std::make_shared<RecordingCallback>(L"yes", log))->execute());
    // Unlike a member's return value, the answer of a callback object is passed on, so this false
    // comes from the callback itself and "no()" is still logged.
    EXPECT_FALSE(makeCommandBinding(owner, std::make_shared<RecordingCallback>(L"no", log, false))->execute());
    EXPECT_FALSE(makeCommandBinding(std::shared_ptr<Target>(), std::make_shared<RecordingCallback>(L"x", log))->run());
    EXPECT_EQ(log, (Log{L"yes()", L"no()"}));
}

TEST(CommandBinding, KeepsTheOwnerAliveUntilTheMemberReturns)
{
    Log log;
    auto holder = std::make_shared<Target>(L"owner", log);
    holder->holder = &holder;
    const auto binding = bindCommandCallback(holder, &Target::releaseHolder);
    EXPECT_TRUE(binding->execute());
    EXPECT_EQ(holder, nullptr);
    // The order is the proof: the member finishes after the last outside reference is gone, and
    // the owner is destroyed only once the binding lets go.
    EXPECT_EQ(log, (Log{L"owner after release", L"owner destroyed"}));
}

TEST(CommandBinding, CallsAMemberOfABaseOnThatPartOfTheOwner)
{
    Log log;
    {
        const auto widget = std::make_shared<Widget>(log);
        // Guards the test itself. If both addresses were equal, a binding that skipped the
        // conversion from Widget to Target would pass unnoticed.
        ASSERT_NE(static_cast<void*>(widget.get()), static_cast<void*>(static_cast<Target*>(widget.get())));
        // The owner is a Widget but the member belongs to Target. The pointer has to be converted
        // before its type is forgotten; reading the Widget address as a Target would hit the wrong
        // part of the object.
        EXPECT_TRUE(bindCommandCallback(widget, &Target::touch)->execute());
    }
    EXPECT_EQ(log, (Log{L"widget touched", L"widget destroyed"}));
}
