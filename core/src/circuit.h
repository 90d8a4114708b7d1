#pragma once
// The circuit keys: the registers R, L, C and f with the marks of the two
// quantities entered last, the solver, and the conversion between frequency
// and angular frequency.

#include "zv71/machine.h"

namespace zv71 {

// A quantity's key, by its parameter bit: alone or after "П" it stores X and
// marks the quantity, after "ИП" it recalls and marks, after "F" it solves
// for the quantity from the marked pair.
void StoreParameter(Machine& m, ParamBit bit);
void RecallParameter(Machine& m, ParamBit bit);
void SolveFor(Machine& m, ParamBit bit);

template <ParamBit Bit>
void StoreParameter(Machine& m) {
    StoreParameter(m, Bit);
}
template <ParamBit Bit>
void RecallParameter(Machine& m) {
    RecallParameter(m, Bit);
}
template <ParamBit Bit>
void SolveFor(Machine& m) {
    SolveFor(m, Bit);
}

void ToAngularFrequency(Machine& m);  // "→ ω": X × 2π
void ToFrequency(Machine& m);         // F "→ ω": X / 2π

}  // namespace zv71
