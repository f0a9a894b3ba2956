/*
 * Hands out window ids, preferring returned ones to new ones.
 */
#include "gui/controls/ControlIdPool.h"

namespace gui::controls {

std::uint16_t ControlIdPool::allocate()
{
    if (!freeIds_.empty()) {
        std::uint16_t id = freeIds_.back();
        freeIds_.pop_back();
        return id;
    }
    // Once 32767 is handed out next_ holds 32768, and requests get none_ until an id comes back.
    if (next_ > last_) {
        return none_;
    }
    return static_cast<std::uint16_t>(next_++);
}

void ControlIdPool::giveBack(std::uint16_t id)
{
    if (id >= firstId && id <= lastId && id >= first_ && id <= last_ && id != none_) {
        freeIds_.push_back(id);
    }
}

std::uint16_t allocateControlId(ControlIdPool* pool)
{
    return pool ? pool->allocate() : ControlIdPool::noId;
}

}  // namespace gui::controls
