/*
 * Checks results and operands in software and turns bad ones into ProcessorFault. Store alone
 * defers its overflow, through overflowPending, until RaisePendingFault throws it.
 */
#include "fpu.h"

#include <cmath>

#include "zv71/faults.h"

namespace zv71 {

void Store(Machine& m, double& destination, long double value) {
    const double rounded = static_cast<double>(value);
    // A finite value such as 1e400 that rounds to infinity is an overflow; infinity or NaN already
    // in value is invalid.
    if (std::isinf(rounded) && std::isfinite(value)) {
        m.overflowPending = true;
        return;
    }
    if (!std::isfinite(value)) throw ProcessorFault(FaultKind::InvalidOperation);
    destination = rounded;
}

double RoundIntermediate(long double value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded) && std::isfinite(value)) throw ProcessorFault(FaultKind::Overflow);
    return rounded;
}

void RaisePendingFault(Machine& m) {
    if (!m.overflowPending) return;
    // Cleared before the throw, so one overflow is raised once.
    m.overflowPending = false;
    throw ProcessorFault(FaultKind::Overflow);
}

long double CheckedOperand(long double v) {
    if (!std::isfinite(v)) throw ProcessorFault(FaultKind::InvalidOperation);
    return v;
}

long double Divide(long double a, long double b) {
    CheckedOperand(a);
    CheckedOperand(b);
    // 0 / 0 is invalid, 5 / 0 is division by zero.
    if (b == 0) throw ProcessorFault(a == 0 ? FaultKind::InvalidOperation : FaultKind::DivisionByZero);
    return a / b;
}

}  // namespace zv71
