/*
 * Answers the host interface's getters from member objects, with one bit per object that turns its
 * getter's answer to null.
 */
#include "DialogContextStandin.h"

namespace standin {

using namespace gui::framework;

// log_ is declared first and so constructed before the objects that are given it.
DialogContextStandin::DialogContextStandin()
    : valueTable_(log_), wordingTable_(log_), limits_(log_), pluginScreens_(log_, this)
{
}

void DialogContextStandin::withdraw(HostObject object) noexcept
{
    // The bit is the enum position: limits is 2, so it sets 1 << 2 = 4.
    withdrawn_ |= 1u << static_cast<int>(object);
}

HostValueTable* DialogContextStandin::values()
{
    return present(HostObject::valueTable) ? &valueTable_ : nullptr;
}

HostWordingTable* DialogContextStandin::wordings()
{
    return present(HostObject::wordingTable) ? &wordingTable_ : nullptr;
}

HostLimits* DialogContextStandin::limits()
{
    return present(HostObject::limits) ? &limits_ : nullptr;
}

const HostWindowOptions* DialogContextStandin::windowOptions()
{
    return present(HostObject::windowOptions) ? &windowOptions_ : nullptr;
}

HostPluginScreens* DialogContextStandin::pluginScreens()
{
    return present(HostObject::pluginScreens) ? &pluginScreens_ : nullptr;
}

}  // namespace standin
