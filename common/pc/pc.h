#pragma once
// The PC: the small machine every Horizonet program runs on. An 80 by 25 text
// screen, 640 by 350 and 640 by 200 sixteen-colour graphics screens with the
// drawing operations the programs use, a keyboard that yields PC key codes, the
// mouse driver functions 0 to 4, a clock, the printer port "LPT1:", a beep and
// "start program by name".
//
// Everything here is plain, deterministic software. Only the Device behind it
// (common/pc/device.h) differs: a real X11 window, or the headless device of
// the tests and the scripted runner. Programs never know which one they run on.
//
// Coordinates: text rows and columns count from 1. Graphics pixels count from
// (0, 0) at the top left. Strings are code page 437 bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/pc/device.h"
#include "common/pc/printer_port.h"

namespace hz {

// The 16 colours of the PC, as Color and the drawing take them.
namespace colour {
enum : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kWhite = 7,  // light grey
  kGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
};
// Added to a foreground: the text blinks on the text screen.
constexpr int kBlinking = 16;
}  // namespace colour

enum class ScreenMode {
  kText,       // 80 x 25 cells of (character, attribute)
  kEga350,     // 640 x 350, 16 colours, text in 8 x 14 cells
  kCga200,     // 640 x 200, 16 colours, text in 8 x 8 cells
};

// A graphics picture: width x height colour numbers 0-15, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

struct MouseState {
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  int x = 0;        // frame pixels
  int y = 0;
  // The pointer is over the window's picture and the window has the input
  // focus. While it is not, x and y stay where the cursor was last.
  bool inside = true;
};

class Pc {
 public:
  static constexpr int kTextRows = 25;
  static constexpr int kTextCols = 80;
  static constexpr int kTextBytes = kTextRows * kTextCols * 2;  // 4000
  static constexpr int kWidth = 640;

  explicit Pc(Device& device);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  Device& device() { return device_; }

  // ---- Screen mode -------------------------------------------------------
  // Selects a screen and clears it; the graphics state (viewport, window,
  // colours) is reset as on the PC.
  void SetMode(ScreenMode mode);
  ScreenMode Mode() const { return mode_; }
  int Height() const;  // 350 or 200 in graphics, 350 in text (the frame)
  int CellHeight() const;  // 14 or 8 pixels per text row

  // ---- Text output (all modes) ---------------------------------------------
  // Foreground 0-31 (a colour, plus colour::kBlinking to blink on the text
  // screen), background 0-7 on the text screen; on the graphics screens the
  // background is a colour of the 64-colour palette (0-63) that becomes the
  // colour of the whole background (0-5 and 7 of it are the colours of the
  // same names).
  void Color(int foreground, int background);
  void Color(int foreground);
  int Foreground() const { return fg_; }
  // Clears the screen (text: blanks in the current colours; graphics: the
  // viewport, or the whole screen when no viewport is set), cursor to 1,1.
  void Cls();
  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  // Writes the bytes at the cursor in the current colours and moves the cursor
  // on; no line break is added. Text that runs past column 80 continues on the
  // next row; writing never scrolls the screen.
  void Print(std::string_view text);
  void PrintAt(int row, int col, std::string_view text);
  // Text-screen cursor: visible or not, and its shape as scan lines (a full
  // block is 0 to 13).
  void SetCursor(bool visible, int startLine = 12, int endLine = 13);
  bool CursorVisible() const { return cursorVisible_; }
  int CursorStartLine() const { return cursorStart_; }
  int CursorEndLine() const { return cursorEnd_; }

  // ---- Text screen memory ------------------------------------------------
  // The 4000 bytes of the 80 x 25 text screen: (character, attribute) per cell,
  // row by row. Attribute: bits 0-3 foreground, 4-6 background, 7 blinking.
  std::uint8_t CharAt(int row, int col) const;
  std::uint8_t AttrAt(int row, int col) const;
  // The characters of a row (80 bytes); on the graphics screens the text last
  // printed into each cell, as long as no drawing has changed its pixels
  // since (then a blank). Kept as cells; the pixels are never read back.
  std::string RowText(int row) const;
  // Copies bytes into text screen memory at a byte offset (a text ScreenImage
  // load); bytes beyond the 4000 are dropped.
  void LoadTextMemory(std::size_t offset, const std::uint8_t* data, std::size_t length);

