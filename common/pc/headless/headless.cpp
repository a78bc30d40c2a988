/*
 * Parses key scripts into items and plays them to the PC in place of a keyboard, a mouse and a
 * clock. ParseKeyScript checks the whole text first, so a faulty script delivers nothing.
 * WaitInput then works on one item a call, with next_ as the place in the script and waitLeft_ as
 * the rest of a wait in progress. With a fixed clock those waits are what advances elapsedMs_,
 * from which Clock makes its reading.
 */
#include "common/pc/headless/headless.h"
#include "common/pc/keys.h"

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

namespace hz {
namespace {

constexpr int kWaitStepMs = 50;  // a fixed clock moves in steps of this during a wait

// Names match exactly, upper and lower case included. Extended keys come back as two bytes, the
// others as one.
std::optional<std::string> NamedKey(const std::string& name) {
  struct Named {
    const char* name;
    int code;
    bool extended;
  };
  static const Named kNames[] = {
      {"Enter", key::kEnter, false},  {"Esc", key::kEscape, false},
      {"Bksp", key::kBackspace, false}, {"Tab", key::kTab, false},
      {"Up", key::kUp, true},         {"Down", key::kDown, true},
      {"Left", key::kLeft, true},     {"Right", key::kRight, true},
      {"Home", key::kHome, true},     {"End", key::kEnd, true},
      {"CtrlEnd", key::kCtrlEnd, true},
      {"Ins", key::kInsert, true},    {"Del", key::kDelete, true},
      {"PgUp", key::kPageUp, true},   {"PgDn", key::kPageDown, true},
  };
  for (const Named& n : kNames) {
    if (name == n.name) return n.extended ? key::Extended(n.code) : std::string(1, static_cast<char>(n.code));
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int f = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      f = f * 10 + (name[i] - '0');
    }
    // Numbers outside 1 to 10, such as {F11}, drop through and end as an unknown key.
    if (f >= 1 && f <= 10) return key::Extended(key::FunctionKey(f));
  }
  // The script text {{} arrives here as the name "{", because the first closing brace ends the
  // name.
  if (name == "{") return std::string("{");
  return std::nullopt;
}

// Reads whole numbers separated by spaces. An empty string succeeds with an empty list, so callers
// must check the count themselves.
bool ParseInts(const std::string& s, std::vector<long>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    std::size_t j = i;
    if (s[j] == '-') ++j;
    std::size_t digits = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    // Rejects a lone minus sign and a number that runs into something other than a space, such as
    // 12x.
    if (j == digits || (j < s.size() && s[j] != ' ')) return false;
    // Nine digits fit a 32-bit long, so std::stol below cannot throw for range.
    if (j - digits > 9) return false;
    out.push_back(std::stol(s.substr(i, j - i)));
    i = j;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ScriptItem>> ParseKeyScript(std::string_view text, std::string* error) {
  std::vector<ScriptItem> items;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c != '{') {
      if (c == '\n' || c == '\r') {  // line breaks of a keys file are not keys
        ++i;
        continue;
      }
      ScriptItem k;
      k.key = std::string(1, c);
      items.push_back(k);
      ++i;
      continue;
    }
    std::size_t close = text.find('}', i + 1);
    if (close == i + 1 && i + 2 < text.size() && text[i + 2] == '}') close = i + 2;  // {{}
    if (close == std::string_view::npos) {
      if (error) *error = "unclosed brace at position " + std::to_string(i + 1);
      return std::nullopt;
    }
    std::string name(text.substr(i + 1, close - i - 1));
    i = close + 1;
    // The name must end or go on with a space after the word; {Mouses} is looked up as a key
    // instead and fails there.
    if (name.rfind("Mouse", 0) == 0 && (name.size() == 5 || name[5] == ' ')) {
      std::vector<long> v;
      if (!ParseInts(name.substr(5), v) || v.size() != 3) {
        if (error) *error = "{Mouse X Y B} needs three whole numbers: {" + name + "}";
        return std::nullopt;
      }
      ScriptItem m;
      m.kind = ScriptItem::kMouse;
      m.x = static_cast<int>(v[0]);
      m.y = static_cast<int>(v[1]);
      m.buttons = static_cast<int>(v[2]);
      items.push_back(m);
      continue;
    }
    if (name.rfind("Wait", 0) == 0 && (name.size() == 4 || name[4] == ' ')) {
      std::vector<long> v;
      if (!ParseInts(name.substr(4), v) || v.size() != 1 || v[0] < 0) {
        if (error) *error = "{Wait MS} needs a whole number of milliseconds: {" + name + "}";
        return std::nullopt;
      }
      ScriptItem w;
      w.kind = ScriptItem::kWait;
      w.ms = static_cast<int>(v[0]);
      items.push_back(w);
      continue;
    }
    std::optional<std::string> key = NamedKey(name);
    if (!key) {
      if (error) *error = "unknown key {" + name + "}";
      return std::nullopt;
    }
    ScriptItem k;
    k.key = *key;
    items.push_back(k);
  }
  return items;
}

