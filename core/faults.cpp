/*
 * Builds the messages for faults and refused text without a closing full stop, which ErrorBoxText
 * then adds to whichever exception it is given.
 */
#include "faults.h"

namespace zv71 {

const char* FaultMessage(FaultKind kind) {
    switch (kind) {
    case FaultKind::Overflow: return "Floating point overflow";
    case FaultKind::DivisionByZero: return "Floating point division by zero";
    case FaultKind::InvalidOperation: return "Invalid floating point operation";
    }
    // Reached only by a value that is none of the enumerators.
    return "Invalid floating point operation";
}

namespace {

std::string ConvertMessage(std::string_view text) {
    static constexpr std::string_view kTail = "' is not a valid floating point value";
    std::string message;
    // The 1 is for the opening quote, as kTail brings the closing one: "abc" takes 3 + 37 + 1
    // bytes.
    message.reserve(text.size() + kTail.size() + 1);
    message += '\'';
    message += text;
    message += kTail;
    return message;
}

}  // namespace

ConvertError::ConvertError(std::string_view text) : std::runtime_error(ConvertMessage(text)) {}

std::string ErrorBoxText(const std::exception& e) { return std::string(e.what()) + "."; }

}  // namespace zv71
