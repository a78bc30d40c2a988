/*
 * Turns the text of the link setting file into a LinkSetting. ParseLinkSetting starts from the
 * defaults, takes each item apart with SettingWords and lets Listen and Port fill in address,
 * multicast flag and port; whatever breaks the form goes to SettingFault, which throws.
 * ReadLinkSetting supplies the file's content and turns read errors into the same fault type, so
 * callers handle one kind.
 */
#include "link/wsjtx_setting.h"

#include <arpa/inet.h>

#include <vector>

#include "common/files.h"
#include "common/items.h"
#include "link/setting_words.h"
#include "common/pc/errors.h"
#include "core/ascii_case.h"

namespace hz {
namespace {

[[noreturn]] void SettingFault(const std::string& what) {
  throw LinkSettingFault{std::string(kLinkSettingFile) + ": " + what};
}

// A keyword in any letter case.
bool SameWord(std::string_view word, std::string_view keyword) { return LowerCase(std::string(word)) == keyword; }

int Port(const std::string& text, const std::string& item) {
  int v = 0;
  // At most five digits keeps v at 99999 or below, so it cannot overflow before the range check.
  bool ok = !text.empty() && text.size() <= 5;
  for (std::size_t i = 0; ok && i < text.size(); ++i) {
    ok = text[i] >= '0' && text[i] <= '9';
    v = v * 10 + (text[i] - '0');
  }
  if (!ok || v < 1 || v > 65535) SettingFault("\"" + text + "\" in \"" + item + "\" is not a UDP port from 1 to 65535");
  return v;
}

void Listen(LinkSetting& s, const std::string& where, const std::string& item) {
  const std::size_t colon = where.rfind(':');
  std::string portText = where;
  // Without a colon the default address stays; with one, the part before it must be an address, so
  // ":2237" is a fault.
  if (colon != std::string::npos) {
    s.address = where.substr(0, colon);
    portText = where.substr(colon + 1);
    in_addr a{};
    if (inet_pton(AF_INET, s.address.c_str(), &a) != 1)
      SettingFault("\"" + s.address + "\" in \"" + item + "\" is not an IPv4 address such as 127.0.0.1");
    const std::uint32_t host = ntohl(a.s_addr);
    // Group addresses start with the bits 1110: 224 is 0xe0 and 239 is 0xef, so both give 0xe
    // here, while 127 (0x7f) gives 7.
    s.multicast = (host >> 28) == 0xe;
  }
  s.port = Port(portText, item);
}

}  // namespace

LinkSetting ParseLinkSetting(std::string_view content) {
  LinkSetting s;
  ItemReader items{std::string(content), kLinkSettingFile};
  bool seen = false;
  while (!items.NoMoreItems()) {
    const std::string item = items.ReadItem();
    const std::vector<std::string> w = SettingWords(item);
    // An item with no words is no setting, so it does not count towards the one allowed.
    if (w.empty()) continue;
    if (seen) SettingFault("a second setting \"" + item + "\" (write one line: none, or wsjtx [ADDRESS:]PORT)");
    seen = true;
    if (SameWord(w[0], "none")) {
      if (w.size() != 1) SettingFault("\"none\" takes nothing after it: \"" + item + "\"");
    } else if (SameWord(w[0], "wsjtx")) {
      if (w.size() > 2) SettingFault("\"" + item + "\" has more than wsjtx [ADDRESS:]PORT");
      s.enabled = true;
      if (w.size() == 2) Listen(s, w[1], item);
    } else {
      SettingFault("\"" + item + "\" is neither none nor wsjtx [ADDRESS:]PORT");
    }
  }
  return s;
}

LinkSetting ReadLinkSetting() {
  try {
    if (!FileExists(kLinkSettingFile)) return LinkSetting{};
    return ParseLinkSetting(ReadWholeFile(kLinkSettingFile));
  } catch (const FileError& e) {
    throw LinkSettingFault{std::string(kLinkSettingFile) + " cannot be read: " + e.Message()};
  }
}

std::string LinkWhere(const LinkSetting& s) { return s.address + ":" + std::to_string(s.port); }

}  // namespace hz
