#pragma once
// The memory registers: the branches of the register keys after "П" and
// "ИП", and the two closing steps they end with.

#include <cstddef>

#include "zv71/machine.h"

namespace zv71 {

// Lifts the stack, X <- value, FinishEntry. LastX is left alone.
void RecallRegister(Machine& m, double value);
// register <- X, FinishEntry. The stack and LastX are left alone.
void StoreRegister(Machine& m, double& reg);

// The memory registers 0-9 and a-d (MemIndex) as key branches.
template <std::size_t Index>
void RecallMemory(Machine& m) {
    RecallRegister(m, m.state.Mem[Index]);
}
template <std::size_t Index>
void StoreMemory(Machine& m) {
    StoreRegister(m, m.state.Mem[Index]);
}

}  // namespace zv71
