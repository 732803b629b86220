#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The latency at quantile `q` (0..1) of times sorted from the fastest; 0 when none was taken.
inline double Percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}
