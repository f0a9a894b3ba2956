#pragma once
// Window ids of the controls of one dialog screen: 1000 to 32767, ids given
// back reused last in, first out, and 0xFFFF for every request once the
// range is used up (such a control still works; 0xFFFF is never given back).

#include <cstdint>
#include <vector>

namespace gui::controls {

class ControlIdPool {
public:
    static constexpr std::uint16_t firstId = 1000;
    static constexpr std::uint16_t lastId = 32767;
    static constexpr std::uint16_t noId = 0xFFFF;

    [[nodiscard]] std::uint16_t allocate();
    // Ids outside the range, and noId, are ignored.
    void giveBack(std::uint16_t id);

    [[nodiscard]] std::uint16_t first() const noexcept { return first_; }
    [[nodiscard]] std::uint16_t last() const noexcept { return last_; }
    [[nodiscard]] std::uint16_t none() const noexcept { return none_; }

private:
    std::uint16_t first_ = firstId;
    std::uint16_t last_ = lastId;
    std::uint16_t none_ = noId;
    // 32 bits, so that handing out last does not wrap the counter round.
    std::uint32_t next_ = firstId;
    std::vector<std::uint16_t> freeIds_;
};

// The next id of the pool; 0xFFFF without one.
[[nodiscard]] std::uint16_t allocateControlId(ControlIdPool* pool);

}  // namespace gui::controls
