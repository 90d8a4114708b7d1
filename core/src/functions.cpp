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

Extended TenTo(Machine& m, double x) { return MathPow(m, 10.0, x); }
Extended TwoTo(Machine& m, double x) { return MathPow(m, 2.0, x); }

// The inverse functions take X as a plain number and turn their result from
// radians into the angle unit.
Extended Asin(Machine& m, double x) { return MathAsin(m, x) * Extended(m.state.AngleFactor); }
Extended Acos(Machine& m, double x) { return MathAcos(m, x) * Extended(m.state.AngleFactor); }
Extended Atan(Machine& m, double x) { return MathAtan(m, x) * Extended(m.state.AngleFactor); }

// The direct functions take the angle in radians: the angle divided by the
// factor, the quotient rounded before the function sees it.
double Radians(const Machine& m, double angle) { return static_cast<double>(Divide(angle, m.state.AngleFactor)); }
Extended Sin(Machine& m, double x) { return MathSin(m, Radians(m, x)); }
Extended Cos(Machine& m, double x) { return MathCos(m, Radians(m, x)); }
Extended Tan(Machine& m, double x) { return MathTan(m, Radians(m, x)); }

// LastX <- X; X <- the function of X; then the close.
void Apply(Machine& m, Extended (*function)(Machine&, double)) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, function(m, s.X));
    CloseFunction(m);
}

}  // namespace

double AngleFactorFor(const AngleSwitchPosition& angle, double pi) {
    return angle.Position() != 0 ? static_cast<double>(Extended(180) / pi) : 1.0;
}

void DecimalLogarithm(Machine& m) { Apply(m, MathLog10); }
void PowerOfTen(Machine& m) { Apply(m, TenTo); }
void PowerOfTwo(Machine& m) { Apply(m, TwoTo); }
void Exponential(Machine& m) { Apply(m, MathExp); }
void ArcSine(Machine& m) { Apply(m, Asin); }
void ArcCosine(Machine& m) { Apply(m, Acos); }
void ArcTangent(Machine& m) { Apply(m, Atan); }
void Sine(Machine& m) { Apply(m, Sin); }
void Cosine(Machine& m) { Apply(m, Cos); }
void Tangent(Machine& m) { Apply(m, Tan); }

void BinaryLogarithm(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    const double ln = static_cast<double>(MathLn(m, s.X));
    Store(m, s.X, Extended(ln) / ext::Ln(2));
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
    if (-s.Y == s.X) {
        RefuseOperation(m);
        return;
    }
    SaveXAndDrop(s);
    const Extended a = s.X, b = s.LastX;
    Store(m, s.X, Divide(a * b, a + b));
    FinishEntry(m);
}

void CancelF(Machine& m) { RefreshDisplay(m); }

}  // namespace zv71
