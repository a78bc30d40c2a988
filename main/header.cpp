/*
 * Both header rows and the clock fields in the state come from one clock reading: the date and
 * time texts are built once, printed where the screen differs, and parsed back into numbers.
 */
#include "main/header.h"

#include "core/number_text.h"

namespace hz {

HeaderNames FitHeaderNames(const std::string& call, const std::string& qth) {
  constexpr std::size_t kNamesWidth = 26;
  HeaderNames n{TrimRight(call), TrimRight(qth)};
  if (n.call.size() > kNamesWidth) n.call.resize(kNamesWidth);
  // The call is at most 26 long here, so the subtraction cannot wrap; a call of 10 and a QTH of 20
  // leave the QTH 16.
  if (n.call.size() + n.qth.size() > kNamesWidth) n.qth.resize(kNamesWidth - n.call.size());
  return n;
}

void RefreshHeader(MainState& state, Pc& pc) {
  const int row = pc.CursorRow();
  const int col = pc.CursorCol();
  // These colours stay set on return; only the cursor is put back.
  pc.Color(colour::kYellow, colour::kMagenta);
  // One reading: the local time and the UTC of the same instant.
  const ClockReading now = pc.Clock();
  const std::string date = DateText(now.local.year, now.local.month, now.local.day);
  const std::string time = TimeText(now.local.hour, now.local.minute, now.local.second);
  const std::string utcTime = TimeText(now.utc.hour, now.utc.minute, now.utc.second);
  // The state keeps the names uncut by the fitting, which works on copies.
  state.homeCall = HeaderName(state.homeCall);
  state.homeQth = HeaderName(state.homeQth);
  const HeaderNames names = FitHeaderNames(state.homeCall, state.homeQth);
  PrintUnlessShown(pc, 1, 2,
                   HeaderLine1(HeaderName(names.call), HeaderName(names.qth), state.homeGrid));
  PrintUnlessShown(pc, 2, 2, HeaderLine2(date, time, utcTime));

  const ClockValues clock = ClockValuesOf(date, time);
  state.clockMinute = clock.minute;
  state.monthIndex = clock.monthIndex;
  state.day = clock.day;
  state.hours = clock.hours;
  state.utc = ClockValuesOf(DateText(now.utc.year, now.utc.month, now.utc.day), utcTime);
  pc.Locate(row, col);
}

void PrintUnlessShown(Pc& pc, int row, int col, const std::string& text) {
  const std::string shown = pc.RowText(row);
  // Column 2 is index 1. Only characters are compared, so a change of colour alone prints nothing.
  if (shown.compare(static_cast<std::size_t>(col - 1), text.size(), text) == 0) return;
  pc.PrintAt(row, col, text);
}

}  // namespace hz
