/*
 * Does the work behind EXPECT_SAME_DOUBLE: gtest hands over both arguments' source text with their
 * values, and the values are formatted only once the comparison has failed.
 */
#include "doubles.h"

#include <cstdio>

#include "expect_double.h"

namespace zv71::test {

std::string ShowDouble(double v) {
    // The longest text takes 45 characters and the final zero: 24 for a number such as
    // -1.7976931348623157e+308, 21 for the bits in brackets.
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return text;
}

::testing::AssertionResult SameDouble(const char* actualExpr, const char* expectedExpr, double actual,
                                      double expected) {
    if (Same(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << ShowDouble(actual) << ", expected " << expectedExpr
                                         << " = " << ShowDouble(expected);
}

}  // namespace zv71::test
