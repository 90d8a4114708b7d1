// Number entry: the digit, comma, sign, exponent and clear keys without a
// prefix. While a number is typed X holds its value and the X line its text.

#include "entry.h"

#include <string>

#include "fpu.h"
#include "functions.h"
#include "math_functions.h"
#include "stack.h"
#include "zv71/number_text.h"
#include "zv71/utf8.h"

namespace zv71 {
namespace {

std::string LineX(const Machine& m) { return m.display.LineText(DisplayLine::LineX); }
void SetLineX(Machine& m, std::string_view text) { m.display.SetLineText(DisplayLine::LineX, text); }
void AppendLineX(Machine& m, std::string_view text) { m.display.AppendLineText(DisplayLine::LineX, text); }

// X with the exponent typed so far taken out (sign = -1) or put in (sign = +1).
void ScaleByExponent(Machine& m, double sign) {
    CalcState& s = m.state;
    const Extended power = MathPow(m, 10.0, sign * s.ExponentValue);
    Store(m, s.X, Extended(s.X) * power);
}

// The mantissa text and " E" stay; the exponent digits after them are rewritten.
void ShowExponent(Machine& m, std::string_view sign) {
    RaisePendingFault(m);
    const std::string line = LineX(m);
    std::string text(Utf8Prefix(line, static_cast<std::size_t>(m.state.ExponentCut)));
    text += sign;
    text += NumberText(m.state.ExponentValue, m.separator);
    SetLineX(m, text);
}

void ExponentDigit(Machine& m, int d) {
    CalcState& s = m.state;
    ScaleByExponent(m, -1);
    const Extended shifted = Extended(s.ExponentValue) * 10;
    Store(m, s.ExponentValue, s.ExponentNegative ? shifted - d : shifted + d);
    ScaleByExponent(m, +1);
    // After an exponent out of range the error word stays as it is.
    if (s.EntryState != esError) ShowExponent(m, "");
}

void ExponentSign(Machine& m) {
    CalcState& s = m.state;
    s.ExponentNegative = !s.ExponentNegative;
    ScaleByExponent(m, -1);
    s.ExponentValue = -s.ExponentValue;
    ScaleByExponent(m, +1);
    ShowExponent(m, s.ExponentValue == 0 && s.ExponentNegative ? "-" : "");
    RefreshDisplay(m);
}

// An exponent already open is folded into X: the mantissa shown is X as it
// stands, and a new exponent starts from zero.
void StartExponent(Machine& m) {
    CalcState& s = m.state;
    if (s.EntryState != esExponent && s.X == 0) s.X = 1;
    FinishEntry(m);
    s.EntryState = esExponent;
    AppendLineX(m, " E0");
}

}  // namespace

void TagDigit(Machine& m, int digit) {
    CalcState& s = m.state;
    s.DigitTag = digit;
    s.AngleFactor = AngleFactorFor(m.angle, s.PiValue);
}

void DigitEntry(Machine& m) {
    CalcState& s = m.state;
    const int d = s.DigitTag;
    switch (s.EntryState) {
    case esDone: LiftStack(s); [[fallthrough]];
    case esReplace:
        s.EntryState = esInteger;
        s.X = d;
        SetLineX(m, IntegerText(d));
        break;
    case esInteger:
        Store(m, s.X, Extended(s.X) * 10 + d);
        AppendLineX(m, IntegerText(d));
        break;
    case esFraction:
        Store(m, s.X, s.X + Extended(d) * s.FractionWeight);
        Store(m, s.FractionWeight, Extended(s.FractionWeight) * 0.1);
        AppendLineX(m, IntegerText(d));
        break;
    case esExponent: ExponentDigit(m, d); break;
    case esError: break;
    }
    RefreshDisplay(m);
}

void CommaEntry(Machine& m) {
    CalcState& s = m.state;
    if (s.EntryState != esInteger) return;
    s.EntryState = esFraction;
    s.FractionWeight = 0.1;
    AppendLineX(m, ".");
    RefreshDisplay(m);
}

void SignEntry(Machine& m) {
    CalcState& s = m.state;
    if (s.EntryState == esExponent) {
        ExponentSign(m);
    } else {
        s.X = -s.X;
        FinishEntry(m);
    }
}

void ExponentEntry(Machine& m) {
    StartExponent(m);
    MeasureExponentCut(m);
}

// The characters the exponent digits leave alone.
void MeasureExponentCut(Machine& m) { m.state.ExponentCut = static_cast<std::int32_t>(Utf8Length(LineX(m))) - 1; }

void ClearEntry(Machine& m) {
    CalcState& s = m.state;
    s.X = 0;
    s.EntryState = esReplace;
    s.FractionWeight = 1.0;
    RefreshDisplay(m);
}

}  // namespace zv71
