/*
 * Ends failed operations with a word on the X line, which esError shields from the redraw in
 * FinishAfterError.
 */
#include "math_errors.h"

#include "stack.h"

namespace zv71 {

inline constexpr const char* kErrorWord = "Error";
inline constexpr const char* kRefusalWord = "ЕГГОГ";

void MathErrorHook(Machine& m, MathErrorInfo& info) {
    m.display.SetLineText(DisplayLine::LineX, kErrorWord);
    m.state.EntryState = esError;
    info.Result = info.Arg1;
}

void FinishAfterError(Machine& m) {
    RefreshDisplay(m);
    // Set after the refresh: were it earlier, X would be redrawn over the word.
    m.state.EntryState = esDone;
}

void RefuseOperation(Machine& m) {
    m.display.SetLineText(DisplayLine::LineX, kRefusalWord);
    m.state.LastX = m.state.X;
    m.state.EntryState = esError;
    FinishAfterError(m);
}

}  // namespace zv71
