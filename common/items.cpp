/*
 * Takes text apart into items and lines, and writes an item so that it reads back. ByteSource
 * hands out bytes from one buffer and refills it from the file once it is used up; ItemReader
 * builds items on its Peek, Get and AppendUntil. The position lives in the source, so ReadItem,
 * ReadNumber and ReadLine can be mixed, each going on where the last one stopped. ItemsOfLine does
 * the same work on a line already in memory.
 */
#include "common/items.h"

#include <algorithm>
#include <cstring>

#include "common/pc/errors.h"
#include "core/number_text.h"

namespace hz {

namespace {
constexpr size_t kBufferSize = 64 * 1024;
}

ByteSource::ByteSource(std::string text, std::string name)
    : buf_(std::move(text)), eof_(true), name_(std::move(name)) {}

ByteSource::ByteSource(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}

ByteSource::ByteSource(std::string pending, std::FILE* file, std::string name)
    : buf_(std::move(pending)), file_(file), name_(std::move(name)) {}

ByteSource::~ByteSource() {
  if (file_) std::fclose(file_);
}

// Loads a block only when the buffer is used up, so pending bytes come out before the first read
// from the file. A short block marks the end; a file of exactly 65536 bytes fills one block and
// takes a second read, which gets 0 bytes.
bool ByteSource::Fill() {
  if (pos_ < buf_.size()) return true;
  if (eof_ || !file_) return false;
  buf_.resize(kBufferSize);
  size_t got = std::fread(buf_.data(), 1, kBufferSize, file_);
  buf_.resize(got);
  pos_ = 0;
  if (got < kBufferSize) {
    if (std::ferror(file_)) throw FileError{kDeviceIoError, name_};
    eof_ = true;
  }
  return got > 0;
}

int ByteSource::PeekFilled() {
  if (!Fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

int ByteSource::GetFilled() {
  if (!Fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_++]);
}

void ByteSource::AppendUntil(std::string& out, std::string_view stops) {
  // At most three stop bytes, tested in place (find_first_of would search the
  // stops for every byte).
  const char s0 = stops.empty() ? '\0' : stops[0];
  // Missing stops repeat the last one given, so a lone quote makes all three equal and takes the
  // memchr path.
  const char s1 = stops.size() > 1 ? stops[1] : s0;
  const char s2 = stops.size() > 2 ? stops[2] : s1;
  while (Fill()) {
    const char* const begin = buf_.data() + pos_;
    const char* const end = buf_.data() + buf_.size();
    const char* p = begin;
    if (s0 == s1 && s1 == s2) {
      p = static_cast<const char*>(std::memchr(begin, s0, static_cast<size_t>(end - begin)));
      if (p == nullptr) p = end;
    } else {
      while (p < end && *p != s0 && *p != s1 && *p != s2) ++p;
    }
    out.append(begin, static_cast<size_t>(p - begin));
    pos_ += static_cast<size_t>(p - begin);
    // The stop byte stays unread for the caller. Without one in this block the loop goes on in the
    // next, so an item may span blocks.
    if (p < end) return;
  }
}

void ItemReader::PastEnd() { throw FileError{kInputPastEnd, src_->Name()}; }

bool ItemReader::NoMoreItems() {
  for (;;) {
    int c = src_->Peek();
    if (c < 0) return true;
    if (c != ' ' && c != '\r' && c != '\n') return false;
    src_->Get();
  }
}

void ItemReader::PassLineEnd() {
  int c = src_->Peek();
  if (c == ',') {
    src_->Get();
  } else if (c == '\r') {
    src_->Get();
    if (src_->Peek() == '\n') src_->Get();
  } else if (c == '\n') {
    src_->Get();
  }
}

std::string ItemReader::ReadItem() {
  std::string item;
  ReadItem(item);
  return item;
}

void ItemReader::ReadItem(std::string& item, bool* quoted) {
  // Line ends are passed over here too, so after "a," at the end of a line the next item comes
  // from the following line, where ItemsOfLine gives an empty one.
  if (NoMoreItems()) PastEnd();
  item.clear();
  if (quoted) *quoted = src_->Peek() == '"';
  if (src_->Peek() == '"') {
    src_->Get();
    // Only a quote stops this, so commas and line ends inside the quotes belong to the item.
    src_->AppendUntil(item, "\"");
    src_->Get();  // the closing quote, if any
    // Anything between the closing quote and the end of the item is passed over.
    for (int c = src_->Peek(); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = src_->Peek())
      src_->Get();
  } else {
    src_->AppendUntil(item, std::string_view(",\r\n", 3));
  }
  PassLineEnd();
}

float ItemReader::ReadNumber() { return NumberValue(ReadItem()); }

std::string ItemReader::ReadLine() {
  if (src_->Peek() < 0) PastEnd();
  std::string line;
  src_->AppendUntil(line, std::string_view("\r\n", 2));
  PassLineEnd();
  return line;
}

std::vector<std::string> ItemsOfLine(std::string_view line) {
  std::vector<std::string> items;
  if (line.find_first_not_of(' ') == std::string_view::npos) return items;
  size_t at = 0;
  for (;;) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::string item;
    if (at < line.size() && line[at] == '"') {
      const size_t close = line.find('"', at + 1);
      const size_t end = close == std::string_view::npos ? line.size() : close;
      item.assign(line.substr(at + 1, end - at - 1));
      // Anything between the closing quote and the comma is passed over.
      at = end;
      while (at < line.size() && line[at] != ',') ++at;
    } else {
      const size_t comma = std::min(line.find(',', at), line.size());
      item.assign(line.substr(at, comma - at));
      at = comma;
    }
    items.push_back(std::move(item));
    if (at >= line.size()) return items;
    // For "a," this makes at 2, the line's length, and the next round adds an empty item before
    // returning.
    ++at;  // past the comma: one more item follows
  }
}

std::string ItemText(std::string_view item) {
  // Trailing blanks and quotes further in need no quoting, since an unquoted item runs unchanged
  // to its comma or line end.
  const bool plain = !item.empty() && item[0] != ' ' && item[0] != '"' &&
                     item.find_first_of(",\r\n") == std::string_view::npos;
  if (plain) return std::string(item);
  std::string quoted = "\"";
  for (char c : item)
    if (c != '"') quoted += c;
  quoted += '"';
  return quoted;
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out += "\r\n";
}

}  // namespace hz
