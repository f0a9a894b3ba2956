#pragma once
// The builder of one layout node. A registered create function makes the
// feature and runs its build, which reads the node's parameters and makes the
// node's components, coordinators and commands; the feature keeps every one
// of them for its own lifetime, which is as long as the node's DI::Deferred
// keeps the feature (until the module releases what resolving made).

#include "gui/layout/DiValue.h"
#include "gui/layout/LayoutFailure.h"

#include <deque>
#include <memory>
#include <string>

namespace gui::layout {

class Feature {
public:
    Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    // Releases the kept objects.
    virtual ~Feature() = default;

    // The object that stands for the built node (for most features the
    // container of its controls).
    [[nodiscard]] virtual std::shared_ptr<void> getResult() const = 0;
    // The second pass, run once every node of the module is built, so that a
    // feature can wire itself to its siblings.
    virtual void link(const std::shared_ptr<DI::Set::Hash>& params) = 0;
    virtual void build(const std::wstring& name, const std::shared_ptr<DI::Set::Hash>& params) = 0;

    // Keeps a non-empty object for the feature's life; answers it unchanged.
    template <class T>
    const std::shared_ptr<T>& keep(const std::shared_ptr<T>& object)
    {
        if (object) {
            kept_.push_back(object);
        }
        return object;
    }

private:
    std::deque<std::shared_ptr<void>> kept_;
};

// The base of every registered feature class: its result is set by the build.
class BasicFeature : public Feature {
public:
    [[nodiscard]] std::shared_ptr<void> getResult() const override { return result_; }

protected:
    void setResult(std::shared_ptr<void> result) noexcept { result_ = std::move(result); }

private:
    std::shared_ptr<void> result_;
};

// Runs the build of a feature just made and answers it: only std::bad_alloc
// passes; a build that fails half-way is swallowed and the feature is
// answered with what it made so far.
inline std::shared_ptr<Feature> buildFeature(std::shared_ptr<Feature> feature, const std::wstring& name,
                                             const std::shared_ptr<DI::Set::Hash>& params)
{
    // Kept partly built: what it made before the failure stays.
    runLayoutOperation([&] { feature->build(name, params); });
    return feature;
}

// The create function of a feature class, as the registry takes it
// (&createFeature<SomeFeature> is a FeatureCreateFunction): makes the feature
// and builds it (buildFeature).
template <class FeatureClass>
std::shared_ptr<Feature> createFeature(const std::wstring& name, const std::shared_ptr<DI::Set::Hash>& params)
{
    return buildFeature(std::make_shared<FeatureClass>(), name, params);
}

}  // namespace gui::layout
