#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace quabon::levelgen {

// Smallest, largest and total of one figure over a group of levels.
struct Tally {
    int lo = INT_MAX;
    int hi = INT_MIN;
    long total = 0;
    int count = 0;

    void Add(int value) {
        lo = std::min(lo, value);
        hi = std::max(hi, value);
        total += value;
        ++count;
    }

    // Appends a problem unless the range is exactly [want_lo, want_hi].
    void ExpectRange(const std::string& what, int want_lo, int want_hi, std::vector<std::string>& problems) const {
        if (count == 0 || lo != want_lo || hi != want_hi) {
            problems.push_back(what + " range " + std::to_string(lo) + "-" + std::to_string(hi) + ", expected " +
                               std::to_string(want_lo) + "-" + std::to_string(want_hi));
        }
    }

    // Appends a problem unless the mean rounds to `tenths` / 10.
    void ExpectMean(const std::string& what, int tenths, std::vector<std::string>& problems) const {
        const long rounded = count == 0 ? -1 : std::lround(static_cast<double>(total) * 10.0 / count);
        if (rounded != tenths) {
            problems.push_back(what + " mean " + std::to_string(rounded / 10.0) + ", expected " +
                               std::to_string(tenths / 10.0));
        }
    }
};

inline void ExpectCount(const std::string& what, long got, long want, std::vector<std::string>& problems) {
    if (got != want) problems.push_back(what + " " + std::to_string(got) + ", expected " + std::to_string(want));
}

}  // namespace quabon::levelgen
