/*
 * Shifts values through X, Y, Z and T and redraws the display lines from them. An operation
 * changes the state first, then closes with RefreshDisplay or FinishEntry, since the lines change
 * only there.
 */
#include "stack.h"

#include "fpu.h"
#include "zv71/number_text.h"

namespace zv71 {

void LiftStack(CalcState& s) {
    // Top level first: starting from Y would copy X into every level.
    s.T = s.Z;
    s.Z = s.Y;
    s.Y = s.X;
}

void DropStack(CalcState& s) {
    s.X = s.Y;
    s.Y = s.Z;
    // T keeps its value, so levels 3, 2, 1, 17 become 2, 1, 17, 17.
    s.Z = s.T;
}

void SaveXAndDrop(CalcState& s) {
    s.LastX = s.X;
    DropStack(s);
}

namespace {

void ShowStack(Machine& m, bool withX) {
    const CalcState& s = m.state;
    m.display.SetLineText(DisplayLine::LineT, NumberText(s.T, m.separator));
    m.display.SetLineText(DisplayLine::LineZ, NumberText(s.Z, m.separator));
    m.display.SetLineText(DisplayLine::LineY, NumberText(s.Y, m.separator));
    if (withX) m.display.SetLineText(DisplayLine::LineX, NumberText(s.X, m.separator));
}

}  // namespace

void RefreshDisplay(Machine& m) {
    RaisePendingFault(m);
    // While a number is typed or an error word shows, the X line is left alone.
    ShowStack(m, m.state.EntryState < esInteger);
    m.state.PrefixMode = pfNone;
}

void FinishEntry(Machine& m) {
    CalcState& s = m.state;
    // Set before the refresh, so that X's line is redrawn even after typing.
    s.EntryState = esDone;
    RefreshDisplay(m);
    s.FractionWeight = 1.0;
    s.ExponentValue = 0;
    s.ExponentNegative = false;
}

void StartUp(Machine& m) {
    ShowStack(m, true);
    FinishEntry(m);
}

}  // namespace zv71
