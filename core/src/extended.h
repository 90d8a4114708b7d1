#pragma once
// Extended, the type of every intermediate result: the x87's 80-bit format,
// from the processor where it has one, in software elsewhere, so that every
// architecture computes the same numbers.

#if ZV71_SOFTWARE_EXTENDED
#include "soft_extended.h"
#else
#include "hardware_extended.h"
#endif

namespace zv71 {

#if ZV71_SOFTWARE_EXTENDED
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

}  // namespace zv71
