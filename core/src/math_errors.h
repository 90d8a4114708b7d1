#pragma once
// How failures end an operation: the math functions' error hook, and the two
// closing steps after a failed or refused operation.

#include <cstdint>

#include "zv71/machine.h"

namespace zv71 {

enum MathErrorKind : std::int32_t {
    meNone = 0,         // no error: the result stands
    meDomain = 1,       // "DOMAIN": argument outside the domain
    meSing = 2,         // "SING": at a singularity
    meOverflow = 3,     // "OVERFLOW": result too large
    meUnderflow = 4,    // "UNDERFLOW": result too small
    meTotalLoss = 5,    // "TLOSS": trigonometric argument too large
    mePartialLoss = 6,  // "PLOSS": never reported
};

// What a mathematical function hands to the hook; the hook may change Result.
struct MathErrorInfo {
    MathErrorKind Kind = meNone;
    const char* FunctionName = "";  // "sqrt", "log", "log10", "exp", "pow", "asin", ...
    double Arg1 = 0;                // the function's first (or only) argument
    double Arg2 = 0;                // the power's exponent; 0 for the others
    double Result = 0;              // the function's own default until the hook sets it
};

// Puts "Error" on the X line, marks esError and makes the function return its
// first argument, whatever the kind and the function.
void MathErrorHook(Machine& m, MathErrorInfo& info);

// Closes a failed operation: RefreshDisplay (the error word stays on the X
// line), then esDone. The entry scratch values are left alone.
void FinishAfterError(Machine& m);

// Refuses the operands: "ЕГГОГ" on the X line, LastX <- X, FinishAfterError.
void RefuseOperation(Machine& m);

}  // namespace zv71
