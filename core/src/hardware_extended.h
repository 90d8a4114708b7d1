#pragma once
// The x87's extended format as the processor gives it: long double on amd64
// and i386. The same operations under the names the software form has.

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zv71::ext {

inline long double Abs(long double x) { return fabsl(x); }
inline bool IsFinite(long double x) { return std::isfinite(x); }
inline long double Sqrt(long double x) { return std::sqrt(x); }
inline long double Ln(long double x) { return logl(x); }
inline long double Log10(long double x) { return log10l(x); }
inline long double Exp(long double x) { return expl(x); }
inline long double Sin(long double x) { return sinl(x); }
inline long double Cos(long double x) { return cosl(x); }
inline long double Tan(long double x) { return tanl(x); }
inline long double Asin(long double x) { return asinl(x); }
inline long double Acos(long double x) { return acosl(x); }
inline long double Atan(long double x) { return atanl(x); }

inline std::errc ReadDecimal(const std::string& text, long double& value) {
    const char* last = text.data() + text.size();
    const auto r = std::from_chars(text.data(), last, value);
    if (r.ptr != last) return std::errc::invalid_argument;
    return r.ec;
}

}  // namespace zv71::ext
