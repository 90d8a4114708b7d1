/*
 * Computes second functions on X and, for the parallel resistance, on Y too. The functions of one
 * argument share a path: X is saved in LastX, the result goes into X, and CloseFunction shows it
 * or brings the argument back. FunctionByDigit needs DigitTag and AngleFactor set beforehand,
 * since AngleFactor starts at 0 and the sine, cosine and tangent divide by it.
 */
#include "functions.h"

#include <cmath>

#include "fpu.h"
#include "math_errors.h"
#include "math_functions.h"
#include "stack.h"

namespace zv71 {
namespace {

// After a function that may have reported an error: the argument comes back
// into X and "Error" stays, or the result is shown.
void CloseFunction(Machine& m) {
    CalcState& s = m.state;
    if (s.EntryState == esError) {
        s.X = s.LastX;
        FinishAfterError(m);
    } else {
        FinishEntry(m);
    }
}

// The angle unit into radians, the quotient rounded before the function sees it.
double ToRadians(const CalcState& s) { return static_cast<double>(Divide(s.X, s.AngleFactor)); }

// Inverse functions multiply radians by the angle unit, direct ones divide by it first: in
// degrees, 90 reaches MathSin as about 1.5708. Any tag outside 0 to 8 means the tangent.
long double Evaluate(Machine& m, int tag) {
    const CalcState& s = m.state;
    const double x = s.X;
    const long double angle = s.AngleFactor;
    switch (tag) {
    case 0: return MathLog10(m, x);
    case 1: return MathPow(m, 10.0, x);
    case 2: return MathPow(m, 2.0, x);
    case 3: return MathExp(m, x);
    case 4: return MathAsin(m, x) * angle;
    case 5: return MathAcos(m, x) * angle;
    case 6: return MathAtan(m, x) * angle;
    case 7: return MathSin(m, ToRadians(s));
    case 8: return MathCos(m, ToRadians(s));
    default: return MathTan(m, ToRadians(s));
    }
}

}  // namespace

double AngleFactorFor(const AngleSwitchPosition& angle, double pi) {
    return angle.Position() != 0 ? static_cast<double>(180.0L / pi) : 1.0;
}

void FunctionByDigit(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, Evaluate(m, s.DigitTag));
    CloseFunction(m);
}

void BinaryLogarithm(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    // The logarithm is rounded to double before the division: for 8, about 2.0794 / 0.6931 gives
    // 3.
    const double ln = static_cast<double>(MathLn(m, s.X));
    Store(m, s.X, ln / logl(2.0L));
    CloseFunction(m);
}

void NaturalLogarithm(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, MathLn(m, s.X));
    CloseFunction(m);
}

void ParallelResistance(Machine& m) {
    CalcState& s = m.state;
    // Opposite values, two zeros included, would make the sum below zero, so they are refused
    // while the stack is still whole. With 6 and 3 the result is 18 / 9 = 2.
    if (-s.Y == s.X) {
        RefuseOperation(m);
        return;
    }
    SaveXAndDrop(s);
    const long double a = s.X, b = s.LastX;
    Store(m, s.X, Divide(a * b, a + b));
    FinishEntry(m);
}

void CancelF(Machine& m) { RefreshDisplay(m); }

}  // namespace zv71
