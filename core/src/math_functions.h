#pragma once
// The mathematical functions, with the error conditions of the calculator's
// run time: each reports a bad argument or result to MathErrorHook and then
// returns what the hook left in Result. Arguments are doubles; results are
// extended, for the caller to round when it stores them.

#include "extended.h"
#include "math_errors.h"
#include "zv71/machine.h"

namespace zv71 {

// What a condition decides: the value, or the kind of error it reports.
struct MathVerdict {
    Extended value = 0;
    MathErrorKind kind = meNone;
};

// A function's outcome before the hook: the value, or the record it hands to
// the hook when error.Kind is not meNone.
struct MathOutcome {
    Extended value = 0;
    MathErrorInfo error{};
};

// The outcomes alone, the hook left out; each Math function below reports
// its outcome's record to MathErrorHook.
MathOutcome SqrtOutcome(double x);
MathOutcome LnOutcome(double x);
MathOutcome Log10Outcome(double x);
MathOutcome ExpOutcome(double x);
MathOutcome PowerOutcome(double x, double y);
MathOutcome AsinOutcome(double x);
MathOutcome AcosOutcome(double x);
MathOutcome SinOutcome(double x);
MathOutcome CosOutcome(double x);
MathOutcome TanOutcome(double x);

// The outcome of a verdict of the function named, on these arguments.
MathOutcome Outcome(MathVerdict verdict, const char* functionName, double arg1, double arg2 = 0);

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
