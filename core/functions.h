#pragma once
// The second functions of the digit keys and of the bottom row's keys.

#include "machine.h"

namespace zv71 {

// Angle units in one radian for the switch as it stands: 180/π or 1.
double AngleFactorFor(const AngleSwitchPosition& angle, double pi);

void FunctionByDigit(Machine& m);     // F with a digit key: DigitTag picks it
void BinaryLogarithm(Machine& m);     // F ","
void NaturalLogarithm(Machine& m);    // F "/–/"
void ParallelResistance(Machine& m);  // F "ВП"
void CancelF(Machine& m);             // F "Cx"

}  // namespace zv71
