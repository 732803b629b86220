#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace quabon::levelgen {

// Small seeded generator (splitmix64). The standard distributions differ between
// library versions, so every draw goes through here to keep output byte-stable.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n); n must be positive.
    int Below(int n) { return static_cast<int>((Next() >> 11) % static_cast<uint64_t>(n)); }

    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Below(static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    uint64_t state_;
};

// Seed of one level: independent of the order levels are built in.
inline uint64_t LevelSeed(uint64_t table_seed, int level_id, int salt = 0) {
    Rng mix(table_seed * 1000003ull + static_cast<uint64_t>(level_id) * 7919ull + static_cast<uint64_t>(salt));
    mix.Next();
    return mix.Next();
}

}  // namespace quabon::levelgen
