/*
 * Pins the exact text of the target and range lines, column for column. Both come in a roam form,
 * built from a position or path alone, and a prompt form, which adds prefix and name or the CQ
 * zone.
 */
#include "core/target_lines.h"

#include <gtest/gtest.h>

namespace hz {
namespace {

TEST(TargetChosen, NeedsAPrefixStartingAboveABlank) {
  EXPECT_FALSE(TargetChosen(""));
  EXPECT_FALSE(TargetChosen(" K"));
  EXPECT_FALSE(TargetChosen("\x1FK"));
  EXPECT_TRUE(TargetChosen("K"));
  EXPECT_TRUE(TargetChosen("!"));
  // This byte is negative where char is signed, so the comparison with a blank must be unsigned.
  EXPECT_TRUE(TargetChosen("\xE0"));
}

TEST(ToLine, RoamShowsDegreesMinutesLettersAndFourCharacterGrid) {
  // A hex escape takes in every hex digit after it, so literals are split where minutes follow the
  // degree sign directly. South and west show only in the letter: -0.35 becomes 0 degrees 21'W.
  EXPECT_EQ(RoamToLine(51, 0), "To:   0\xF8 0'E   51\xF8 0'N  G.S. JO01  ");
  EXPECT_EQ(RoamToLine(-33.8667f, 151.2f), "To: 151\xF8" "12'E   33\xF8" "52'S  G.S. QF56  ");
  EXPECT_EQ(RoamToLine(-0.5f, -0.35f), "To:   0\xF8" "21'W    0\xF8" "30'S  G.S. II99  ");
  // The right map edge has no grid square: a blank field.
  EXPECT_EQ(RoamToLine(10, 180), "To: 180\xF8 0'E   10\xF8 0'N  G.S.       ");
}

TEST(ToLine, PromptAddsPrefixAndName) {
  EXPECT_EQ(PromptToLine("G           ", "London (EU)", 51.5f, -0.1167f),
            "To: G         London (EU)                      0\xF8 7'W   51\xF8" "30'N  G.S. IO91  ");
  // A name longer than its field is cut at 30 characters.
  const std::string line = PromptToLine("VK2", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", -33.8667f, 151.2f);
  EXPECT_EQ(line, "To: VK2       ABCDEFGHIJKLMNOPQRSTUVWXYZ0123 151\xF8" "12'E   33\xF8" "52'S  G.S. QF56  ");
}

PathDistance Path(float km, float bearing) {
  return PathDistance{km, static_cast<float>(km / 1.609), static_cast<float>(km / 1.85), bearing};
}

TEST(RangeLine, RoamRoundsToWholeNumbers) {
  EXPECT_EQ(RoamRangeLine(Path(5688.0f, 50.48f)), "Range  3535sm  5688km  3075nm  Bearing=  50\xF8");
  EXPECT_EQ(RoamRangeLine(Path(19993.1f, 270)), "Range 12426sm 19993km 10807nm  Bearing= 270\xF8");
  EXPECT_EQ(RoamRangeLine(Path(0, 0)), "Range     0sm     0km     0nm  Bearing=   0\xF8");
}

TEST(RangeLine, Bearing360IsZeroFirstAnd359Point7RoundsTo360) {
  // The test for 360 comes before rounding: 359.7 is still below it and rounds up to 360, while
  // 360.99 shows 0 instead of 361.
  EXPECT_EQ(RoamRangeLine(Path(100, 359.7f)), "Range    62sm   100km    54nm  Bearing= 360\xF8");
  EXPECT_EQ(RoamRangeLine(Path(100, 360.0f)), "Range    62sm   100km    54nm  Bearing=   0\xF8");
  EXPECT_EQ(RoamRangeLine(Path(100, 360.99f)), "Range    62sm   100km    54nm  Bearing=   0\xF8");
}

TEST(RangeLine, PromptShowsTheCqZone) {
  EXPECT_EQ(PromptRangeLine("05", Path(5688.0f, 50.48f)),
            "CQ Zone 05   Range  3535mi  5688km  3075nm  Bearing=  50\xF8");
  // A blank zone still fills its two columns, so the range figures do not shift.
  EXPECT_EQ(PromptRangeLine("  ", Path(5688.0f, 50.48f)),
            "CQ Zone      Range  3535mi  5688km  3075nm  Bearing=  50\xF8");
}

}  // namespace
}  // namespace hz
