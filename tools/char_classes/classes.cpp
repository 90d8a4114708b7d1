#include "classes.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace zv71::driver {
namespace {

constexpr CharClassRun kRuns[] = {
#include "unicode_classes.inc"
};

}  // namespace

std::uint8_t CharClassesOf(std::uint32_t cp) {
    if (cp > 0x10FFFF) return kHiddenType;
    // The first run starts at 0, so the one before the first run past cp is there.
    const auto* after =
        std::ranges::upper_bound(kRuns, cp, std::less<>{}, [](const CharClassRun& run) { return run.first; });
    return std::prev(after)->bits;
}

}  // namespace zv71::driver
