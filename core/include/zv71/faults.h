#pragma once
// The faults that end an operation early and are shown in an error box.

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

// The paste conversion's refusal; the message carries the clipboard text.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);
    // The clipboard text within what(), so that a box can set it apart from
    // the sentence around it.
    std::string_view Quoted() const;
};

// The text of the error box for any of the above: the message and a full stop.
std::string ErrorBoxText(const std::exception& e);

}  // namespace zv71
