#pragma once
// The arithmetic and stack keys: their plain operations and, after "F",
// their second functions.

#include "zv71/machine.h"

namespace zv71 {

void Add(Machine& m);       // "+": Y + X
void Subtract(Machine& m);  // "—": Y − X
void Multiply(Machine& m);  // "×": Y × X
void Quotient(Machine& m);  // "÷": Y ÷ X
void Swap(Machine& m);      // "XY": X and Y exchanged
void Lift(Machine& m);      // "↑": X pushed, esReplace

void PushPi(Machine& m);       // F "+"
void SquareRoot(Machine& m);   // F "—"
void Square(Machine& m);       // F "×"
void Reciprocal(Machine& m);   // F "÷"
void Power(Machine& m);        // F "XY": Y to the power X
void RotateStack(Machine& m);  // F "↑"

// "÷" tests X for zero before the prefix is looked at: a zero X is refused
// under every prefix. Returns whether the key goes on.
bool AcceptDivisor(Machine& m);

}  // namespace zv71
