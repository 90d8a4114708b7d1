// The circuit keys: the registers R, L, C, f, their markers, the solver and
// the conversion between frequency and angular frequency.

#include "circuit.h"

#include "fpu.h"
#include "math_errors.h"
#include "math_functions.h"
#include "stack.h"

namespace zv71 {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// 1/π to 64 bits
Extended InversePi() {
    static const Extended inverse = Extended(1) / kPiValue;
    return inverse;
}

struct Circuit {
    Extended R, L, C, f;
};

// The value handed to the square root or the square is rounded to double first.
Extended Square(Machine& m, Extended t) { return MathPow(m, RoundIntermediate(t), 2.0); }
Extended Root(Machine& m, Extended t) { return MathSqrt(m, RoundIntermediate(t)); }

struct Formula {
    int key;   // the parameter bit of the key
    int pair;  // ParamPair
    Extended (*evaluate)(Machine&, const Circuit&);
};

// Each in the order of its operations: that order fixes the last bit.
const Formula kFormulas[] = {
    {bitR, bitC | bitF, [](Machine&, const Circuit& p) { return Divide(1, kTwoPi * p.C * p.f); }},
    {bitR, bitL | bitF, [](Machine&, const Circuit& p) { return kTwoPi * p.L * p.f; }},
    {bitR, bitL | bitC, [](Machine& m, const Circuit& p) { return Root(m, Divide(p.L, p.C)); }},
    {bitL, bitC | bitF, [](Machine& m, const Circuit& p) { return Divide(1, Square(m, kTwoPi * p.f) * p.C); }},
    {bitL, bitR | bitF, [](Machine&, const Circuit& p) { return Divide(p.R, kTwoPi * p.f); }},
    {bitL, bitR | bitC, [](Machine&, const Circuit& p) { return p.R * p.R * p.C; }},
    {bitC, bitL | bitF, [](Machine& m, const Circuit& p) { return Divide(1, Square(m, kTwoPi * p.f) * p.L); }},
    {bitC, bitR | bitF, [](Machine&, const Circuit& p) { return Divide(1, kTwoPi * p.R * p.f); }},
    {bitC, bitR | bitL, [](Machine&, const Circuit& p) { return Divide(p.L, p.R * p.R); }},
    {bitF, bitL | bitC, [](Machine& m, const Circuit& p) { return Divide(1, Root(m, p.L * p.C) * kTwoPi); }},
    {bitF, bitR | bitC, [](Machine&, const Circuit& p) { return Divide(1, kTwoPi * p.R * p.C); }},
    {bitF, bitR | bitL, [](Machine&, const Circuit& p) { return Divide(p.R, kTwoPi * p.L); }},
};

const Formula* FindFormula(int key, int pair) {
    for (const Formula& f : kFormulas)
        if (f.key == key && f.pair == pair) return &f;
    return nullptr;
}

void MarkParameter(Machine& m, int bit) {
    CalcState& s = m.state;
    if ((bit & s.NewestParam) == 0) {
        s.OlderParam = s.NewestParam;
        s.NewestParam = static_cast<std::uint8_t>(bit);
    }
    s.ParamPair = s.OlderParam | s.NewestParam;
    static constexpr struct {
        int bit;
        const char* starred;
        const char* bare;
    } kMarkers[] = {{bitR, "R*", "R"}, {bitL, "L*", "L"}, {bitC, "C*", "C"}, {bitF, "f*", "f"}};
    for (const auto& marker : kMarkers) {
        if (s.ParamPair & marker.bit) m.markers.SetMarkerText(marker.bit, marker.starred);
        else if (s.OlderParam != 0 && s.NewestParam != 0) m.markers.SetMarkerText(marker.bit, marker.bare);
    }
}

double& ParameterRegister(CalcState& s, ParamBit bit) {
    switch (bit) {
    case bitR: return s.ParamR;
    case bitL: return s.ParamL;
    case bitC: return s.ParamC;
    case bitF: break;
    }
    return s.ParamF;
}

}  // namespace

// Without a prefix the key stores just as after "П".
void StoreParameter(Machine& m, ParamBit bit) {
    ParameterRegister(m.state, bit) = m.state.X;
    MarkParameter(m, bit);
    FinishEntry(m);
}

void RecallParameter(Machine& m, ParamBit bit) {
    CalcState& s = m.state;
    LiftStack(s);
    s.X = ParameterRegister(s, bit);
    MarkParameter(m, bit);
    FinishEntry(m);
}

// The result is neither stored nor marked.
void SolveFor(Machine& m, ParamBit bit) {
    CalcState& s = m.state;
    const Formula* formula = FindFormula(bit, s.ParamPair);
    if (formula == nullptr) {
        // Nothing to compute; the entry still ends, an entry error with it.
        FinishEntry(m);
        return;
    }
    LiftStack(s);
    const Circuit p{s.ParamR, s.ParamL, s.ParamC, s.ParamF};
    Store(m, s.X, formula->evaluate(m, p));
    // A square root or square that failed leaves "Error", not a result.
    if (s.EntryState == esError) FinishAfterError(m);
    else FinishEntry(m);
}

void ToAngularFrequency(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, kTwoPi * Extended(s.X));
    FinishEntry(m);
}

void ToFrequency(Machine& m) {
    CalcState& s = m.state;
    s.LastX = s.X;
    Store(m, s.X, (Extended(s.X) * 0.5) * InversePi());
    FinishEntry(m);
}

}  // namespace zv71
