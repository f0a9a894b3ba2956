#include "gui/framework/ListenerRegistry.h"

#include "gui/framework/ScreenContext.h"

#include <vector>

namespace gui::framework {

void ListenerRegistry::add(ScreenContext* context)
{
    if (context) {
        contexts_.insert(context);
    }
}

void ListenerRegistry::remove(ScreenContext* context)
{
    contexts_.erase(context);
}

bool ListenerRegistry::contains(const ScreenContext* context) const
{
    return contexts_.count(const_cast<ScreenContext*>(context)) != 0;
}

void ListenerRegistry::broadcast(ScreenContext* sender, bool refresh)
{
    // A refresh runs coordinators, which may close screens and so destroy
    // contexts: walk a copy and skip those that have left meanwhile.
    const std::vector<ScreenContext*> reached(contexts_.begin(), contexts_.end());
    for (ScreenContext* context : reached) {
        if (context != sender && contexts_.count(context)) {
            context->onChanged(false, refresh);
        }
    }
}

void ListenerRegistry::markAll()
{
    for (ScreenContext* context : contexts_) {
        context->markStale();
    }
}

}  // namespace gui::framework
