/*
 * Answers the plug-in's calls on the host object from the texts and names stored in it. The
 * constructor fills the function table and puts a back pointer beside the object, through which
 * the static entries find their instance. The pointers they return lead into the stored strings,
 * so they hold until that text or name is replaced.
 */
#include "host/HostObject.h"

namespace standin {

HostObject::HostObject()
{
    functions_.resolveText = &HostObject::resolveText;
    functions_.getPrimaryListName = &HostObject::primaryListName;
    functions_.getFallbackListName = &HostObject::fallbackListName;
    layout_.object.functions = &functions_;
    layout_.self = this;
}

HostObject& HostObject::of(plugin::HostObject* object)
{
    // The object is the first member of Layout, so both have the same address; this works just for
    // pointers obtained from object().
    return *reinterpret_cast<Layout*>(object)->self;
}

const wchar_t* HostObject::resolveText(plugin::HostObject* object, const wchar_t* id, int reserved)
{
    HostObject& host = of(object);
    if (reserved != 0 || !id) {
        ++host.contractBreaches_;
        return nullptr;
    }
    const auto found = host.texts_.find(id);
    return found == host.texts_.end() ? nullptr : found->second.c_str();
}

const wchar_t* HostObject::primaryListName(plugin::HostObject* object)
{
    HostObject& host = of(object);
    ++host.primaryListNameCalls_;
    return host.primaryListName_ ? host.primaryListName_->c_str() : nullptr;
}

const wchar_t* HostObject::fallbackListName(plugin::HostObject* object)
{
    HostObject& host = of(object);
    ++host.fallbackListNameCalls_;
    return host.fallbackListName_ ? host.fallbackListName_->c_str() : nullptr;
}

}  // namespace standin
