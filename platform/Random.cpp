#include "platform/Random.h"

#include <random>

namespace vexa {

Random::Random() : Random(std::random_device{}()) {}

Random::Random(uint32_t seed)
{
    Seed(seed);
}

void Random::Seed(uint32_t seed)
{
    std::lock_guard lock(m_mutex);
    m_state = seed;
}

uint32_t Random::Step()
{
    // The classic 32-bit linear congruential step of C library rand();
    // bits 16..30 are the result.
    m_state = m_state * 214013u + 2531011u;
    return (m_state >> 16) & 0x7FFFu;
}

int32_t Random::Next()
{
    std::lock_guard lock(m_mutex);
    return static_cast<int32_t>(Step());
}

int32_t Random::NextInRange(int32_t low, int32_t high)
{
    if (high <= low)
        return low;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    std::lock_guard lock(m_mutex);
    // Enough 15-bit draws to cover the span, then rejection so every value
    // is equally likely.
    uint64_t range = 1;
    int draws = 0;
    while (range < span) {
        range <<= 15;
        ++draws;
    }
    uint64_t limit = range - range % span;
    for (;;) {
        uint64_t value = 0;
        for (int i = 0; i < draws; ++i)
            value = (value << 15) | Step();
        if (value < limit)
            return static_cast<int32_t>(low + static_cast<int64_t>(value % span));
    }
}

double Random::NextDouble()
{
    std::lock_guard lock(m_mutex);
    uint64_t value = (uint64_t{Step()} << 15) | Step();
    return static_cast<double>(value) / static_cast<double>(1u << 30);
}

Random& EngineRandom()
{
    static Random random;
    return random;
}

}  // namespace vexa
