#pragma once
// The one set of doubles the text benchmarks share.

#include <vector>

namespace zv71::bench {

// 1 000 000 doubles from a fixed seed: the calculator's everyday values, every
// magnitude of the double range, and values at the rounding and form edges.
const std::vector<double>& BenchDoubles();

}  // namespace zv71::bench
