// The PC's keyboard, mouse and clock.
#include "common/pc/pc.h"

#include <algorithm>
#include <cstdio>

#include "common/pc/keys.h"

namespace hz {
namespace {

constexpr int kQuickPolls = 3;  // polls in a row that do not wait while the program is busy

}  // namespace

// ---- Keyboard ------------------------------------------------------------

std::string Pc::Inkey() {
  if (input_.keys.empty()) {
    // A program that drew something or took new input since its last poll
    // is not idle yet: a pass of its loop usually prints what follows from
    // it after the poll (the target lines after the mouse has moved), so the
    // poll shows the frame and looks for input without waiting, a few times
    // in a row at most.
    const bool busy = anyDirty_ || inputTaken_;
    inputTaken_ = false;
    Present();
    if (busy && device_.WantsFrames() && quickPolls_ < kQuickPolls) {
      ++quickPolls_;
      device_.WaitInput(input_, 0);
    } else {
      quickPolls_ = 0;
      device_.WaitInput(input_, PollWaitMs());
    }
  }
  if (input_.keys.empty()) return "";
  std::string k = input_.keys.front();
  input_.keys.pop_front();
  inputTaken_ = true;
  return k;
}

std::string Pc::PollKey() {
  if (input_.keys.empty()) {
    Present();
    device_.WaitInput(input_, 0);
  }
  if (input_.keys.empty()) return "";
  std::string k = input_.keys.front();
  input_.keys.pop_front();
  return k;
}

std::string Pc::WaitKey(const std::function<void()>& idle) {
  for (;;) {
    std::string k = Inkey();
    if (!k.empty()) return k;
    if (idle) idle();
  }
}

void Pc::PollInput() {
  Present();
  device_.WaitInput(input_, PollWaitMs());
}

void Pc::FlushKeys() {
  device_.DropPendingKeys();
  input_.keys.clear();
}

std::string Pc::LineInput(const std::function<void()>& idle, int maxLength, bool* escaped) {
  std::string text;
  if (escaped != nullptr) *escaped = false;
  int startRow = row_, startCol = col_;
  bool textMode = mode_ == ScreenMode::kText;
  bool wasVisible = cursorVisible_;
  if (textMode) SetCursor(true, cursorStart_, cursorEnd_);
  // The graphics screens have no hardware cursor: the frame shows one.
  struct EntryCursor {
    Pc& pc;
    explicit EntryCursor(Pc& p) : pc(p) { pc.entryCursor_ = !(p.mode_ == ScreenMode::kText); }
    ~EntryCursor() { pc.entryCursor_ = false; }
  } entryCursor(*this);
  for (;;) {
    std::string k = WaitKey(idle);
    if (k.size() == 1 && k[0] == key::kEnter) break;
    if (escaped != nullptr && k.size() == 1 && k[0] == key::kEscape) {
      *escaped = true;
      text.clear();
      break;
    }
    if (k.size() == 1 && k[0] == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        Locate(startRow, startCol + static_cast<int>(text.size()));
        Print(" ");
        Locate(startRow, startCol + static_cast<int>(text.size()));
      }
      continue;
    }
    if (k.size() != 1) continue;  // extended keys take no part in a line entry
    unsigned char c = static_cast<unsigned char>(k[0]);
    if (c < 32) continue;
    // No room left: the character is refused with a beep, so that what is
    // kept is always what the screen shows.
    if (static_cast<int>(text.size()) >= maxLength || startCol + static_cast<int>(text.size()) > kTextCols) {
      Beep();
      continue;
    }
    Locate(startRow, startCol + static_cast<int>(text.size()));
    Print(k);
    text += k;
    Locate(startRow, std::min(kTextCols, startCol + static_cast<int>(text.size())));
  }
  if (textMode) SetCursor(wasVisible, cursorStart_, cursorEnd_);
  return text;
}

// ---- Mouse ---------------------------------------------------------------

int Pc::MouseReset() {
  mousePresent_ = device_.MousePresent();
  if (mousePresent_) device_.ReadMouse(input_);
  if (mouseShown_) device_.ShowMouseCursor(false);
  mouseShown_ = false;
  return mousePresent_ ? 2 : 0;
}

void Pc::MouseShow() {
  if (!mousePresent_ || mouseShown_) return;
  mouseShown_ = true;
  device_.ShowMouseCursor(true);
}

void Pc::MouseHide() {
  if (!mousePresent_ || !mouseShown_) return;
  mouseShown_ = false;
  device_.ShowMouseCursor(false);
}

MouseState Pc::MouseRead() {
  MouseState m;
  if (!mousePresent_) return m;
  m.buttons = input_.mouseButtons;
  m.x = std::clamp(input_.mouseX, 0, kWidth - 1);
  m.y = std::clamp(input_.mouseY, 0, Height() - 1);
  m.inside = input_.mouseInside;
  if (m.x != lastMouse_.x || m.y != lastMouse_.y || m.buttons != lastMouse_.buttons || m.inside != lastMouse_.inside)
    inputTaken_ = true;
  lastMouse_ = m;
  return m;
}

void Pc::MouseSetPosition(int x, int y) {
  if (!mousePresent_) return;
  input_.mouseX = std::clamp(x, 0, kWidth - 1);
  input_.mouseY = std::clamp(y, 0, Height() - 1);
  device_.SetMousePosition(input_.mouseX, input_.mouseY);
}

// ---- Clock ---------------------------------------------------------------

ClockReading Pc::Clock() { return device_.Clock(); }

LocalTime Pc::Now() { return device_.Clock().local; }

std::string Pc::DateText() {
  LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return buf;
}

std::string Pc::TimeText() {
  LocalTime t = Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

}  // namespace hz
