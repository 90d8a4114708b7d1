#pragma once
// Stack moves and the closing steps every key operation shares.

#include "zv71/machine.h"

namespace zv71 {

void LiftStack(CalcState& s);     // T <- Z, Z <- Y, Y <- X
void DropStack(CalcState& s);     // X <- Y, Y <- Z, Z <- T
void SaveXAndDrop(CalcState& s);  // LastX <- X, then DropStack

// Rewrites the T, Z and Y lines, the X line too in esDone and esReplace, and
// clears the prefix.
void RefreshDisplay(Machine& m);
// esDone, RefreshDisplay, and the entry scratch values reset.
void FinishEntry(Machine& m);

// The prefix keys: the refresh drops a prefix still pending, so the later
// one wins. The entry and the typed text stay as they are.
template <PrefixMode Prefix>
void SetPrefix(Machine& m) {
    RefreshDisplay(m);
    m.state.PrefixMode = Prefix;
}

}  // namespace zv71
