#pragma once
// What the error box tells: the faults that end an operation early, and the
// paste's refusal of a text that is no number.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zv71 {

enum class FaultKind { Overflow, DivisionByZero, InvalidOperation };

// The platform's message for a fault, without the full stop the box adds.
const char* FaultMessage(FaultKind kind);

class ProcessorFault : public std::runtime_error {
public:
    explicit ProcessorFault(FaultKind kind) : std::runtime_error(FaultMessage(kind)), kind_(kind) {}
    FaultKind kind() const { return kind_; }

private:
    FaultKind kind_;
};

// The error box's text for a paste text that is no number: the conversion's
// message, "'%s' is not a valid floating point value" with the text for %s,
// and the full stop. The text stands between these two, so that a box can set
// it apart from the sentence around it.
inline constexpr std::string_view kConvertErrorBefore = "'";
inline constexpr std::string_view kConvertErrorAfter = "' is not a valid floating point value.";
std::string ConvertErrorBoxText(std::string_view text);

// The text of the error box for an exception: its message and a full stop.
std::string ErrorBoxText(const std::exception& e);

}  // namespace zv71
