/*
 * Splits one item by skipping blanks and tabs, then taking characters up to the next; an empty or
 * blank item gives no words.
 */
#include "link/setting_words.h"

namespace hz {

std::vector<std::string> SettingWords(std::string_view item) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < item.size()) {
    while (i < item.size() && (item[i] == ' ' || item[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < item.size() && item[j] != ' ' && item[j] != '\t') ++j;
    if (j > i) words.emplace_back(item.substr(i, j - i));
    i = j;
  }
  return words;
}

}  // namespace hz
