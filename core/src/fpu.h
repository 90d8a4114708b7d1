#pragma once
// The floating-point unit as the calculator expects it: extended precision
// for every intermediate, faults on overflow, division by zero
// and invalid operations. Linux does not trap these, so they are checked here.

#include "extended.h"
#include "zv71/machine.h"

namespace zv71 {

// Rounds an extended result to double and stores it. A result that does not
// fit a double is not stored: the overflow is left pending and surfaces at the
// operation's next floating-point step (RaisePendingFault).
void Store(Machine& m, double& destination, Extended value);

// Rounds an intermediate to double for a step that takes a double. The next
// step is a floating-point one, so a value that does not fit faults at once.
double RoundIntermediate(Extended value);

// Throws the pending overflow, if any. Called where the next step with
// floating-point numbers begins (every display refresh, the exponent text).
void RaisePendingFault(Machine& m);

// a / b, raising division by zero or (0/0, non-finite operands) invalid at once.
Extended Divide(Extended a, Extended b);

// Raises invalid operation when an operand is not finite.
Extended CheckedOperand(Extended v);

}  // namespace zv71
