#pragma once
// The chosen printer, "hzntprtr.cfg": nine items, an exact copy of one block of
// the printer definitions "hzntprtr.def" (printsel/).
//
// Items 2 to 9 are control strings in the escape form: a "\" and the three
// characters after it stand for one byte, the value those three characters
// spell when read as a number (NumberValue), rounded to the nearest whole
// number with a half going to the even neighbour. The three characters are
// consumed whatever they are; when fewer than three follow, those that remain
// are read. Every other character stands for itself. So "\027E" is the two
// bytes 27 and 69, "\015" the single byte 15, and there is no escape for the
// backslash itself. Item 1, the name, is used unchanged.
#include <optional>
#include <string>
#include <string_view>

#include "common/items.h"

namespace hz {

constexpr const char* kPrinterConfigFile = "hzntprtr.cfg";
constexpr int kPrinterConfigItems = 9;

struct PrinterConfig {
  std::string printerName;  // shown while the bearing chart prints
  std::string endOfJob;     // sent at the end of every job
  std::string startOfJob;   // sent first in every job
  std::string chartMode;    // sent after startOfJob for the bearing chart only
  std::string setupExtra;   // when not empty: after the quality string, before the draft string
  std::string draftMode;    // sent when draft mode is chosen
  std::string qualityMode;  // sent when quality mode is chosen; empty: no mode is asked for
  std::string degreeMark;   // written after whole degrees on the chart
  std::string minuteMark;   // written after minutes on the chart
};

// The bytes of a control string in the escape form, or nothing when an escape
// spells a value outside 0 to 255 (such a string cannot be sent as it stands;
// `badEscape`, when given, receives that escape as written).
std::optional<std::string> DecodeEscapes(std::string_view text, std::string* badEscape = nullptr);

// The nine items as written, read one after the other by the item rules (so an
// empty control string must be written as two double quotes). Blanks at the
// end of an item that is not in double quotes are not part of it. Throws
// FileError 62 when the source holds fewer than nine items; `itemsRead`, when
// given, counts the items read before that.
PrinterConfig ReadPrinterConfigItems(ItemReader& reader, int* itemsRead = nullptr);

// Items 2 to 9 decoded, the name unchanged; nothing when an escape of some
// item is out of range (`badItem`, when given, receives its number 2 to 9).
std::optional<PrinterConfig> DecodePrinterConfig(const PrinterConfig& items, int* badItem = nullptr,
                                                 std::string* badEscape = nullptr);

// The main program's reading of hzntprtr.cfg at a print job: all nine items,
// decoded. When the file cannot be used, `problem` says why in words for the
// dialog box (a missing file, fewer than nine items, an escape above 255) and
// `config` is empty.
struct PrinterConfigRead {
  std::optional<PrinterConfig> config;
  std::string problem;
};
PrinterConfigRead LoadPrinterConfig();

}  // namespace hz
