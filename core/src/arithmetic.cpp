// The arithmetic and stack keys and their second functions.

#include "arithmetic.h"

#include "fpu.h"
#include "math_errors.h"
#include "math_functions.h"
#include "stack.h"

namespace zv71 {
namespace {

// Closes √ and xʸ: X keeps what the function returned either way.
void CloseAfterMath(Machine& m) {
    if (m.state.EntryState == esError) FinishAfterError(m);
    else FinishEntry(m);
}

// Y op X into X: LastX <- X, the stack dropped.
void Combine(Machine& m, Extended (*operation)(Extended y, Extended x)) {
    CalcState& s = m.state;
    // The old X must reach LastX before the drop overwrites it. With Y = 7 and X = 2, the drop
    // leaves X = 7 and LastX = 2, so Subtract gives 5.
    SaveXAndDrop(s);
    Store(m, s.X, operation(s.X, s.LastX));
    FinishEntry(m);
}

}  // namespace

void Add(Machine& m) {
    Combine(m, [](Extended y, Extended x) { return y + x; });
}

void Subtract(Machine& m) {
    Combine(m, [](Extended y, Extended x) { return y - x; });
}

void Multiply(Machine& m) {
    Combine(m, [](Extended y, Extended x) { return y * x; });
}

void Quotient(Machine& m) { Combine(m, Divide); }

void Swap(Machine& m) {
    CalcState& s = m.state;
    // LastX doubles as the temporary: X = 3, Y = 5 end as X = 5, Y = 3, LastX = 3.
    s.LastX = s.X;
    s.X = s.Y;
    s.Y = s.LastX;
    FinishEntry(m);
}

void Lift(Machine& m) {
    LiftStack(m.state);
    // The next digit then replaces the copy in X; under esDone it would lift the stack again.
    m.state.EntryState = esReplace;
    RefreshDisplay(m);
}

void PushPi(Machine& m) {
    CalcState& s = m.state;
    LiftStack(s);
    s.X = kPiValue;
    FinishEntry(m);
}

void SquareRoot(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, MathSqrt(m, s.X));
    CloseAfterMath(m);
}

void Square(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    // Widening one factor first forms the product in Extended, before Store puts it into the
    // double X.
    Store(m, s.X, Extended(s.X) * s.X);
    FinishEntry(m);
}

void Reciprocal(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, Divide(1, s.X));
    FinishEntry(m);
}

void Power(Machine& m) {
    CalcState& s = m.state;
    SaveXAndDrop(s);
    Store(m, s.X, MathPow(m, s.X, s.LastX));
    CloseAfterMath(m);
}

void RotateStack(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    DropStack(s);
    // The drop has overwritten X, so T takes the old value from LastX: X, Y, Z, T of 1, 2, 3, 4
    // become 2, 3, 4, 1.
    s.T = s.LastX;
    FinishEntry(m);
}

bool AcceptDivisor(Machine& m) {
    // Negative zero equals 0 and is refused too; a NaN passes.
    if (m.state.X != 0) return true;
    RefuseOperation(m);
    return false;
}

}  // namespace zv71
