/*
 * Loads a printer's nine settings and turns the escapes in its control strings into bytes.
 * LoadPrinterConfig checks that the file exists, reads the raw items and then decodes them; it
 * hands back either a configuration or a problem text for the user, and turns a FileError into
 * such a text itself.
 */
#include "print/printer_config.h"

#include "common/pc/errors.h"
#include "common/files.h"
#include "core/number_text.h"
#include "core/rounding.h"

namespace hz {

std::optional<std::string> DecodeEscapes(std::string_view text, std::string* badEscape) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    // Takes up to three characters after the backslash, fewer at the end of the text. The index
    // moves by the number really taken, so it cannot run past the end.
    const std::string_view spelled = text.substr(i + 1, 3);
    i += 1 + spelled.size();
    const double value = RoundHalfEven(NumberValue(spelled));
    // Written as a negated range so that a NaN would be refused too. An escape such as \300 fails
    // here and is handed back as spelled.
    if (!(value >= 0.0 && value <= 255.0)) {
      if (badEscape) *badEscape = "\\" + std::string(spelled);
      return std::nullopt;
    }
    out += static_cast<char>(static_cast<unsigned char>(value));
  }
  return out;
}

PrinterConfig ReadPrinterConfigItems(ItemReader& reader, int* itemsRead) {
  PrinterConfig c;
  // The order of this list is the order of the items in the file.
  std::string* const items[kPrinterConfigItems] = {
      &c.printerName, &c.endOfJob,  &c.startOfJob,  &c.chartMode, &c.setupExtra,
      &c.draftMode,   &c.qualityMode, &c.degreeMark, &c.minuteMark};
  if (itemsRead) *itemsRead = 0;
  for (std::string* item : items) {
    bool quoted = false;
    reader.ReadItem(*item, &quoted);
    // Trailing spaces are kept only when the item was quoted, so a control string that ends in a
    // space needs its quotes.
    if (!quoted)
      while (!item->empty() && item->back() == ' ') item->pop_back();
    // Counted after the read, so when ReadItem throws the caller still knows how many items came
    // in whole.
    if (itemsRead) ++*itemsRead;
  }
  return c;
}

std::optional<PrinterConfig> DecodePrinterConfig(const PrinterConfig& items, int* badItem,
                                                 std::string* badEscape) {
  PrinterConfig c = items;
  std::string* const controls[] = {&c.endOfJob,  &c.startOfJob,  &c.chartMode,
                                   &c.setupExtra, &c.draftMode,  &c.qualityMode,
                                   &c.degreeMark, &c.minuteMark};
  // The printer's name is item 1 and is not decoded, so the control strings count from 2. Their
  // order above must match the reading order, or a fault would name the wrong item.
  int number = 2;
  for (std::string* item : controls) {
    std::optional<std::string> bytes = DecodeEscapes(*item, badEscape);
    if (!bytes) {
      if (badItem) *badItem = number;
      return std::nullopt;
    }
    *item = std::move(*bytes);
    ++number;
  }
  return c;
}

PrinterConfigRead LoadPrinterConfig() {
  PrinterConfigRead out;
  const std::string file = kPrinterConfigFile;
  PrinterConfig items;
  // Declared outside the try block so that the handler can say how many items were read before the
  // file ended.
  int read = 0;
  try {
    if (!FileExists(file)) {
      out.problem = "There is no printer configuration (" + file +
                    "). Choose a printer with (C)onfigure printer.";
      return out;
    }
    std::unique_ptr<ItemReader> reader = OpenItems(file);
    items = ReadPrinterConfigItems(*reader, &read);
  } catch (const FileError& e) {
    if (e.code == kInputPastEnd)
      out.problem = file + " holds " + std::to_string(read) +
                    " of its nine items. Choose the printer again with (C)onfigure printer.";
    else
      out.problem = file + " cannot be read: " + e.Message() + ".";
    return out;
  }
  int bad = 0;
  std::string escape;
  out.config = DecodePrinterConfig(items, &bad, &escape);
  if (!out.config)
    out.problem = "Item " + std::to_string(bad) + " of " + file + " holds the escape " + escape +
                  ", which is not a byte (0 to 255).";
  return out;
}

}  // namespace hz
