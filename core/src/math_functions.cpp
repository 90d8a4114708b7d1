/*
 * Each function but MathAtan sorts its argument into a value or an error kind, and Report turns
 * that outcome into the return value. An error goes through MathErrorHook, which replaces the
 * outcome's zero with the function's first argument: MathLn(-2) shows the error word and returns
 * -2.
 */
#include "math_functions.h"

#include <cmath>

namespace zv71 {
namespace {

constexpr double kTrigLimit = 9007199254740992.0;  // 2^53: no bits left for the angle

long double Report(Machine& m, MathOutcome outcome, double arg1) {
    if (outcome.kind == meNone) return outcome.value;
    MathErrorInfo info{arg1, static_cast<double>(outcome.value)};
    MathErrorHook(m, info);
    return info.Result;
}

MathOutcome LogOutcome(double x, long double (*log)(long double)) {
    // Takes -0 too. A NaN fails all three tests and reaches log.
    if (x == 0) return {0, meSing};
    if (x < 0) return {0, meDomain};
    if (std::isinf(x)) return {0, meOverflow};
    return {log(x)};
}

MathOutcome TrigOutcome(double x, long double (*f)(long double)) {
    // Infinities count as total loss, while a NaN goes on to f.
    if (!(std::fabs(x) < kTrigLimit) && !std::isnan(x)) return {0, meTotalLoss};
    return {f(x)};
}

MathOutcome ArcOutcome(double x, long double (*f)(long double)) {
    if (std::fabs(x) > 1) return {0, meDomain};
    return {f(x)};
}

}  // namespace

long double MathSqrt(Machine& m, double x) {
    const MathOutcome outcome = x < 0 ? MathOutcome{0, meDomain} : MathOutcome{std::sqrt(static_cast<long double>(x))};
    return Report(m, outcome, x);
}

long double MathLn(Machine& m, double x) { return Report(m, LogOutcome(x, logl), x); }
long double MathLog10(Machine& m, double x) { return Report(m, LogOutcome(x, log10l), x); }

long double MathExp(Machine& m, double x) {
    MathOutcome outcome;
    // Just under the logarithm of the largest double, about 709.7827, so an accepted result still
    // fits when the caller rounds it. The lower bound lies just above the logarithm of the
    // smallest normal double, so denormal results are reported as underflow.
    if (x >= 709.7822265625) outcome.kind = meOverflow;
    else if (x <= -708.39599609375) outcome.kind = meUnderflow;
    else outcome.value = std::exp(static_cast<long double>(x));
    return Report(m, outcome, x);
}

long double MathPow(Machine& m, double x, double y) { return Report(m, PowerOutcome(x, y), x); }

long double MathAsin(Machine& m, double x) { return Report(m, ArcOutcome(x, asinl), x); }
long double MathAcos(Machine& m, double x) { return Report(m, ArcOutcome(x, acosl), x); }
long double MathAtan(Machine&, double x) { return std::atan(static_cast<long double>(x)); }

long double MathSin(Machine& m, double x) { return Report(m, TrigOutcome(x, sinl), x); }
long double MathCos(Machine& m, double x) { return Report(m, TrigOutcome(x, cosl), x); }
long double MathTan(Machine& m, double x) { return Report(m, TrigOutcome(x, tanl), x); }

}  // namespace zv71
