#pragma once
// The host's objects of event 100 as it starts the plug-in for a plain print
// job: the callback block answering "stampsheetsupport" "on", the support
// level given and an empty "usersetting_repository" (the plug-in reads an
// empty answer as it reads none: the default store), and the host object
// naming the factory lists "factory_overlays" and "default_overlays". A
// caller may set further values before event 100. They must outlive the
// session they are handed to.

#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "host/HostSession.h"

#include <cstdint>
#include <string>

namespace standin {

struct PlainHost {
    HostCallbacks callbacks;
    HostObject hostObject;
    std::uint64_t ruleWord = 0;  // handed on to the plug-in's setting rules and never read through

    explicit PlainHost(const std::wstring& level)
    {
        callbacks.setValue(L"stampsheetsupport", L"on");
        callbacks.setValue(L"stampsheet_supportlevel", level);
        callbacks.setValue(L"usersetting_repository", L"");
        hostObject.setPrimaryListName(L"factory_overlays");
        hostObject.setFallbackListName(L"default_overlays");
    }

    // Event 100 on the session, with these objects.
    void initialize(HostSession& session) { session.initialize(&callbacks.block(), hostObject.object(), &ruleWord); }
};

}  // namespace standin
