#pragma once
// The words of one item of a link setting file (hzntrot.cfg, hzntlink.cfg):
// runs of characters between blanks and tabs.
#include <string>
#include <string_view>
#include <vector>

namespace hz {

std::vector<std::string> SettingWords(std::string_view item);

}  // namespace hz
