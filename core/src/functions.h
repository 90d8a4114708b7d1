#pragma once
// The second functions of the digit keys and of the bottom row's keys: what
// they do after "F".

#include "zv71/machine.h"

namespace zv71 {

// Angle units in one radian for the switch as it stands: 180/π or 1.
double AngleFactorFor(const AngleSwitchPosition& angle, double pi);

void DecimalLogarithm(Machine& m);  // F "0"
void PowerOfTen(Machine& m);        // F "1"
void PowerOfTwo(Machine& m);        // F "2"
void Exponential(Machine& m);       // F "3"
void ArcSine(Machine& m);           // F "4", in the angle unit
void ArcCosine(Machine& m);         // F "5"
void ArcTangent(Machine& m);        // F "6"
void Sine(Machine& m);              // F "7", of an angle in the angle unit
void Cosine(Machine& m);            // F "8"
void Tangent(Machine& m);           // F "9"

void BinaryLogarithm(Machine& m);     // F ","
void NaturalLogarithm(Machine& m);    // F "/–/"
void ParallelResistance(Machine& m);  // F "ВП"
void CancelF(Machine& m);             // F "Cx"

}  // namespace zv71
