/*
 * Moves values between X and a register, closing both ways with FinishEntry.
 */
#include "registers.h"

#include "stack.h"

namespace zv71 {

void RecallRegister(Machine& m, double value) {
    LiftStack(m.state);
    m.state.X = value;
    FinishEntry(m);
}

void StoreRegister(Machine& m, double& reg) {
    reg = m.state.X;
    FinishEntry(m);
}

}  // namespace zv71
