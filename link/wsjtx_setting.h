#pragma once
// The WSJT-X link setting: the working directory's file "hzntlink.cfg", read
// by the item rules (one item, so one line):
//   none                     no link (the delivered file)
//   wsjtx [ADDRESS:]PORT     listen for WSJT-X or JTDX on UDP PORT (2237 is
//                            their default) at the IPv4 ADDRESS (default
//                            127.0.0.1); a multicast group address, such as
//                            224.0.0.73 or 239.255.0.1, joins the group, so
//                            that a logger can listen to the same reports
//   wsjtx                    the same on 127.0.0.1:2237
// Keywords take any letter case. A missing file, or one without items, means
// "none". Every fault is a LinkSettingFault whose message names the file and
// what is wrong.
#include <string>
#include <string_view>

namespace hz {

inline constexpr const char* kLinkSettingFile = "hzntlink.cfg";
inline constexpr int kWsjtxDefaultPort = 2237;

struct LinkSetting {
  bool enabled = false;
  std::string address = "127.0.0.1";  // dotted IPv4
  int port = kWsjtxDefaultPort;
  bool multicast = false;  // the address is a group (224.0.0.0 to 239.255.255.255)
  bool operator==(const LinkSetting&) const = default;
};

struct LinkSettingFault {
  std::string message;
};

LinkSetting ParseLinkSetting(std::string_view content);
// Reads hzntlink.cfg of the working directory ("none" when it is missing).
LinkSetting ReadLinkSetting();
// "127.0.0.1:2237".
std::string LinkWhere(const LinkSetting& setting);

}  // namespace hz
