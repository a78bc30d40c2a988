/*
 * Checks the texts of a clock header and the numbers read from them. Local time enters as text, a
 * zone turns it into UTC text, and the header lines put these together with the call sign, name
 * and grid square. The same date and time texts also yield the numeric clock values, and a minute
 * comparison decides when the grey line is due. The functions get their times as arguments, so the
 * results don't depend on the computer's clock.
 */
#include "core/clock_text.h"

#include <gtest/gtest.h>

namespace hz {
namespace {

TEST(ClockTexts, DateAndTimeHaveTheirFixedForm) {
  EXPECT_EQ(DateText(2024, 7, 4), "07-04-2024");
  EXPECT_EQ(DateText(1999, 12, 31), "12-31-1999");
  EXPECT_EQ(TimeText(0, 0, 0), "00:00:00");
  EXPECT_EQ(TimeText(23, 59, 59), "23:59:59");
}

// West adds the zone and east subtracts it. For 04:10 at 5:30 E the minutes give 10 - 30 = -20, so
// 40 with a borrow, and the hours 4 - 5 - 1 = -2, so 22. The date plays no part in the wrap.
TEST(UtcFromLocal, AppliesTheZoneWithCarryAndWrap) {
  struct Case {
    float hours, minutes;
    const char* letter;
    const char* local;
    const char* utc;
  };
  const Case cases[] = {
      {5, 0, "W", "20:30:15", "01:30:15"},
      {5, 30, "E", "04:10:00", "22:40:00"},  // minutes borrow, hours wrap below 0
      {3, 45, "W", "10:20:05", "14:05:05"},  // minutes 65 carry
      {0, 0, "W", "13:14:15", "13:14:15"},
      {0, 0, "E", "23:59:59", "23:59:59"},
      {0, 0, "E", "00:00:00", "00:00:00"},
      {1, 0, "W", "23:30:00", "00:30:00"},
      {9, 0, "E", "03:10:42", "18:10:42"},
      {5, 30, "E", "00:00:00", "18:30:00"},
      {12, 0, "W", "12:00:00", "00:00:00"},
      // Only an upper-case E is east; any other letter adds the zone.
      {5, 0, "e", "20:30:15", "01:30:15"},
      {5, 0, "", "20:30:15", "01:30:15"},
  };
  for (const Case& c : cases) {
    const TimeZone zone{c.hours, c.minutes, c.letter};
    EXPECT_EQ(UtcText(c.local, zone), c.utc) << c.hours << ":" << c.minutes << c.letter << " " << c.local;
  }
}

TEST(UtcFromLocal, RepeatedRefreshesGiveTheSameUtc) {
  const TimeZone zone{5, 30, "E"};
  const std::string first = UtcText("04:10:00", zone);
  EXPECT_EQ(UtcText("04:10:00", zone), first);
  EXPECT_EQ(zone.hours, 5);
  EXPECT_EQ(zone.letter, "E");
}

TEST(UtcFromLocal, ShortTimeTextReadsMissingFieldsAsZero) {
  // Hours and minutes are read as numbers and filled with zeros, but the seconds are copied as
  // text from the end of the input, so "7" serves as both hours and seconds.
  EXPECT_EQ(UtcText("", TimeZone{2, 0, "W"}), "02:00:");
  EXPECT_EQ(UtcText("7", TimeZone{0, 0, "W"}), "07:00:7");
}

// HeaderName cuts trailing blanks and adds one, so each name brings its own separator, and an
// empty name still gives a blank.
TEST(HeaderLines, LineOneIsPaddedOrCutTo49) {
  EXPECT_EQ(HeaderName("W1AW    "), "W1AW ");
  EXPECT_EQ(HeaderName(""), " ");
  const std::string line = HeaderLine1(HeaderName("W1AW  "), HeaderName("Newington   "), "FN31PR");
  EXPECT_EQ(line, "From: W1AW Newington    GrSq: FN31PR             ");
  EXPECT_EQ(line.size(), 49u);
  // 26 characters of call sign and name together: exactly 49, no blanks added.
  const std::string full = HeaderLine1(HeaderName("KB1ABCDEFGH"), HeaderName("ABCDEFGHIJKLMNO"), "FN20MA");
  EXPECT_EQ(full, "From: KB1ABCDEFGH ABCDEFGHIJKLMNO    GrSq: FN20MA");
  // One more character: cut at 49, so the grid square loses its last letter.
  const std::string longer = HeaderLine1(HeaderName("KB1ABCDEFGHI"), HeaderName("ABCDEFGHIJKLMNO"), "FN20MA");
  EXPECT_EQ(longer, "From: KB1ABCDEFGHI ABCDEFGHIJKLMNO    GrSq: FN20M");
  // No grid square outside the grid: nothing after "  GrSq: ".
  EXPECT_EQ(HeaderLine1("K1 ", "Pole ", ""), "From: K1 Pole    GrSq:                           ");
}

TEST(HeaderLines, LineTwoShowsDateTimeAndUtc) {
  EXPECT_EQ(HeaderLine2("07-04-2024", "20:30:15", TimeZone{5, 0, "W"}),
            "Date: 07-04-2024   Time: 20:30:15  UTC: 01:30:15");
}

TEST(HeaderLines, LineTwoWithTheComputersUtc) {
  // Here the third argument is finished UTC text and is shown as given, with no zone applied.
  EXPECT_EQ(HeaderLine2("12-31-2026", "21:30:15", "02:30:15"),
            "Date: 12-31-2026   Time: 21:30:15  UTC: 02:30:15");
}

// Minutes east of Greenwich are positive. The sign only chooses the letter, so -570 splits as 570
// into 9:30 W, and zero has no letter. The summer flag changes the wording but not the figure.
TEST(ComputerZoneText, HoursMinutesLetterAndSummerTime) {
  struct Case {
    int zoneMinutes;
    bool summer;
    const char* text;
  } cases[] = {
      {-240, true, "the computer says 4 W (summer time)"},
      {-300, false, "the computer says 5 W (standard time)"},
      {330, false, "the computer says 5:30 E (standard time)"},
      {660, true, "the computer says 11 E (summer time)"},
      {630, false, "the computer says 10:30 E (standard time)"},
      {-570, false, "the computer says 9:30 W (standard time)"},  // the Marquesas
      {0, false, "the computer says 0 (standard time)"},
      {60, true, "the computer says 1 E (summer time)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputerZoneText(c.zoneMinutes, c.summer), c.text);
}

TEST(ClockValues, ComeFromTheDateAndTimeTexts) {
  const ClockValues v = ClockValuesOf("07-04-2024", "14:35:20");
  EXPECT_EQ(v.year, 2024);
  EXPECT_EQ(v.minute, 35);
  EXPECT_EQ(v.monthIndex, 6);
  EXPECT_EQ(v.day, 4);
  // The expected value is computed in double and then narrowed, because EXPECT_EQ needs the very
  // same float.
  EXPECT_EQ(v.hours, static_cast<float>(14 + 35 / 60.0));  // seconds not included
  const ClockValues empty = ClockValuesOf("", "");
  EXPECT_EQ(empty.minute, 0);
  // The month index is the month less one, so an empty date, read as month 0, gives -1; code that
  // uses it as an index must allow for that.
  EXPECT_EQ(empty.monthIndex, -1);
  EXPECT_EQ(empty.day, 0);
  EXPECT_EQ(empty.hours, 0);
}

// The plain difference counts, in either direction and without folding at the hour: 58 to 2 is 56
// and so due, while 55 to 59 is exactly 4 and not.
TEST(GreyLineDue, WhenTheMinuteMovedByMoreThanFour) {
  struct Case {
    int minute, last;
    bool due;
  };
  const Case cases[] = {{2, 58, true}, {7, 3, false}, {8, 3, true}, {3, 8, true},
                        {59, 55, false}, {0, 0, false}, {55, 59, false}};
  for (const Case& c : cases) EXPECT_EQ(GreyLineDue(c.minute, c.last), c.due) << c.minute << " " << c.last;
}

}  // namespace
}  // namespace hz