  // ---- Graphics ------------------------------------------------------------
  // Viewport: drawing is clipped to the pixel rectangle (x1, y1)-(x2, y2) and
  // coordinates are relative to its top left corner; an optional border is
  // drawn one pixel outside it. ResetViewport() makes the whole screen the
  // viewport again.
  void SetViewport(int x1, int y1, int x2, int y2, int fill = -1, int border = -1);
  void ResetViewport();
  // World window over the viewport: (x1, y1) is the lower left and (x2, y2)
  // the upper right corner, y growing upwards. Every drawing call below then
  // takes world coordinates. ResetWindow() returns to viewport pixels.
  void SetWindow(double x1, double y1, double x2, double y2);
  void ResetWindow();
  // World (or viewport pixel) coordinates to absolute screen pixels.
  int MapX(double x) const;
  int MapY(double y) const;

  void PSet(double x, double y, int colour);
  int Point(double x, double y) const;  // colour, or -1 outside the viewport
  void Line(double x1, double y1, double x2, double y2, int colour);
  void Box(double x1, double y1, double x2, double y2, int colour);
  void FillBox(double x1, double y1, double x2, double y2, int colour);
  // A circle of the given radius in x units, drawn with the screen's aspect
  // (round on the 4:3 monitor). Colour numbers above 15 draw in colour & 15.
  void Circle(double x, double y, double radius, int colour);
  // Flood fill from the point with `fill`, bounded by pixels of colour `border`
  // and by the viewport.
  void Paint(double x, double y, int fill, int border);
  // Draws the picture opaquely. The point is its top left corner, or its lower
  // left corner while a world window is set (y growing upwards).
  void PutPicture(double x, double y, const Picture& picture);

