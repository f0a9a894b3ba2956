#include "host/InterimHostObjects.h"

namespace standin {

namespace {

// releaseValue gets the text alone, so the block it came from is kept here:
// the latest one made, which is the only one the command-line host has.
InterimCallbackBlock* releasingBlock = nullptr;

}  // namespace

InterimCallbackBlock::InterimCallbackBlock()
{
    block_.context = this;
    block_.getValue = &InterimCallbackBlock::getValue;
    block_.releaseValue = &InterimCallbackBlock::releaseValue;
    releasingBlock = this;
}

InterimCallbackBlock::~InterimCallbackBlock()
{
    if (releasingBlock == this) {
        releasingBlock = nullptr;
    }
}

const wchar_t* InterimCallbackBlock::getValue(void* context, const wchar_t* key)
{
    auto* self = static_cast<InterimCallbackBlock*>(context);
    if (!self || !key) {
        return nullptr;
    }
    const auto found = self->values_.find(key);
    return found == self->values_.end() ? nullptr : found->second.c_str();
}

void InterimCallbackBlock::releaseValue(const wchar_t*)
{
    if (releasingBlock) {
        ++releasingBlock->releases_;
    }
}

InterimHostObject::InterimHostObject()
{
    functions_.resolveText = [](plugin::HostObject*, const wchar_t* id, int) -> const wchar_t* { return id; };
    functions_.getPrimaryListName = [](plugin::HostObject*) -> const wchar_t* { return L"factory_overlays"; };
    functions_.getFallbackListName = [](plugin::HostObject*) -> const wchar_t* { return L"default_overlays"; };
    object_.object.functions = &functions_;
    object_.self = this;
}

}  // namespace standin
