/*
 * A bad value becomes a ProcessorFault at once, except that Store parks an overflow in
 * OverflowPending until RaisePendingFault throws it.
 */
#include "fpu.h"

#include <cmath>

#include "zv71/faults.h"

namespace zv71 {

void Store(Machine& m, double& destination, Extended value) {
    const double rounded = static_cast<double>(value);
    // 1e309 is finite in extended precision but infinite as a double, so it counts as overflow.
    if (std::isinf(rounded) && ext::IsFinite(value)) {
        m.state.OverflowPending = true;
        return;
    }
    if (!ext::IsFinite(value)) throw ProcessorFault(FaultKind::InvalidOperation);
    destination = rounded;
}

double RoundIntermediate(Extended value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded) && ext::IsFinite(value)) throw ProcessorFault(FaultKind::Overflow);
    return rounded;
}

void RaisePendingFault(Machine& m) {
    if (!m.state.OverflowPending) return;
    // Cleared before the throw, so one overflow faults only once.
    m.state.OverflowPending = false;
    throw ProcessorFault(FaultKind::Overflow);
}

Extended CheckedOperand(Extended v) {
    if (!ext::IsFinite(v)) throw ProcessorFault(FaultKind::InvalidOperation);
    return v;
}

Extended Divide(Extended a, Extended b) {
    // Checked before the zero test, so infinity / 0 is invalid, not a division by zero.
    CheckedOperand(a);
    CheckedOperand(b);
    if (b == 0) throw ProcessorFault(a == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    return a / b;
}

}  // namespace zv71
