#pragma once
// Comparing a computed value with a figure as it is written, to the precision
// it is written with: ShowsAs(9996.4999, "9996.5") holds, ShowsAs(9996.44,
// "9996.5") does not. The value must round to the written figure, that is lie
// within half a unit of its last digit.
#include <string_view>

#include <gtest/gtest.h>

namespace hz::test {

::testing::AssertionResult ShowsAs(double value, std::string_view shown);

}  // namespace hz::test
