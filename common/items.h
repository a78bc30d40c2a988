#pragma once
// The item reader of the system's text files, and the CR LF line form.
//
// A text file is read item by item: leading blanks and empty lines are passed
// over, an item ends at a comma or at the end of its line, and a double quote
// starts an item that runs to the next double quote (what follows the closing
// quote up to the next comma or line end is passed over). Lines end with CR LF;
// a lone CR or a lone LF also ends a line. Every byte from 0 to 255 is data.
// Reading beyond the last byte throws FileError 62 ("Input past end of file").
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hz {

// Where the bytes come from: a text held in memory, or a file read through a
// buffer (so a file of any size is read in bounded memory).
class ByteSource {
 public:
  // Over a copy of the text; `name` is given in errors.
  explicit ByteSource(std::string text, std::string name = {});
  // Over an open file, which the source closes; read errors throw 57.
  ByteSource(std::FILE* file, std::string name);
  // Over the bytes `pending`, then the rest of the open file.
  ByteSource(std::string pending, std::FILE* file, std::string name);
  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // The next byte (0-255) or -1 at the end.
  int Peek() { return pos_ < buf_.size() ? static_cast<unsigned char>(buf_[pos_]) : PeekFilled(); }
  // The same, and moves past it.
  int Get() { return pos_ < buf_.size() ? static_cast<unsigned char>(buf_[pos_++]) : GetFilled(); }
  // Appends the bytes up to (not including) the first byte of `stops` or the
  // end, and moves past them.
  void AppendUntil(std::string& out, std::string_view stops);
  const std::string& Name() const { return name_; }

 private:
  bool Fill();
  int PeekFilled();
  int GetFilled();
  std::string buf_;
  size_t pos_ = 0;
  std::FILE* file_ = nullptr;
  bool eof_ = false;
  std::string name_;
};

class ItemReader {
 public:
  explicit ItemReader(std::unique_ptr<ByteSource> source) : src_(std::move(source)) {}
  // Over text in memory.
  explicit ItemReader(std::string text, std::string name = {})
      : src_(std::make_unique<ByteSource>(std::move(text), std::move(name))) {}

  // The next item by the rules above; throws 62 when no item is left.
  std::string ReadItem();
  // The same into `item` (its storage reused); `quoted`, when given, tells
  // whether the item was in double quotes.
  void ReadItem(std::string& item, bool* quoted = nullptr);
  // The next item read as a number (NumberValue).
  float ReadNumber();
  // The next whole line without its line end, blanks kept; an empty line gives
  // an empty text. Throws 62 at the end of the file.
  std::string ReadLine();
  // True when no byte is left.
  bool AtEndOfFile() { return src_->Peek() < 0; }
  // True when only blanks and line ends are left (so no further item); the
  // blanks and line ends are passed over.
  bool NoMoreItems();
  // The name given in errors (the file's).
  const std::string& Name() const { return src_->Name(); }

 private:
  void PassLineEnd();  // after an item: one comma or one line end
  [[noreturn]] void PastEnd();
  std::unique_ptr<ByteSource> src_;
};

// The items of one line by the same rules: leading blanks skipped, an item
// ends at a comma, a double quote starts an item that runs to the next double
// quote (or the end of the line), and a comma is always followed by one more
// item (empty when nothing comes after it). A line of blanks only has none.
std::vector<std::string> ItemsOfLine(std::string_view line);

// How a writer puts a text item so that the item reader gives it back: the
// text itself when it reads back as it is; in double quotes when it is empty,
// holds a comma or a line end, or begins with a blank or a double quote (the
// double quotes it holds are then dropped, since a quoted item cannot hold
// one).
std::string ItemText(std::string_view item);

// The line with CR LF appended to out.
void AppendLine(std::string& out, std::string_view line);

}  // namespace hz
