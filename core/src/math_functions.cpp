/*
 * The argument is judged before any mathematics runs: a verdict holds either a value or an error
 * kind, and Outcome turns it into a value or a filled error record without touching the machine.
 * The Math functions then pass the outcome through Report, which calls the hook only for an error.
 * MathAtan bypasses these steps and reports nothing.
 */
#include "math_functions.h"

#include <cmath>

namespace zv71 {
namespace {

constexpr double kTrigLimit = 9007199254740992.0;  // 2^53: no bits left for the angle

Extended Report(Machine& m, MathOutcome outcome) {
    if (outcome.error.Kind == meNone) return outcome.value;
    // The hook rewrites Result in this local copy of the record, and that is what the caller gets.
    MathErrorHook(m, outcome.error);
    return outcome.error.Result;
}

MathVerdict LogVerdict(double x, Extended (*log)(Extended)) {
    // -0.0 equals 0, so both zeros are singular. NaN fails all three tests and goes to log.
    if (x == 0) return {0, meSing};
    if (x < 0) return {0, meDomain};
    if (std::isinf(x)) return {0, meOverflow};
    return {log(x)};
}

MathVerdict TrigVerdict(double x, Extended (*f)(Extended)) {
    // Infinity and 2^53 itself count as total loss. NaN also fails the comparison, so the second
    // test lets it through to f.
    if (!(std::fabs(x) < kTrigLimit) && !std::isnan(x)) return {0, meTotalLoss};
    return {f(x)};
}

MathVerdict ArcVerdict(double x, Extended (*f)(Extended)) {
    if (std::fabs(x) > 1) return {0, meDomain};
    return {f(x)};
}

MathVerdict ExpVerdict(double x) {
    // Both limits are inclusive and tested first, so 710 reports overflow and Exp is not called.
    if (x >= 709.7822265625) return {0, meOverflow};
    if (x <= -708.39599609375) return {0, meUnderflow};
    return {ext::Exp(x)};
}

}  // namespace

MathOutcome Outcome(MathVerdict verdict, const char* functionName, double arg1, double arg2) {
    if (verdict.kind == meNone) return {verdict.value};
    // Result starts at 0, which Report returns if the hook leaves it alone.
    return {0, {verdict.kind, functionName, arg1, arg2, 0}};
}

MathOutcome SqrtOutcome(double x) {
    return Outcome(x < 0 ? MathVerdict{0, meDomain} : MathVerdict{ext::Sqrt(x)}, "sqrt", x);
}

MathOutcome LnOutcome(double x) { return Outcome(LogVerdict(x, ext::Ln), "log", x); }
MathOutcome Log10Outcome(double x) { return Outcome(LogVerdict(x, ext::Log10), "log10", x); }
MathOutcome ExpOutcome(double x) { return Outcome(ExpVerdict(x), "exp", x); }
MathOutcome AsinOutcome(double x) { return Outcome(ArcVerdict(x, ext::Asin), "asin", x); }
MathOutcome AcosOutcome(double x) { return Outcome(ArcVerdict(x, ext::Acos), "acos", x); }
MathOutcome SinOutcome(double x) { return Outcome(TrigVerdict(x, ext::Sin), "sin", x); }
MathOutcome CosOutcome(double x) { return Outcome(TrigVerdict(x, ext::Cos), "cos", x); }
MathOutcome TanOutcome(double x) { return Outcome(TrigVerdict(x, ext::Tan), "tan", x); }

Extended MathSqrt(Machine& m, double x) { return Report(m, SqrtOutcome(x)); }
Extended MathLn(Machine& m, double x) { return Report(m, LnOutcome(x)); }
Extended MathLog10(Machine& m, double x) { return Report(m, Log10Outcome(x)); }
Extended MathExp(Machine& m, double x) { return Report(m, ExpOutcome(x)); }
Extended MathPow(Machine& m, double x, double y) { return Report(m, PowerOutcome(x, y)); }
Extended MathAsin(Machine& m, double x) { return Report(m, AsinOutcome(x)); }
Extended MathAcos(Machine& m, double x) { return Report(m, AcosOutcome(x)); }
Extended MathAtan(Machine&, double x) { return ext::Atan(x); }
Extended MathSin(Machine& m, double x) { return Report(m, SinOutcome(x)); }
Extended MathCos(Machine& m, double x) { return Report(m, CosOutcome(x)); }
Extended MathTan(Machine& m, double x) { return Report(m, TanOutcome(x)); }

}  // namespace zv71