  // The frame: colour numbers, width x Height().
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Screen colour of a colour number on the graphics screens (0 is the
  // background register's colour), as 0xRRGGBB.
  std::uint32_t Rgb(int colour) const;
  // Renders the present screen as 0xRRGGBB pixels (640 x 350 or 640 x 200);
  // blinking text shows in its "on" phase when blinkOn is set.
  void Render(std::vector<std::uint32_t>& out, bool blinkOn) const;
  bool HasBlinkingText() const;

  // ---- Keyboard ----------------------------------------------------------
  // Reads a key without waiting: "" when none is waiting, one character, or
  // "\0" and the scan code for an extended key. When nothing is waiting the
  // device sleeps in the operating system's wait until input comes, the
  // clock's next second begins or blinking text turns, whichever is first,
  // so polling loops cost next to nothing and still see every second.
  std::string Inkey();
  // Looks for a key without the device's pause: for work that runs on while
  // it watches for a key (the bearing chart's "Q"). "" when none is waiting.
  std::string PollKey();
  // Waits for a key, calling idle() between polls (the main program refreshes
  // its clock header there).
  std::string WaitKey(const std::function<void()>& idle = {});
  // Drops every key that is waiting.
  void FlushKeys();
  // Presents the frame and waits for input as one poll of Inkey does, but
  // takes no key: keys stay waiting, the mouse state follows the device.
  void PollInput();
  // A line entry at the cursor: typed characters are echoed, Backspace takes
  // the last one back, Enter ends the entry (not included). At most maxLength
  // characters (and never past column 80) are taken; one more is refused
  // with a beep. When escaped is given, Escape gives up the entry: it returns
  // an empty text with *escaped set (else Escape is passed over, like every
  // control key but Backspace and Enter).
  std::string LineInput(const std::function<void()>& idle = {}, int maxLength = 255,
                        bool* escaped = nullptr);

  // ---- Mouse driver ------------------------------------------------------
  // Function 0: reset; returns the number of buttons (0 when no mouse).
  int MouseReset();
  void MouseShow();                   // function 1
  void MouseHide();                   // function 2
  MouseState MouseRead();             // function 3
  void MouseSetPosition(int x, int y);  // function 4
  bool MouseCursorShown() const { return mouseShown_; }

  // ---- Clock -------------------------------------------------------------
  // The computer's local time and UTC of one instant (device.h).
  ClockReading Clock();
  LocalTime Now();         // the local time of Clock()
  std::string DateText();  // "mm-dd-yyyy"
  std::string TimeText();  // "hh:mm:ss"

  // ---- Printer port "LPT1:" ------------------------------------------------
  // A print job: Open, any number of writes, Close. Bytes arrive unchanged and
  // in order. Width 255 means no automatic line breaks; otherwise CR LF is
  // inserted after that many characters on a line. The jobs go to the port
  // connected here, or to the device's own when none is (nullptr: the
  // device's again).
  void ConnectPrinter(PrinterPort* port) { printer_ = port; }
  // Starts a job named by `title` ("bearing-chart", "manual"). Throws
  // PrinterFault when the destination cannot take a job, FileError 68
  // ("Device unavailable") when there is no printer at all.
  void PrinterOpen(std::string_view title = "print");
  void PrinterWidth(int width);
  // Writes to the open job (opening one first when none is).
  void PrinterWrite(std::string_view bytes);
  // Writes printer control strings (set-up, end of job) to the open job:
  // unchanged, and taking no columns of the line, as on the printer itself.
  void PrinterWriteControl(std::string_view bytes);
  // Ends the open job and hands it over; returns what the destination tells
  // about where it went ("" when nothing). May throw PrinterFault.
  std::string PrinterClose();
  // Ends the open job without handing it over.
  void PrinterAbandon();

  // ---- Other services ----------------------------------------------------
  void Beep();  // 500 Hz for one clock tick
  // Replaces the running program by the named one (".exe" dropped, case
  // ignored), looked up only in the directory of the running executable.
  // Does not return: the device executes the program, or (headless) records
  // the request and ends the run. A missing program throws FileError 53.
  [[noreturn]] void StartProgram(std::string_view name);
  // I/O ports and the BIOS equipment byte, kept so the programs can make the
  // writes and reads they make on the PC; they change nothing here.
  void OutPort(int port, int value);
  int LastPortValue(int port) const;
  int EquipmentByte() const { return equipment_; }
  void SetEquipmentByte(int value) { equipment_ = value; }

  // Presents the frame if it changed since the last presentation: only the
  // rows that changed are rendered and sent.
  void Present();
  // How long a key poll may wait for input now (milliseconds): until the
  // clock's next second, or the next turn of blinking text if sooner.
  int PollWaitMs();

 private:
  friend class PcTestAccess;
  // The overlays drawn over the cells or pixels as last presented: the text
  // cursor or the insertion point of a line entry, in its blink phase.
  struct Overlay {
    bool on = false;
    int row = 0, col = 0, start = 0, end = 0, colour = 0;
    bool operator==(const Overlay&) const = default;
  };
  void MarkAll();
  void MarkRows(int y1, int y2);  // frame rows y1 to y2
  void MarkTextRow(int row);      // the frame rows of text row `row` (from 1)
  void MarkOverlay(const Overlay& o);
  Overlay OverlayNow(bool blinkOn) const;
  void RenderRow(std::uint32_t* out, int y, bool blinkOn) const;
  void ClipRect(int& x1, int& y1, int& x2, int& y2) const;
  void PlotAbs(int x, int y, int colour);  // absolute pixel, clipped
  void DrawGlyph(int row, int col, std::uint8_t ch);
  void PutChar(std::uint8_t ch);

  Device& device_;
  ScreenMode mode_ = ScreenMode::kText;
  std::vector<std::uint8_t> text_;        // 4000 bytes
  std::vector<std::uint8_t> gfxText_;     // characters printed on graphics screens
  // Per cell of a graphics screen, the glyph whose pixels it holds exactly:
  // colour << 8 | character, or kNoGlyph once a drawing changed a pixel.
  static constexpr std::uint16_t kNoGlyph = 0xFFFF;
  std::vector<std::uint16_t> gfxGlyph_;
  std::vector<std::uint8_t> pixels_;      // graphics frame
  int fg_ = 7, bg_ = 0;
  int row_ = 1, col_ = 1;
  bool cursorVisible_ = false;
  int cursorStart_ = 12, cursorEnd_ = 13;
  // Viewport (absolute pixels, inclusive) and world window.
  int vx1_ = 0, vy1_ = 0, vx2_ = 639, vy2_ = 349;
  bool viewportSet_ = false;
  bool windowSet_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 1, wy2_ = 1;
  std::vector<std::uint8_t> dirty_;  // per frame row: changed since the last presentation
  bool anyDirty_ = true;
  std::vector<std::uint32_t> rgb_;  // the frame as last presented
  Overlay shownOverlay_;
  bool shownBlinkOn_ = true;
  int quickPolls_ = 0;
  bool inputTaken_ = false;  // a key or a changed mouse state read since the last poll
  MouseState lastMouse_;
  bool mouseShown_ = false;
  bool mousePresent_ = false;
  int lptWidth_ = 80;
  int lptColumn_ = 0;
  bool lptOpen_ = false;
  PrinterPort* printer_ = nullptr;
  PrinterPort* lptJob_ = nullptr;  // the port of the open job
  int equipment_ = 0x20;  // initial video mode 80 x 25 colour
  int port3d8_ = -1;
  InputQueue input_;
  bool entryCursor_ = false;  // a line entry waits on a graphics screen
};

}  // namespace hz
