/*
 * Takes a DX call from the network to the current target in two steps that share state.wsjtx.
 * PollWsjtxLink runs in the idle tick and merely stores a new call as pending; FollowWsjtxLink
 * acts on it once the map is shown, so a box or menu is not disturbed. Faults from OpenWsjtxLink
 * wait in the same state until FollowWsjtxLink can show them.
 */
#include "main/wsjtx/wsjtx_follow.h"

#include "main/antenna/antenna_menu.h"
#include "main/dialog.h"
#include "main/header.h"
#include "main/lookup.h"
#include "main/map.h"
#include "main/selection.h"
#include "main/target_display.h"
#include "main/tick.h"

namespace hz {
namespace {

constexpr std::size_t kNoticeWidth = 20;

// A call sign from the network as the target prompt would hold it: letters
// in upper case, only the characters a call sign has (letters, digits, "/").
std::string CallOf(std::string_view text) {
  std::string call;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
    // One character outside the set drops the whole call: "K1ABC-7" gives an empty text, not
    // "K1ABC7".
    if (!keep) return {};
    call.push_back(c);
  }
  return call;
}

std::string SenderName(const std::string& id) {
  if (id.rfind("JTDX", 0) == 0) return "JTDX";
  return "WSJT-X";
}

void ShowLinkFault(MainState& state, Pc& pc) {
  DialogBox(state, pc);
  pc.PrintAt(12, 20, "***  WSJT-X link  ***");
  // The message, wrapped at the box's inner width.
  constexpr std::size_t kWidth = 54;
  std::string rest = state.wsjtx.fault;
  for (int row = 14; row <= 17 && !rest.empty(); ++row) {
    // A blank at index 54 still counts, so a row can hold a full 54 characters. With no blank to
    // break at, the word itself is cut.
    std::size_t cut = rest.size() <= kWidth ? rest.size() : rest.rfind(' ', kWidth);
    if (cut == std::string::npos || cut == 0) cut = std::min(kWidth, rest.size());
    pc.PrintAt(row, 13, rest.substr(0, cut));
    rest = rest.substr(std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0)));
  }
  pc.PrintAt(18, 13, "The link is off until hzntlink.cfg is mended.");
  pc.PrintAt(19, 13, "hit any key to continue");
  pc.Beep();
  WaitMenuKey(state, pc);
  state.wsjtx.fault.clear();
  Tick(state, pc);
  RedrawMap(state, pc);
}

// Makes the report's DX call the current target, or says why not.
void Follow(MainState& state, Pc& pc, const WsjtxMessage& report) {
  WsjtxLinkState& link = state.wsjtx;
  const std::string call = CallOf(report.dxCall);
  state.selectionList.entries.clear();
  const std::string lookupPrefix = ReducePrefix(call, state.files.atlas.crossRef);
  FindTargets(lookupPrefix, "", state.files.atlas, state.selectionList);
  TargetTake took = TargetTake::kNotInData;
  // Kept because TakeAtlasTarget may already have replaced the target when the locator turns out
  // to be home.
  const CurrentTarget before = state.target;
  if (!state.selectionList.entries.empty()) took = TakeAtlasTarget(state, state.selectionList.entries.front());
  if (took == TargetTake::kTaken) {
    // The locator replaces the position alone; name and zone stay those of the atlas entry.
    // Without a usable locator the atlas position stands.
    if (const auto centre = LocatorCentreOf(report.dxGrid)) {
      if (AtHome(state, centre->lat, centre->lon)) {
        took = TargetTake::kHome;
        state.target = before;
      } else {
        state.target.lat = centre->lat;
        state.target.lon = centre->lon;
      }
    }
  }
  if (took != TargetTake::kTaken) {
    link.notice = (call.empty() ? std::string("?") : call) + (took == TargetTake::kHome ? " is home" : " not found");
    PrintRangeLine(state, pc);
    return;
  }
  state.roamMode = false;
  link.targetFromLink = true;
  link.notice = "from " + SenderName(report.id);
  FollowWithTheBeam(state);
  Tick(state, pc);
  RedrawMap(state, pc);
  PrintToLine(state, pc);
  PrintRangeLine(state, pc);
}

}  // namespace

void OpenWsjtxLink(MainState& state) {
  WsjtxLinkState& link = state.wsjtx;
  // Closes the old source first, so that its port is free to be opened again.
  link.source.reset();
  try {
    link.setting = ReadLinkSetting();
  } catch (const LinkSettingFault& e) {
    link.setting = LinkSetting{};
    link.fault = e.message;
    return;
  }
  if (!link.setting.enabled) return;
  std::string failure;
  link.source = UdpListener::Open(link.setting, failure);
  if (!link.source) link.fault = "Listening for WSJT-X: " + failure;
}

void PollWsjtxLink(MainState& state) {
  WsjtxLinkState& link = state.wsjtx;
  if (!link.source) return;
  while (const std::optional<std::string> datagram = link.source->Receive()) {
    const std::optional<WsjtxMessage> m = ReadWsjtxMessage(*datagram);
    if (!m || m->type != WsjtxType::kStatus) continue;
    const std::string call = CallOf(m->dxCall);
    // The same call sent again is passed over, so a target chosen by hand in the meantime is not
    // taken away by repeated messages.
    if (call == link.lastCall) continue;
    // An empty call is remembered too: the same call coming back after a clear counts as new. Of
    // several new calls in one poll the last one wins.
    link.lastCall = call;
    if (call.empty()) {
      // WSJT-X cleared its DX call: nothing to follow until a call comes.
      link.pending.reset();
      continue;
    }
    link.pending = *m;
  }
}

void FollowWsjtxLink(MainState& state, Pc& pc) {
  if (!state.wsjtx.fault.empty()) ShowLinkFault(state, pc);
  PollWsjtxLink(state);
  if (!state.wsjtx.pending || state.shown != Shown::kMap) return;
  // Copied and cleared before Follow, which ticks and so polls again: a report arriving meanwhile
  // would be lost if the clearing came after.
  const WsjtxMessage report = *state.wsjtx.pending;
  state.wsjtx.pending.reset();
  Follow(state, pc, report);
}

std::string WsjtxNoticeText(const MainState& state) {
  const std::string text = state.wsjtx.notice.substr(0, kNoticeWidth);
  // Set to the right: "from JTDX" has 9 characters and gets 11 blanks before it.
  return std::string(kNoticeWidth - text.size(), ' ') + text;
}

}  // namespace hz
