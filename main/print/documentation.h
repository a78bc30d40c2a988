#pragma once
// The print menu's "D": the documentation file "hzntdocm.doc" of the working
// directory on the printer, line by line without change. A line whose first
// character is "~" is a page break (a form feed; the rest of it is not
// printed); a byte 26 ends the text as the end of the file does.
#include <string>
#include <string_view>

#include "common/pc/pc.h"

namespace hz {

struct MainState;

inline constexpr const char* kDocumentationFile = "hzntdocm.doc";

// The bytes the documentation text sends after the set-up strings: each line
// with CR LF, a form feed and CR LF for a "~" line, and a form feed and CR LF
// at the end (endOfJob is not among them).
std::string DocumentationBytes(std::string_view text);

void PrintDocumentation(MainState& state, Pc& pc);

}  // namespace hz
