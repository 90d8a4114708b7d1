#pragma once
// The calculator core.
//
// A Machine is one CalcState plus the surfaces it writes to. The user of the
// core owns it and presses one key of the key table (keys.h) per click: each
// key picks its branch from the pending prefix, changes the state, and shows
// the outcome through the display lines (and, for the circuit keys, the
// markers). Nothing is returned. A refused operation leaves "ЕГГОГ" on the X
// line, a failed mathematical function leaves "Error"; arithmetic that
// overflows, divides by zero or is invalid throws ProcessorFault (faults.h)
// and leaves the state as far as the operation got, for the caller to show in
// an error box.
//
// state -> key operation -> surfaces -> window

#include <string>

#include "zv71/calc_state.h"
#include "zv71/surfaces.h"

namespace zv71 {

struct Machine {
    Machine(DisplayLines& display, ParamMarkers& markers, const AngleSwitchPosition& angle)
        : display(display), markers(markers), angle(angle) {}

    CalcState state;
    DisplayLines& display;
    ParamMarkers& markers;
    const AngleSwitchPosition& angle;
    // The regional decimal separator (UTF-8), used wherever a number is
    // written or read as text; the owner may change it at any time.
    std::string separator = ".";
};

// Start-up step: writes all four lines from the stack, then FinishEntry.
void StartUp(Machine& m);

}  // namespace zv71
