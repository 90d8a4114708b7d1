#pragma once
// The closing steps of every register key.

#include "machine.h"

namespace zv71 {

// Lifts the stack, X <- value, FinishEntry. LastX is left alone.
void RecallRegister(Machine& m, double value);
// register <- X, FinishEntry. The stack and LastX are left alone.
void StoreRegister(Machine& m, double& reg);

}  // namespace zv71
