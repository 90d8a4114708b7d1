#pragma once
// The mathematical functions, with the error conditions of the calculator's
// run time: each reports a bad argument or result to MathErrorHook and then
// returns what the hook left in Result. Arguments are doubles; results are
// extended, for the caller to round when it stores them.

#include "extended.h"
#include "math_errors.h"
#include "zv71/machine.h"

namespace zv71 {

// A function's outcome before the hook: the value, or the error it reports.
struct MathOutcome {
    Extended value = 0;
    MathErrorKind kind = meNone;
};

MathOutcome PowerOutcome(double x, double y);

Extended MathSqrt(Machine& m, double x);
Extended MathLn(Machine& m, double x);
Extended MathLog10(Machine& m, double x);
Extended MathExp(Machine& m, double x);
Extended MathPow(Machine& m, double x, double y);
Extended MathAsin(Machine& m, double x);
Extended MathAcos(Machine& m, double x);
Extended MathAtan(Machine& m, double x);
Extended MathSin(Machine& m, double x);
Extended MathCos(Machine& m, double x);
Extended MathTan(Machine& m, double x);

}  // namespace zv71
