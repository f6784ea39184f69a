// The fastest and the slowest repetition, beside Google Benchmark's own mean
// and median: every benchmark here reports min/median/max.
#pragma once

#include <algorithm>
#include <vector>

namespace hh::bench {

inline double minOf(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
inline double maxOf(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

}  // namespace hh::bench
