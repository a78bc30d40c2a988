/*
 * Turns the text of hzntrot.cfg into a RotatorSetting and back. ReadRotatorSetting fetches the
 * file and hands it to ParseRotatorSetting, which splits each item into words, checks them and
 * fills the setting; RotatorSettingText writes the same form again. The first bad item ends the
 * parse with a RotatorSettingFault, so a caller never gets a half-read setting.
 */
#include "link/rotator_setting.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/pc/errors.h"
#include "common/files.h"
#include "core/ascii_case.h"
#include "common/items.h"
#include "link/setting_words.h"
#include "link/stream.h"

namespace hz {
namespace {

// Never returns, which is why the checks below can use a value right after the test that would
// have refused it.
[[noreturn]] void SettingFault(const std::string& what) {
  throw RotatorSettingFault{std::string(kRotatorSettingFile) + ": " + what};
}

std::optional<double> Decimal(const std::string& text) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double v = 0;
  // from_chars takes no leading plus, hence the removal above. It stops at the first character it
  // cannot use, so the end test refuses "12x", and it accepts "inf" and "nan", which the finite
  // test refuses.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both limits are allowed values. The item serves only to show the whole line in the message.
float Degrees(const std::string& text, const std::string& item, double low, double high) {
  const std::optional<double> v = Decimal(text);
  if (!v || *v < low || *v > high)
    SettingFault("\"" + text + "\" in \"" + item + "\" is not a number of degrees from " +
                 std::to_string(static_cast<int>(low)) + " to " + std::to_string(static_cast<int>(high)));
  return static_cast<float>(*v);
}

// The shortest of 6 to 9 significant digits that reads back as the same
// float (9 always does; "%g" alone wrote 4.1253350 as 4.12534).
std::string Number(float v) {
  // Plain values stay short: 450 is written as "450", since six digits already read back exactly.
  char buf[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (static_cast<float>(std::strtod(buf, nullptr)) == v) break;  // as Degrees reads it
  }
  return buf;
}

}  // namespace

RotatorSetting ParseRotatorSetting(std::string_view content) {
  RotatorSetting s;
  ItemReader items{std::string(content), kRotatorSettingFile};
  bool rotatorSeen = false;
  while (!items.NoMoreItems()) {
    const std::string item = items.ReadItem();
    const std::vector<std::string> w = SettingWords(item);
    if (w.empty()) continue;
    const std::string keyword = LowerCase(w[0]);
    if (keyword == "none" || keyword == "rotctld") {
      // One flag covers both keywords, so "none" together with a rotctld line is refused in either
      // order, as is a repeated one.
      if (rotatorSeen) SettingFault("a second rotator \"" + item + "\" (write one line: none, or rotctld HOST PORT)");
      rotatorSeen = true;
    }
    if (keyword == "none") {
      if (w.size() != 1) SettingFault("\"none\" takes nothing after it: \"" + item + "\"");
      s.enabled = false;
    } else if (keyword == "rotctld") {
      // The keyword counts as a word: three words are host and port, four add the park azimuth.
      if (w.size() < 3 || w.size() > 4)
        SettingFault("\"" + item + "\" should read rotctld HOST PORT [PARK], e.g. rotctld 127.0.0.1 4533");
      if (!HostAddressUsable(w[1]))
        SettingFault("the host \"" + w[1] + "\" is not an address (write one such as 127.0.0.1, or localhost)");
      const std::optional<double> port = Decimal(w[2]);
      // The port goes through the decimal reader, so "4533.0" passes as 4533, while "4533.5"
      // differs from its floor and is refused.
      if (!port || *port != std::floor(*port) || *port < 1 || *port > 65535)
        SettingFault("the port \"" + w[2] + "\" is not a TCP port from 1 to 65535");
      s.enabled = true;
      s.host = w[1];
      s.port = static_cast<int>(*port);
      if (w.size() == 4) s.park = Degrees(w[3], item, -360, 720);
    } else if (keyword == "range") {
      if (w.size() != 3) SettingFault("\"" + item + "\" should read range MIN MAX, e.g. range 0 450");
      if (s.range) SettingFault("a second range \"" + item + "\"");
      const float lo = Degrees(w[1], item, -360, 720);
      const float hi = Degrees(w[2], item, -360, 720);
      // Equal limits are refused too, as they leave no room to turn.
      if (!(lo < hi)) SettingFault("the range \"" + item + "\" needs MIN below MAX");
      s.range = RotorRange{lo, hi};
    } else {
      SettingFault("unknown setting \"" + item + "\" (use none, rotctld HOST PORT [PARK] or range MIN MAX)");
    }
  }
  // A range is kept even without a rotator, and RotatorSettingText writes it below "none".
  if (!s.enabled) {
    s.park.reset();
  }
  return s;
}

RotatorSetting ReadRotatorSetting() {
  std::string content;
  try {
    // A missing file gives the default setting, with no rotator. A FileError is turned into a
    // RotatorSettingFault, so callers can handle it like a fault in the content.
    if (!FileExists(kRotatorSettingFile)) return RotatorSetting{};
    content = ReadWholeFile(kRotatorSettingFile);
  } catch (const FileError& e) {
    throw RotatorSettingFault{std::string(kRotatorSettingFile) + " cannot be read: " + e.Message()};
  }
  return ParseRotatorSetting(content);
}

std::string RotatorSettingText(const RotatorSetting& s) {
  std::string out;
  if (!s.enabled) {
    AppendLine(out, "none");
  } else {
    std::string line = "rotctld " + s.host + " " + std::to_string(s.port);
    // Number writes enough digits for the parser to get the identical float, so a setting compares
    // equal after being written and read back.
    if (s.park) line += " " + Number(*s.park);
    AppendLine(out, line);
  }
  if (s.range) AppendLine(out, "range " + Number(s.range->min) + " " + Number(s.range->max));
  return out;
}

}  // namespace hz
