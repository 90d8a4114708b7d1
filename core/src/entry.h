#pragma once
// Number entry: what the digit, comma, sign, exponent and clear keys do
// without a prefix.

#include "zv71/machine.h"

namespace zv71 {

// A digit key's first step under every prefix: DigitTag, then AngleFactor
// from the switch as it stands.
void TagDigit(Machine& m, int digit);
template <int Digit>
bool TagDigit(Machine& m) {
    TagDigit(m, Digit);
    return true;
}

void DigitEntry(Machine& m);  // the digit in DigitTag
void CommaEntry(Machine& m);  // starts the fraction; outside integer entry nothing at all
void SignEntry(Machine& m);   // the exponent's sign while it is typed, else X's, ending the entry
void ClearEntry(Machine& m);  // X <- 0, esReplace

// "ВП" measures the exponent cut on every press: without a prefix after
// starting the exponent, under any other prefix before its branch.
void ExponentEntry(Machine& m);
void MeasureExponentCut(Machine& m);
template <void (*Branch)(Machine&)>
void AfterExponentCut(Machine& m) {
    MeasureExponentCut(m);
    Branch(m);
}

}  // namespace zv71
