#pragma once
// The mathematical functions, with the error conditions of the calculator's
// run time: each reports a bad argument or result to MathErrorHook and then
// returns what the hook left in Result. Arguments are doubles; results are
// extended, for the caller to round when it stores them.

#include "math_errors.h"
#include "zv71/machine.h"

namespace zv71 {

// A function's outcome before the hook: the value, or the error it reports.
struct MathOutcome {
    long double value = 0;
    MathErrorKind kind = meNone;
};

MathOutcome PowerOutcome(double x, double y);

long double MathSqrt(Machine& m, double x);
long double MathLn(Machine& m, double x);
long double MathLog10(Machine& m, double x);
long double MathExp(Machine& m, double x);
long double MathPow(Machine& m, double x, double y);
long double MathAsin(Machine& m, double x);
long double MathAcos(Machine& m, double x);
long double MathAtan(Machine& m, double x);
long double MathSin(Machine& m, double x);
long double MathCos(Machine& m, double x);
long double MathTan(Machine& m, double x);

}  // namespace zv71
