// Short random ids for new names. Uniqueness is the caller's concern: an id
// is only unlikely to repeat.

#include "storage/RandomIdGenerator.h"

#include <ctime>

namespace storage {

namespace {

// Wraps around on purpose: only the low 32 bits of the product are wanted.
std::uint32_t clockSeed()
{
    return static_cast<std::uint32_t>(std::time(nullptr)) * static_cast<std::uint32_t>(std::clock());
}

}  // namespace

const std::wstring& makeRandomId(RandomIdHolder& holder, std::wstring& out)
{
    try {
        if (!holder) {
            holder = std::make_shared<RandomIdGenerator>(clockSeed());
        }
        out = toBase36(holder->next());
    } catch (...) {
        // Without a generator the clock itself gives a (much weaker) id.
        out = toBase36(clockSeed() % RandomIdGenerator::kIdCount);
    }
    return out;
}

}  // namespace storage
