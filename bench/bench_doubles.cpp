/*
 * Builds one reproducible list of a million doubles and hands it out by reference. Make draws a
 * kind for each value, calls the matching generator, then picks the sign. The generators share one
 * Random, so an added, dropped or reordered draw changes the values after it.
 */
#include "bench_doubles.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace zv71::bench {
namespace {

class Random {
public:
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // n must be above zero; the result runs from 0 to n - 1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }

private:
    std::uint64_t state_ = 71;
};

double Everyday(Random& r) {  // 12.5, 1/3, 220, 4.7E-8: typed numbers and their results
    const double a = 1 + r.Below(100000), b = 1 + r.Below(1000);
    switch (r.Below(4)) {
    case 0: return a / 10;
    case 1: return a / b;
    case 2: return a * std::pow(10.0, r.Below(24) - 12);
    default: return std::sqrt(a) * b;
    }
}

double AnyMagnitude(Random& r) {  // every finite bit pattern alike
    for (;;) {
        const double v = std::bit_cast<double>(r.Next());
        // An exponent field of all ones, about one draw in 2048, is infinity or NaN and is drawn
        // again.
        if (std::isfinite(v)) return std::fabs(v);
    }
}

// The exponent is uniform from -4 to 15, so each decade is equally likely.
double FixedForm(Random& r) { return std::pow(10.0, -4 + 19 * r.Unit()); }

double Edge(Random& r) {
    switch (r.Below(4)) {
    case 0: {  // a 16th digit of exactly 5
        // Fifteen digits, then the 5: draws of 0 and 20 give "1000000000000005e0".
        std::string text =
            std::to_string(100000000000000 + (r.Next() % 900000000000000)) + "5e" + std::to_string(r.Below(40) - 20);
        return std::strtod(text.c_str(), nullptr);
    }
    case 1: return std::nextafter(1e15, r.Below(2) ? 0.0 : 1e16);          // the fixed form's top
    case 2: return std::nextafter(0.0001, r.Below(2) ? 0.0 : 1.0);         // and its bottom
    default: return 999999999999999.9 * std::pow(10.0, r.Below(20) - 10);  // all nines, rounding up
    }
}

std::vector<double> Make() {
    Random r;
    std::vector<double> values;
    values.reserve(1'000'000);
    while (values.size() < 1'000'000) {
        const int kind = r.Below(20);
        // Shares of 40, 30, 15 and 15 percent.
        double v = kind < 8 ? Everyday(r) : kind < 14 ? AnyMagnitude(r) : kind < 17 ? FixedForm(r) : Edge(r);
        if (r.Below(4) == 0) v = -v;
        values.push_back(v);
    }
    return values;
}

}  // namespace

const std::vector<double>& BenchDoubles() {
    // Built on the first call, which bears the whole cost.
    static const std::vector<double> values = Make();
    return values;
}

}  // namespace zv71::bench
