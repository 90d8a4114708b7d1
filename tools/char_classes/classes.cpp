#include "classes.h"

#include <algorithm>
#include <iterator>

namespace zv71::driver {
namespace {

constexpr CharClassRun kRuns[] = {
#include "unicode_classes.inc"
};

}  // namespace

std::uint8_t CharClassesOf(std::uint32_t cp) {
    if (cp > 0x10FFFF) return kHiddenType;
    const auto after = std::upper_bound(std::begin(kRuns), std::end(kRuns), cp,
                                        [](std::uint32_t c, const CharClassRun& run) { return c < run.first; });
    return std::prev(after)->bits;
}

}  // namespace zv71::driver