HeadlessDevice::HeadlessDevice() : programDir_(ExecutableDirectory()) {}

// Starts the new script from its first item and forgets a half-finished wait and the empty polls
// counted for the old one.
void HeadlessDevice::SetScript(std::vector<ScriptItem> items) {
  script_ = std::move(items);
  next_ = 0;
  waitLeft_ = -1;
  emptyPolls_ = 0;
}

void HeadlessDevice::SetKeys(std::string_view script) {
  std::string error;
  auto items = ParseKeyScript(script, &error);
  if (!items) throw std::invalid_argument(error);
  SetScript(std::move(*items));
}

void HeadlessDevice::FixClock(const LocalTime& start) {
  // The start is the computer's local time, read in the process's zone (TZ)
  // as a real clock would be: mktime finds the instant, the zone whether it
  // is summer time.
  std::tm tm{};
  tm.tm_year = start.year - 1900;
  tm.tm_mon = start.month - 1;
  tm.tm_mday = start.day;
  tm.tm_hour = start.hour;
  tm.tm_min = start.minute;
  tm.tm_sec = start.second;
  // A negative value makes mktime decide from the zone's rules whether summer time applies.
  tm.tm_isdst = -1;
  clockBase_ = static_cast<long long>(std::mktime(&tm));
  elapsedMs_ = start.millisecond;
  clockFixed_ = true;
}

ClockReading HeadlessDevice::Clock() {
  if (!clockFixed_) return SystemClock();
  // elapsedMs_ began with the start's own milliseconds, so the carry works out here: a start at
  // .990 and a 50 ms step make 1040, one second more and millisecond 40.
  return ClockReadingAt(clockBase_ + elapsedMs_ / 1000, static_cast<int>(elapsedMs_ % 1000));
}

void HeadlessDevice::Present(const std::vector<std::uint32_t>&, int, int, const std::vector<std::uint8_t>&,
                             bool) {}

void HeadlessDevice::WaitInput(InputQueue& queue, int timeoutMs) {
  if (next_ >= script_.size()) {
    // A look without waiting (a job watching for a key as it runs) is no
    // sign that the program waits for one more key.
    if (timeoutMs == 0) return;
    // The first two empty polls return normally; the third throws.
    if (++emptyPolls_ >= 3) throw InputClosed{"keys-used-up"};
    return;
  }
  ScriptItem& item = script_[next_];
  switch (item.kind) {
    case ScriptItem::kKey:
      queue.keys.push_back(item.key);
      ++next_;
      break;
    case ScriptItem::kMouse:
      // The bounds are those of the 350-line frame in every screen mode.
      queue.mouseInside = item.x >= 0 && item.x < 640 && item.y >= 0 && item.y < 350;
      if (queue.mouseInside) {
        queue.mouseX = mouseX_ = item.x;
        queue.mouseY = mouseY_ = item.y;
        queue.mouseButtons = item.buttons;
      } else {
        queue.mouseButtons = 0;
      }
      ++next_;
      break;
    case ScriptItem::kWait: {
      // A negative waitLeft_ means that this item has not begun. {Wait 0} makes a step of 0 and is
      // finished in the same call.
      if (waitLeft_ < 0) waitLeft_ = item.ms;
      // With a fixed clock {Wait 120} takes three polls of 50, 50 and 20 ms, whatever the timeout,
      // and no real time is slept. With the system clock a step lasts at most the timeout, but at
      // least 1 ms, so that polls with timeout 0 still use up the wait.
      int step = std::min(waitLeft_, clockFixed_ ? kWaitStepMs : std::max(1, timeoutMs));
      if (clockFixed_) {
        elapsedMs_ += step;
      } else if (step > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
      }
      waitLeft_ -= step;
      if (waitLeft_ <= 0) {
        waitLeft_ = -1;
        ++next_;
      }
      break;
    }
  }
  emptyPolls_ = 0;
}

void HeadlessDevice::SetMousePosition(int x, int y) {
  mouseX_ = x;
  mouseY_ = y;
}

void HeadlessDevice::StartProgram(const std::string& name, const std::string&) {
  // Stored before the throw, so that StartedProgram can still tell the name after the run has
  // ended.
  started_ = name;
  throw ProgramStarted{name};
}

}  // namespace hz
