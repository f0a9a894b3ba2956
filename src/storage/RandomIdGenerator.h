#pragma once
// The random source behind makeRandomId. The caller owns it through a
// RandomIdHolder; makeRandomId makes one, seeded from the clock, on first use.

#include "storage/TextUtils.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_int_distribution.hpp>

#include <cstdint>

namespace storage {

class RandomIdGenerator {
public:
    // Ids are drawn from 0 .. 36^6 - 1: six base-36 digits at most.
    static constexpr std::uint32_t kIdCount = 2176782336u;

    explicit RandomIdGenerator(std::uint32_t seed) : engine_(seed), distribution_(0, kIdCount - 1) {}

    [[nodiscard]] std::uint32_t next() { return distribution_(engine_); }

private:
    boost::random::mt19937 engine_;
    boost::random::uniform_int_distribution<std::uint32_t> distribution_;
};

}  // namespace storage
