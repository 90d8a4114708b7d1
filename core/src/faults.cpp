/*
 * Builds the wording for faults and error boxes, as fixed messages or by joining fixed text with
 * the caller's.
 */
#include "zv71/faults.h"

namespace zv71 {

const char* FaultMessage(FaultKind kind) {
    switch (kind) {
    case FaultKind::Overflow: return "Floating point overflow";
    case FaultKind::DivisionByZero: return "Floating point division by zero";
    case FaultKind::InvalidOperation: return "Invalid floating point operation";
    }
    // Reached only by a value outside the enumerators; the switch returns for the three named
    // kinds.
    return "Invalid floating point operation";
}

std::string ConvertErrorBoxText(std::string_view text) {
    std::string box;
    box.reserve(kConvertErrorBefore.size() + text.size() + kConvertErrorAfter.size());
    box += kConvertErrorBefore;
    box += text;
    box += kConvertErrorAfter;
    return box;
}

// The full stop is added here, so the messages above carry none.
std::string ErrorBoxText(const std::exception& e) { return std::string(e.what()) + "."; }

}  // namespace zv71
