#include "zv71/faults.h"

namespace zv71 {

const char* FaultMessage(FaultKind kind) {
    switch (kind) {
    case FaultKind::Overflow: return "Floating point overflow";
    case FaultKind::DivisionByZero: return "Floating point division by zero";
    case FaultKind::InvalidOperation: return "Invalid floating point operation";
    }
    return "Invalid floating point operation";
}

namespace {

constexpr std::string_view kConvertTail = "' is not a valid floating point value";

std::string ConvertMessage(std::string_view text) {
    std::string message;
    message.reserve(text.size() + kConvertTail.size() + 1);
    message += '\'';
    message += text;
    message += kConvertTail;
    return message;
}

}  // namespace

ConvertError::ConvertError(std::string_view text) : std::runtime_error(ConvertMessage(text)) {}

std::string_view ConvertError::Quoted() const {
    const std::string_view message = what();
    return message.substr(1, message.size() - 1 - kConvertTail.size());
}

std::string ErrorBoxText(const std::exception& e) { return std::string(e.what()) + "."; }

}  // namespace zv71
