/*
 * Compares the screen, either as rendered pixels or as text, with a golden file kept under
 * tests/golden in the source tree. Both checks take the same path: with HZ_ACCEPT_GOLDEN set the
 * current screen is written as the new golden and nothing is compared. Otherwise a missing or
 * differing golden fails the assertion and leaves an -ACTUAL file beside it for inspection, while
 * a match removes that file. Pixels must agree exactly, with no tolerance.
 */
#include "tests/support/golden.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace hz::test {
namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel
};

bool ReadPng(const std::string& path, Image& out) {
  png_image image{};
  // libpng's simplified API wants the struct zeroed and the version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set after the header is read and before the size is computed: it makes libpng convert whatever
  // the file holds to RGB, and PNG_IMAGE_SIZE depends on it. A 2x2 image then needs 12 bytes.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool WritePng(const std::string& path, const Image& img) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.width);
  image.height = static_cast<png_uint_32>(img.height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that rows are packed without padding, which is how the rgb
  // vector holds them.
  return png_image_write_to_file(&image, path.c_str(), 0, img.rgb.data(), 0, nullptr) != 0;
}

Image ScreenImage(const Pc& pc) {
  std::vector<std::uint32_t> px;
  pc.Render(px, true);
  Image img;
  img.width = Pc::kWidth;
  // The height follows from how many pixels Render delivered, in rows of kWidth.
  img.height = static_cast<int>(px.size() / Pc::kWidth);
  img.rgb.reserve(px.size() * 3);
  for (std::uint32_t p : px) {
    // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and each cast drops the higher
    // bits: 0x00AA5500 becomes AA, 55, 00.
    img.rgb.push_back(static_cast<std::uint8_t>(p >> 16));
    img.rgb.push_back(static_cast<std::uint8_t>(p >> 8));
    img.rgb.push_back(static_cast<std::uint8_t>(p));
  }
  return img;
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Pc& pc, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(HZ_SOURCE_DIR) / "tests" / "golden";
  const std::string golden = (dir / (name + ".png")).string();
  const std::string actualPath = (dir / (name + "-ACTUAL.png")).string();
  const Image actual = ScreenImage(pc);
  std::error_code ec;
  // Only the variable's presence counts, so even HZ_ACCEPT_GOLDEN=0 accepts.
  if (std::getenv("HZ_ACCEPT_GOLDEN") != nullptr) {
    fs::create_directories(dir, ec);
    fs::remove(actualPath, ec);
    if (!WritePng(golden, actual)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "accepted " << golden;
  }
  Image expected;
  // A file that exists but cannot be decoded as PNG ends up here too.
  if (!ReadPng(golden, expected)) {
    WritePng(actualPath, actual);
    return ::testing::AssertionFailure()
           << "no golden image " << golden << "; look at " << actualPath
           << " and accept it with HZ_ACCEPT_GOLDEN=1";
  }
  // The pixel loop indexes both buffers with the same offset, so the sizes have to agree first.
  if (expected.width != actual.width || expected.height != actual.height) {
    WritePng(actualPath, actual);
    return ::testing::AssertionFailure() << golden << " is " << expected.width << "x" << expected.height
                                         << ", the screen " << actual.width << "x" << actual.height
                                         << "; see " << actualPath;
  }
  long differing = 0;
  int firstX = -1, firstY = -1;
  for (std::size_t i = 0; i < actual.rgb.size(); i += 3) {
    if (actual.rgb[i] != expected.rgb[i] || actual.rgb[i + 1] != expected.rgb[i + 1] ||
        actual.rgb[i + 2] != expected.rgb[i + 2]) {
      // The old value is tested, so only the first difference is recorded; the scan goes row by
      // row, which makes it the leftmost one in the topmost differing row.
      if (differing++ == 0) {
        // i counts bytes, i / 3 pixels. With a width of 640, i = 1926 is pixel 642, hence x = 2, y
        // = 1.
        firstX = static_cast<int>((i / 3) % static_cast<std::size_t>(actual.width));
        firstY = static_cast<int>((i / 3) / static_cast<std::size_t>(actual.width));
      }
    }
  }
  if (differing == 0) {
    // Clears what an earlier failure left behind; the error_code overload keeps a failed removal
    // from throwing.
    fs::remove(actualPath, ec);
    return ::testing::AssertionSuccess();
  }
  WritePng(actualPath, actual);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << golden << ", the first at ("
                                       << firstX << ", " << firstY << "); see " << actualPath;
}

namespace {

// False only when the file cannot be opened; an empty file yields an empty text and true.
bool ReadText(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  out = s.str();
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

// Lines count from 1. A line past the end comes back empty, so it looks the same as a blank one.
std::string LineOf(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 1; std::getline(in, line); ++i)
    if (i == n) return line;
  return "";
}

}  // namespace

::testing::AssertionResult MatchesScreenText(const HeadlessRun& run, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(HZ_SOURCE_DIR) / "tests" / "golden";
  const std::string golden = (dir / (name + ".txt")).string();
  const std::string actualPath = (dir / (name + "-ACTUAL.txt")).string();
  const std::string actual = run.Screen();
  std::error_code ec;
  if (std::getenv("HZ_ACCEPT_GOLDEN") != nullptr) {
    fs::remove(actualPath, ec);
    if (!WriteText(golden, actual)) return ::testing::AssertionFailure() << "cannot write " << golden;
    return ::testing::AssertionSuccess() << "accepted " << golden;
  }
  std::string expected;
  if (!ReadText(golden, expected)) {
    WriteText(actualPath, actual);
    return ::testing::AssertionFailure() << "no golden text " << golden << "; look at " << actualPath
                                         << " and accept it with HZ_ACCEPT_GOLDEN=1";
  }
  if (expected == actual) {
    fs::remove(actualPath, ec);
    return ::testing::AssertionSuccess();
  }
  WriteText(actualPath, actual);
  // Finds the first differing row for the message. The bound stops the loop when the line
  // comparison sees no difference, as when only the final newline is missing; row is then
  // kTextRows + 1.
  int row = 1;
  while (row <= Pc::kTextRows && LineOf(expected, row) == LineOf(actual, row)) ++row;
  return ::testing::AssertionFailure() << "the screen differs from " << golden << ", first in row " << row
                                       << ":\n  expected: \"" << LineOf(expected, row) << "\"\n  actual:   \""
                                       << LineOf(actual, row) << "\"\nthe whole screen is in " << actualPath;
}

}  // namespace hz::test
