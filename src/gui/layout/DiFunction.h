#pragma once
// The function value of a "call::object.function" layout text: once the
// module has resolved it, it answers the command that the coordinator
// creator registered for the object's type and the function name makes for
// the object (gui/layout/FeatureRegistry.h).

#include "gui/layout/DiValue.h"

#include <memory>
#include <string>

namespace gui::framework {
class CommandBindingBase;
}

namespace gui::layout {

// What a "call::" value reaches through the feature registry: makes a
// command that acts on the target, the content of the object the value
// names. Answers empty when it cannot make one.
class CoordinatorCreatorBase {
public:
    CoordinatorCreatorBase() = default;
    CoordinatorCreatorBase(const CoordinatorCreatorBase&) = delete;
    CoordinatorCreatorBase& operator=(const CoordinatorCreatorBase&) = delete;
    virtual ~CoordinatorCreatorBase() = default;

    [[nodiscard]] virtual std::shared_ptr<gui::framework::CommandBindingBase>
    invoke(const std::shared_ptr<void>& target) = 0;
};

namespace DI {

class Function final : public Value {
public:
    Function(std::wstring objectName, std::wstring functionName)
        : objectName_(std::move(objectName)), functionName_(std::move(functionName))
    {
    }

    // The creator's command for the target, made anew on every call; empty
    // until both are set, and when making it fails.
    [[nodiscard]] std::shared_ptr<gui::framework::CommandBindingBase> makeCommand();
    // makeCommand's command.
    [[nodiscard]] std::shared_ptr<void> getValue() override;
    [[nodiscard]] std::wstring typeName() const override { return L"DI::Function"; }

    [[nodiscard]] std::wstring getName() const { return objectName_; }
    [[nodiscard]] const std::wstring& functionName() const noexcept { return functionName_; }

    [[nodiscard]] const std::shared_ptr<void>& target() const noexcept { return target_; }
    void setTarget(std::shared_ptr<void> target) noexcept { target_ = std::move(target); }
    [[nodiscard]] const std::shared_ptr<CoordinatorCreatorBase>& coordinatorCreator() const noexcept
    {
        return creator_;
    }
    void setCoordinatorCreator(std::shared_ptr<CoordinatorCreatorBase> creator) noexcept
    {
        creator_ = std::move(creator);
    }

private:
    std::wstring objectName_;
    std::wstring functionName_;
    std::shared_ptr<void> target_;
    std::shared_ptr<CoordinatorCreatorBase> creator_;
};

}  // namespace DI

}  // namespace gui::layout
