// The arithmetic and stack keys and their second functions.

#include "fpu.h"
#include "math_errors.h"
#include "math_functions.h"
#include "registers.h"
#include "stack.h"

namespace zv71 {
namespace {

// Closes √ and xʸ: X keeps what the function returned either way.
void CloseAfterMath(Machine& m) {
    // The math functions report failure through EntryState, so it is tested after the result is
    // stored and before FinishEntry closes the operation.
    if (m.state.EntryState == esError) FinishAfterError(m);
    else FinishEntry(m);
}

}  // namespace

void AddKey(Machine& m) {
    CalcState& s = m.state;
    if (s.PrefixMode == pfF) {
        LiftStack(s);
        s.X = kPiValue;
    } else {
        SaveXAndDrop(s);
        // LastX now holds the old X, and X the old Y. The sum is formed in long double and becomes
        // a double only in Store.
        Store(m, s.X, static_cast<long double>(s.X) + s.LastX);
    }
    FinishEntry(m);
}

void SubtractKey(Machine& m) {
    CalcState& s = m.state;
    if (s.PrefixMode == pfF) {
        s.LastX = s.X;
        Store(m, s.X, MathSqrt(m, s.X));
        CloseAfterMath(m);
        return;
    }
    SaveXAndDrop(s);
    // Y minus X: 9 ↑ 4 leaves 9 in X and 4 in LastX here, which gives 5.
    Store(m, s.X, static_cast<long double>(s.X) - s.LastX);
    FinishEntry(m);
}

void MultiplyKey(Machine& m) {
    CalcState& s = m.state;
    if (s.PrefixMode == pfF) {
        s.LastX = s.X;
        Store(m, s.X, static_cast<long double>(s.X) * s.X);
    } else {
        SaveXAndDrop(s);
        Store(m, s.X, static_cast<long double>(s.X) * s.LastX);
    }
    FinishEntry(m);
}

void DivideKey(Machine& m) {
    CalcState& s = m.state;
    // Tested before the prefix and before any change, so a zero X is refused for Y / X and 1 / X
    // alike.
    if (s.X == 0) {
        RefuseOperation(m);
        return;
    }
    if (s.PrefixMode == pfF) {
        s.LastX = s.X;
        Store(m, s.X, Divide(1.0L, s.X));
    } else {
        SaveXAndDrop(s);
        Store(m, s.X, Divide(s.X, s.LastX));
    }
    FinishEntry(m);
}

void SwapKey(Machine& m) {
    CalcState& s = m.state;
    if (s.PrefixMode == pfF) {
        SaveXAndDrop(s);
        // The old Y is the base and the old X the exponent: 2 ↑ 3 gives 8.
        Store(m, s.X, MathPow(m, s.X, s.LastX));
        CloseAfterMath(m);
        return;
    }
    s.LastX = s.X;
    s.X = s.Y;
    s.Y = s.LastX;
    FinishEntry(m);
}

void LiftKey(Machine& m) {
    CalcState& s = m.state;
    switch (s.PrefixMode) {
    case pfF:
        s.LastX = s.X;
        DropStack(s);
        // The copy in LastX closes the ring: X, Y, Z, T of 1, 2, 3, 4 become 2, 3, 4, 1.
        s.T = s.LastX;
        FinishEntry(m);
        break;
    case pfRecall: RecallRegister(m, s.Mem[memA]); break;
    case pfNone:
    case pfStore:
        LiftStack(s);
        // Lets the next digit overwrite the copy in X without a second lift: 5 ↑ 3 ends with 5 in
        // Y and 3 in X.
        s.EntryState = esReplace;
        RefreshDisplay(m);
        break;
    }
}

}  // namespace zv71
