/*
 * Builds the plain-text listing of the ten numbered registers, a to d and the four parameters,
 * each value formatted by NumberText with the caller's separator.
 */
#include "zv71/listing.h"

#include "zv71/number_text.h"

namespace zv71 {

std::string RegisterListing(const CalcState& s, std::string_view separator) {
    std::string text;
    for (int i = 0; i < 10; ++i) {
        text += IntegerText(i);
        text += ": ";
        text += NumberText(s.Mem[static_cast<std::size_t>(i)], separator);
        text += '\n';
    }
    text += "a: " + NumberText(s.Mem[memA], separator);
    text += "\nb: " + NumberText(s.Mem[memB], separator);
    text += "\nc: " + NumberText(s.Mem[memC], separator);
    text += "\nd: " + NumberText(s.Mem[memD], separator);
    // Ends d's line; the newline before R then leaves one empty line, and f's line ends without a
    // newline.
    text += '\n';
    text += "\nR: " + NumberText(s.ParamR, separator);
    text += "\nL: " + NumberText(s.ParamL, separator);
    text += "\nC: " + NumberText(s.ParamC, separator);
    text += "\nf : " + NumberText(s.ParamF, separator);
    return text;
}

}  // namespace zv71
