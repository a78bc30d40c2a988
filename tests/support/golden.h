#pragma once
// Golden images: a screen compared pixel by pixel with a PNG committed under
// tests/golden/. On a difference the test fails, names the first differing
// pixel and writes NAME-ACTUAL.png beside the golden image, to look at. A
// golden image that is missing is never written on its own (a wrong
// reference would pass for ever): look at the -ACTUAL image, and when it is
// right accept it with
//   HZ_ACCEPT_GOLDEN=1 build/bin/<test> --gtest_filter=...
// which writes the golden images of the tests that run; commit them.
#include <string>

#include <gtest/gtest.h>

#include "common/pc/pc.h"
#include "tests/support/headless_run.h"

namespace hz::test {

// The screen as shown (blinking characters in their visible phase) against
// tests/golden/NAME.png.
::testing::AssertionResult MatchesGolden(const Pc& pc, const std::string& name);

// The whole text screen of a run (its 25 rows, CP437 shown as UTF-8, trailing
// blanks removed: HeadlessRun::Screen) against tests/golden/NAME.txt, so that
// text left behind anywhere on the screen is seen. On a difference the test
// fails, names the first differing row and writes NAME-ACTUAL.txt; the same
// HZ_ACCEPT_GOLDEN=1 accepts it.
::testing::AssertionResult MatchesScreenText(const HeadlessRun& run, const std::string& name);

}  // namespace hz::test
