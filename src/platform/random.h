// The seeded random source: a run with the same seed is repeatable bit for bit.
#pragma once

#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }  // [0, 1)
    float range(float min, float max) { return min + (max - min) * value(); }
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace rt
