#pragma once
// The screen contexts of one dialog (or of one dialog screen), through which
// a change in one context refreshes the others. It does not own them: a
// context removes itself before it is destroyed.

#include <set>

namespace gui::framework {

class ScreenContext;

class ListenerRegistry {
public:
    ListenerRegistry() = default;
    ListenerRegistry(const ListenerRegistry&) = delete;
    ListenerRegistry& operator=(const ListenerRegistry&) = delete;
    virtual ~ListenerRegistry() = default;

    // A null context is ignored; a context already there is kept once.
    virtual void add(ScreenContext* context);
    virtual void remove(ScreenContext* context);
    // Every registered context but sender changes without telling its own
    // peers (onChanged(false, refresh)). A context that leaves the registry
    // while this runs is not reached afterwards.
    virtual void broadcast(ScreenContext* sender, bool refresh);
    // Every registered context drops its cached items before its next read.
    virtual void markAll();

    [[nodiscard]] bool contains(const ScreenContext* context) const;
    [[nodiscard]] std::size_t size() const noexcept { return contexts_.size(); }

private:
    std::set<ScreenContext*> contexts_;
};

}  // namespace gui::framework
