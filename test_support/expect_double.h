#pragma once
// EXPECT_SAME_DOUBLE(actual, expected): equal bit for bit (see doubles.h),
// and both shown with their bits when not.

#include <gtest/gtest.h>

namespace zv71::test {

::testing::AssertionResult SameDouble(const char* actualExpr, const char* expectedExpr, double actual, double expected);

}  // namespace zv71::test

#define EXPECT_SAME_DOUBLE(actual, expected) EXPECT_PRED_FORMAT2(::zv71::test::SameDouble, actual, expected)
