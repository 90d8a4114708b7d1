// NumberText of any double: the text reads back, through the paste
// conversion and through strtold, as the value rounded to 15 significant
// digits, in the form its magnitude calls for, and never longer than the
// longest form.

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "doubles.h"
#include "zv71/number_parse.h"
#include "zv71/number_text.h"

namespace {

[[noreturn]] void Report(const char* what, double v, const std::string& text) {
    std::fprintf(stderr, "%s: %.17g (%a) gives \"%s\"\n", what, v, v, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double) + 1) return 0;
    std::setlocale(LC_ALL, "C");
    double v;
    std::memcpy(&v, data, sizeof v);
    const std::string sep = data[sizeof v] % 2 ? "," : ".";
    const std::string text = zv71::NumberText(v, sep);

    if (std::isnan(v)) {
        if (text != "NAN") Report("not-a-number", v, text);
        return 0;
    }
    if (std::isinf(v)) {
        if (text != "INF") Report("infinity", v, text);
        return 0;
    }
    if (v == 0) {
        if (text != "0") Report("zero", v, text);
        return 0;
    }
    // "-0,000" and fifteen digits, or "-d,dddddddddddddd" and "E-324".
    if (text.size() > 21 + sep.size()) Report("too long", v, text);

    std::string cText = text;
    if (const auto at = cText.find(sep); at != std::string::npos) cText.replace(at, sep.size(), ".");
    const long double decimal = std::strtold(cText.c_str(), nullptr);
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(static_cast<long double>(v)))) - 14);
    // Half a unit in the 15th digit, plus half of the 18th, where the first
    // rounding goes, plus what strtold's own rounding may add.
    const long double allowed = unit * 0.5005L + std::fabs(static_cast<long double>(v)) * 1e-18L;
    if (std::fabs(decimal - v) > allowed) Report("not the value rounded to 15 digits", v, text);

    // Near the largest double the rounded text lies beyond the double range,
    // and the paste rightly refuses it.
    const auto parsed = zv71::ParseNumberText(text, sep);
    const bool beyond = std::isinf(static_cast<double>(decimal));
    if (parsed ? beyond || !zv71::test::Same(*parsed, static_cast<double>(decimal)) : !beyond)
        Report("does not read back", v, text);

    std::size_t digits = 0;
    bool leading = true;
    for (char ch : cText.substr(0, cText.find('E'))) {
        if (ch < '0' || ch > '9') continue;
        if (ch != '0') leading = false;
        if (!leading) ++digits;
    }
    if (digits > 15) Report("more than 15 significant digits", v, text);
    const long double magnitude = std::fabs(decimal);
    const bool fixed = magnitude >= 0.0001L && magnitude < 1e15L;
    if (fixed == (text.find('E') != std::string::npos)) Report("wrong form for the magnitude", v, text);
    if (text.find('E') == std::string::npos && text.find(sep) != std::string::npos && text.back() == '0')
        Report("trailing zero", v, text);
    return 0;
}
