#include "faults.h"

namespace zv71 {

const char* FaultMessage(FaultKind kind) {
    switch (kind) {
    case FaultKind::Overflow: return "Floating point overflow";
    case FaultKind::DivisionByZero: return "Floating point division by zero";
    case FaultKind::InvalidOperation: return "Invalid floating point operation";
    }
    return "Invalid floating point operation";
}

ConvertError::ConvertError(std::string_view text)
    : std::runtime_error("'" + std::string(text) + "' is not a valid floating point value") {}

std::string ErrorBoxText(const std::exception& e) { return std::string(e.what()) + "."; }

}  // namespace zv71
