#pragma once
// One layout item of a module: its name, its parameters and, once a layout
// type with a create function is attached, the Feature that builds it, made
// on first use and kept until releaseInstance.

#include "gui/layout/DiValue.h"

#include <memory>
#include <string>

namespace gui::layout {

class Feature;  // gui/layout/Feature.h

// Makes and builds the Feature of a node from its name and its parameters
// (empty when the node has none). Never answers empty: it throws instead.
using FeatureCreateFunction = std::shared_ptr<Feature> (*)(const std::wstring& name,
                                                           const std::shared_ptr<DI::Set::Hash>& params);

namespace DI {

class Deferred final : public Value {
public:
    explicit Deferred(std::wstring name) : name_(std::move(name)) {}
    // Name, type name, parameters (the same hash) and creator; not the
    // instance, which the copy makes for itself.
    Deferred(const Deferred& other);
    Deferred& operator=(const Deferred&) = delete;

    // The Feature's result, creating the Feature first when there is none;
    // empty without a creator or when the creation fails. A call made while
    // this very node's Feature is being created (a node that reaches itself
    // through its parameters, directly or round a cycle) answers empty
    // instead of starting the creation again, which would never end.
    [[nodiscard]] std::shared_ptr<void> getValue() override;
    // "#Undefined#" until a creator is attached, then the attached type name.
    [[nodiscard]] std::wstring typeName() const override { return typeName_; }

    [[nodiscard]] std::wstring getName() const { return name_; }

    // The first attachment stays.
    void attachCreator(const std::wstring& typeName, FeatureCreateFunction creator);
    [[nodiscard]] FeatureCreateFunction creator() const noexcept { return creator_; }

    void setDiMember(const std::wstring& key, std::shared_ptr<Value> value);
    [[nodiscard]] std::shared_ptr<Value> getDiMember(const std::wstring& key) const;
    [[nodiscard]] const std::shared_ptr<Set::Hash>& params() const noexcept { return params_; }

    // Creates the Feature when a creator is attached and there is none yet.
    void instantiate();
    // The Feature's second pass, with the parameters; nothing without one.
    void link();
    void releaseInstance() noexcept;
    [[nodiscard]] const std::shared_ptr<Feature>& instance() const noexcept { return instance_; }

private:
    // Creates the instance unless it exists or is being created (see getValue).
    void createInstance();

    std::wstring name_;
    std::wstring typeName_ = L"#Undefined#";
    std::shared_ptr<Set::Hash> params_;
    FeatureCreateFunction creator_ = nullptr;
    std::shared_ptr<Feature> instance_;
    bool creating_ = false;
};

}  // namespace DI

}  // namespace gui::layout
