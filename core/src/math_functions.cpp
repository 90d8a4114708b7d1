#include "math_functions.h"

#include <cmath>

namespace zv71 {
namespace {

constexpr double kTrigLimit = 9007199254740992.0;  // 2^53: no bits left for the angle

Extended Report(Machine& m, MathOutcome outcome, double arg1) {
    if (outcome.kind == meNone) return outcome.value;
    MathErrorInfo info{arg1, static_cast<double>(outcome.value)};
    MathErrorHook(m, info);
    return info.Result;
}

MathOutcome LogOutcome(double x, Extended (*log)(Extended)) {
    if (x == 0) return {0, meSing};
    if (x < 0) return {0, meDomain};
    if (std::isinf(x)) return {0, meOverflow};
    return {log(x)};
}

MathOutcome TrigOutcome(double x, Extended (*f)(Extended)) {
    if (!(std::fabs(x) < kTrigLimit) && !std::isnan(x)) return {0, meTotalLoss};
    return {f(x)};
}

MathOutcome ArcOutcome(double x, Extended (*f)(Extended)) {
    if (std::fabs(x) > 1) return {0, meDomain};
    return {f(x)};
}

}  // namespace

Extended MathSqrt(Machine& m, double x) {
    const MathOutcome outcome = x < 0 ? MathOutcome{0, meDomain} : MathOutcome{ext::Sqrt(x)};
    return Report(m, outcome, x);
}

Extended MathLn(Machine& m, double x) { return Report(m, LogOutcome(x, ext::Ln), x); }
Extended MathLog10(Machine& m, double x) { return Report(m, LogOutcome(x, ext::Log10), x); }

Extended MathExp(Machine& m, double x) {
    MathOutcome outcome;
    if (x >= 709.7822265625) outcome.kind = meOverflow;
    else if (x <= -708.39599609375) outcome.kind = meUnderflow;
    else outcome.value = ext::Exp(x);
    return Report(m, outcome, x);
}

Extended MathPow(Machine& m, double x, double y) { return Report(m, PowerOutcome(x, y), x); }

Extended MathAsin(Machine& m, double x) { return Report(m, ArcOutcome(x, ext::Asin), x); }
Extended MathAcos(Machine& m, double x) { return Report(m, ArcOutcome(x, ext::Acos), x); }
Extended MathAtan(Machine&, double x) { return ext::Atan(x); }

Extended MathSin(Machine& m, double x) { return Report(m, TrigOutcome(x, ext::Sin), x); }
Extended MathCos(Machine& m, double x) { return Report(m, TrigOutcome(x, ext::Cos), x); }
Extended MathTan(Machine& m, double x) { return Report(m, TrigOutcome(x, ext::Tan), x); }

}  // namespace zv71
