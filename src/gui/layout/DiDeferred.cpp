/*
 * Builds a layout item's Feature on first demand and hands out its result. getValue and
 * instantiate both go through createInstance, which keeps one instance until releaseInstance drops
 * it. The creator and the parameters have to be in place before that, and link later passes the
 * parameters to the finished Feature.
 */
#include "gui/layout/DiDeferred.h"

#include "gui/layout/Feature.h"
#include "gui/layout/LayoutFailure.h"

namespace gui::layout::DI {

namespace {

// Holds the flag up for the creation and drops it again however it ends.
class CreationMark {
public:
    explicit CreationMark(bool& flag) noexcept : flag_(flag) { flag_ = true; }
    ~CreationMark() { flag_ = false; }
    CreationMark(const CreationMark&) = delete;
    CreationMark& operator=(const CreationMark&) = delete;

private:
    bool& flag_;
};

}  // namespace

// The copy shares the parameter hash, so a member set through one shows in the other, unless no
// hash existed yet when copying.
Deferred::Deferred(const Deferred& other)
    : Value(other), name_(other.name_), typeName_(other.typeName_), params_(other.params_), creator_(other.creator_)
{
}

void Deferred::createInstance()
{
    if (instance_ || creating_ || creator_ == nullptr) {
        return;
    }
    // Raised before the creator runs, so a nested call returns at the check above. It is lowered
    // even when the creator throws, which lets a later call try again.
    const CreationMark mark(creating_);
    instance_ = creator_(name_, params_);
}

std::shared_ptr<void> Deferred::getValue()
{
    std::shared_ptr<void> result;
    runLayoutOperation([&] {
        createInstance();
        if (instance_) {
            result = instance_->getResult();
        }
    });
    return result;
}

void Deferred::attachCreator(const std::wstring& typeName, FeatureCreateFunction creator)
{
    runLayoutOperation([&] {
        // Name and creator change together, so a null creator leaves the type name undefined.
        if (creator_ == nullptr && creator != nullptr) {
            typeName_ = typeName;
            creator_ = creator;
        }
    });
}

void Deferred::setDiMember(const std::wstring& key, std::shared_ptr<Value> value)
{
    runLayoutOperation([&] {
        if (!params_) {
            params_ = std::make_shared<Set::Hash>();
        }
        params_->set(std::move(value), key);
    });
}

std::shared_ptr<Value> Deferred::getDiMember(const std::wstring& key) const
{
    std::shared_ptr<Value> member;
    runLayoutOperation([&] {
        if (params_) {
            member = params_->get(key);
        }
    });
    return member;
}

void Deferred::instantiate()
{
    runLayoutOperation([&] { createInstance(); });
}

void Deferred::link()
{
    runLayoutOperation([&] {
        if (instance_) {
            instance_->link(params_);
        }
    });
}

void Deferred::releaseInstance() noexcept
{
    instance_.reset();
}

}  // namespace gui::layout::DI
