#pragma once
// The engine's own random source, so results never depend on, or disturb,
// the host's use of rand(). Seedable for repeatable tests; thread-safe.
#include <cstdint>
#include <mutex>

namespace vexa {

class Random {
public:
    static constexpr int32_t kMax = 32767;

    // Seeded from the operating system's random source.
    Random();
    explicit Random(uint32_t seed);

    void Seed(uint32_t seed);
    // 0..32767, as rand() gives.
    int32_t Next();
    // Uniform in [low, high] (both included); low when high < low.
    int32_t NextInRange(int32_t low, int32_t high);
    // Uniform in [0, 1).
    double NextDouble();

private:
    uint32_t Step();  // caller holds the lock

    std::mutex m_mutex;
    uint32_t m_state = 1;
};

// The engine-wide generator.
Random& EngineRandom();

}  // namespace vexa
