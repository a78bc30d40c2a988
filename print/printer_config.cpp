#include "print/printer_config.h"

#include "core/number_text.h"
#include "core/rounding.h"

namespace hz {

std::optional<std::string> DecodeEscapes(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    const std::string_view spelled = text.substr(i + 1, 3);
    i += 1 + spelled.size();
    const double value = RoundHalfEven(NumberValue(spelled));
    if (!(value >= 0.0 && value <= 255.0)) return std::nullopt;
    out += static_cast<char>(static_cast<unsigned char>(value));
  }
  return out;
}

PrinterConfig ReadPrinterConfigItems(ItemReader& reader) {
  PrinterConfig c;
  std::string* const items[kPrinterConfigItems] = {
      &c.printerName, &c.endOfJob,  &c.startOfJob,  &c.chartMode, &c.setupExtra,
      &c.draftMode,   &c.qualityMode, &c.degreeMark, &c.minuteMark};
  for (std::string* item : items) *item = reader.ReadItem();
  return c;
}

std::optional<PrinterConfig> DecodePrinterConfig(const PrinterConfig& items, int* badItem) {
  PrinterConfig c = items;
  std::string* const controls[] = {&c.endOfJob,  &c.startOfJob,  &c.chartMode,
                                   &c.setupExtra, &c.draftMode,  &c.qualityMode,
                                   &c.degreeMark, &c.minuteMark};
  int number = 2;
  for (std::string* item : controls) {
    std::optional<std::string> bytes = DecodeEscapes(*item);
    if (!bytes) {
      if (badItem) *badItem = number;
      return std::nullopt;
    }
    *item = std::move(*bytes);
    ++number;
  }
  return c;
}

}  // namespace hz
