// The paste conversion against the C library. The first byte picks the
// separator, the rest is the clipboard text. An accepted text must give the
// double strtold gives for the same number written the C way; a refused text
// must break the grammar or lie beyond the double range.

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "doubles.h"
#include "zv71/number_parse.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar written out again, independently of the core: the C form of the
// number when the text belongs to it, nothing otherwise.
std::optional<std::string> CForm(std::string_view text, std::string_view sep) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    std::string out;
    if (i < end && (text[i] == '+' || text[i] == '-')) out += text[i++];
    bool digits = false, point = false;
    for (;;) {
        if (i < end && IsDigit(text[i])) {
            out += text[i++];
            digits = true;
        } else if (!point && i < end && text.substr(i, sep.size()) == sep) {
            out += '.';
            i += sep.size();
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        out += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) out += text[i++];
        if (i == end || !IsDigit(text[i])) return std::nullopt;
        while (i < end && IsDigit(text[i])) out += text[i++];
    }
    if (i != end) return std::nullopt;
    return out;
}

[[noreturn]] void Report(const char* what, std::string_view text, std::string_view sep) {
    std::fprintf(stderr, "%s: text \"%.*s\", separator \"%.*s\"\n", what, static_cast<int>(text.size()), text.data(),
                 static_cast<int>(sep.size()), sep.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::setlocale(LC_ALL, "C");
    const std::string_view sep = data[0] % 2 ? "," : ".";
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<double> parsed = zv71::ParseNumberText(text, sep);
    const std::optional<std::string> c = CForm(text, sep);
    if (!c) {
        if (parsed) Report("accepted a text outside the grammar", text, sep);
        return 0;
    }
    errno = 0;
    const long double wide = std::strtold(c->c_str(), nullptr);
    const bool overflows = std::isinf(wide) || std::isinf(static_cast<double>(wide));
    if (!parsed) {
        if (!overflows) Report("refused a number of the grammar within range", text, sep);
        return 0;
    }
    if (overflows) Report("accepted a number beyond the double range", text, sep);
    if (!zv71::test::Same(*parsed, static_cast<double>(wide))) Report("differs from strtold", text, sep);
    return 0;
}
