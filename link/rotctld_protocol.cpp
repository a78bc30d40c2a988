/*
 * Builds the request lines for rotctld and takes its replies apart, keeping no state between
 * calls. ScanReply finds the frame of one reply in the bytes received so far; ReplyAzimuth and
 * ReplyRange then pick numbers out of its lines through ReplyValue and ReplyNumber. The caller
 * keeps the buffer, calls ScanReply again as more bytes come, and removes the used bytes after a
 * complete reply.
 */
#include "link/rotctld_protocol.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/ascii_case.h"

namespace hz {
namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// "RPRT n": the code, or nullopt when the line is not one. `isRprt` tells
// whether the line begins as one (so a bad code is garbage, not a value).
std::optional<int> RprtCode(std::string_view line, bool& isRprt) {
  // A bare "RPRT" counts as such a line but has no code, so the caller treats it as garbage. For
  // "RPRT -1" the part after the fourth letter is trimmed to "-1" and read whole.
  isRprt = line.substr(0, 5) == "RPRT " || line == "RPRT";
  if (!isRprt) return std::nullopt;
  std::string_view n = TrimBlanks(line.substr(4));
  if (!n.empty() && n.front() == '+') n.remove_prefix(1);
  int code = 0;
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), code);
  if (n.empty() || ec != std::errc() || end != n.data() + n.size()) return std::nullopt;
  return code;
}

// RotatorClient::Pump cuts this text at its first quote to get the excerpt, so `what` must not
// contain a quote itself.
ReplyScan Garbage(std::string what, std::string_view bytes) {
  ReplyScan s;
  s.state = ReplyScan::kGarbage;
  s.what = std::move(what) + ": \"" + ReplyExcerpt(bytes) + "\"";
  return s;
}

}  // namespace

std::string GetPositionRequest() { return "+\\get_pos\n"; }
std::string StopRequest() { return "+\\stop\n"; }
std::string ParkRequest() { return "+\\park\n"; }
std::string CapsRequest() { return "+\\dump_caps\n"; }

std::string SetPositionRequest(float azimuth) {
  char buf[48];
  // Rounding to one decimal shifts the azimuth by at most about 0.05 degrees, well inside the one
  // degree within which RotatorClient counts a turn as arrived.
  std::snprintf(buf, sizeof buf, "+\\set_pos %.1f 0.0\n", static_cast<double>(azimuth));
  return buf;
}

// For "+\set_pos 332.0 0.0" the two leading signs are dropped and the name ends at the blank,
// giving "set_pos", which is what ScanReply expects before the colon of the echo.
std::string CommandOfRequest(std::string_view request) {
  if (!request.empty() && request.front() == '+') request.remove_prefix(1);
  if (!request.empty() && request.front() == '\\') request.remove_prefix(1);
  const std::size_t end = request.find_first_of(" \n");
  return std::string(request.substr(0, end));
}

// Each call scans from the first byte again, so a reply may arrive in pieces of any size. The
// fields of the result are meaningful as a reply only when the state is kComplete.
ReplyScan ScanReply(std::string_view bytes, std::string_view command) {
  ReplyScan scan;
  std::size_t pos = 0;
  bool first = true;
  while (pos < bytes.size()) {
    const std::size_t nl = bytes.find('\n', pos);
    const std::size_t lineEnd = nl == std::string_view::npos ? bytes.size() : nl;
    std::string_view line = bytes.substr(pos, lineEnd - pos);
    // Checked even on a line that is not whole yet, so binary data is refused without waiting for
    // a line end. A CR is let through here because its LF may still be on the way; the second
    // check refuses one anywhere but at the end.
    for (unsigned char c : line) {
      if ((c < 32 && c != '\t' && c != '\r') || c > 126) return Garbage("a byte that is no text", bytes);
    }
    if (line.size() > kReplyLineLimit) return Garbage("a line too long", bytes);
    // Leaves pos at the start of the unfinished line, which the check after the loop relies on.
    if (nl == std::string_view::npos) break;  // the line is not whole yet
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (unsigned char c : line) {
      if (c == '\r') return Garbage("a byte that is no text", bytes);
    }
    pos = nl + 1;
    bool isRprt = false;
    const std::optional<int> code = RprtCode(line, isRprt);
    // Tested before the echo, so a lone RPRT line completes a reply with an empty echo. Bytes
    // after this line are left for the next scan.
    if (isRprt) {
      if (!code) return Garbage("a bad RPRT line", bytes);
      scan.state = ReplyScan::kComplete;
      scan.used = pos;
      scan.reply.code = *code;
      return scan;
    }
    if (first) {
      // The name before the first colon must equal the command exactly, letter case included. This
      // keeps a reply from being credited to the wrong request.
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos || line.substr(0, colon) != command)
        return Garbage("not the reply to " + std::string(command), bytes);
      scan.reply.echo = std::string(line);
      first = false;
    } else {
      scan.reply.lines.emplace_back(line);
    }
  }
  // Incomplete so far: is the start still a reply's beginning?
  if (first && pos < bytes.size()) {
    // An unfinished first line is compared as far as it goes. For get_pos, "get_" and "RP" may
    // still become a reply and are waited for; "Az" can become neither and is refused at once.
    const std::string_view start = bytes.substr(pos);
    const std::string expected = std::string(command) + ":";
    const std::string_view rprt = "RPRT";
    const std::size_t n = std::min(start.size(), expected.size());
    const std::size_t m = std::min(start.size(), rprt.size());
    if (start.substr(0, n) != std::string_view(expected).substr(0, n) && start.substr(0, m) != rprt.substr(0, m))
      return Garbage("not the reply to " + std::string(command), bytes);
  }
  // Reached only without an RPRT line, so this bounds how much the caller gathers for a reply that
  // never ends.
  if (bytes.size() > kReplyLimit) return Garbage("a reply too long", bytes);
  scan.state = ReplyScan::kIncomplete;
  return scan;
}

std::optional<std::string> ReplyValue(const RotctldReply& reply, std::string_view key) {
  // The first line with the key wins. The split is at the first colon, so a value may contain
  // further colons, and lines without a colon are skipped.
  for (const std::string& l : reply.lines) {
    const std::size_t colon = l.find(':');
    if (colon == std::string::npos) continue;
    if (SameLetters(TrimBlanks(std::string_view(l).substr(0, colon)), key))
      return std::string(TrimBlanks(std::string_view(l).substr(colon + 1)));
  }
  return std::nullopt;
}

std::optional<float> ReplyNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be the number: "147.00" passes, while "147.00 deg" and an empty value do
  // not.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) ||
      std::fabs(v) > 100000.0)
    return std::nullopt;
  return static_cast<float>(v);
}

std::optional<float> ReplyAzimuth(const RotctldReply& reply) {
  const std::optional<std::string> v = ReplyValue(reply, "Azimuth");
  if (!v) return std::nullopt;
  return ReplyNumber(*v);
}

std::optional<RotorRange> ReplyRange(const RotctldReply& reply) {
  const std::optional<std::string> lo = ReplyValue(reply, "Min Azimuth");
  const std::optional<std::string> hi = ReplyValue(reply, "Max Azimuth");
  if (!lo || !hi) return std::nullopt;
  const std::optional<float> a = ReplyNumber(*lo), b = ReplyNumber(*hi);
  // Limits of 0.00 and 450.00 give the range 0 to 450; equal or reversed limits give none, and
  // RotatorClient then asks for a range line in the setting.
  if (!a || !b || !(*a < *b)) return std::nullopt;
  return RotorRange{*a, *b};
}

std::string_view HamlibErrorText(int code) {
  static constexpr std::string_view kTexts[] = {
      "",
      "invalid parameter",
      "invalid configuration",
      "memory shortage",
      "not implemented",
      "communication timed out",
      "I/O error",
      "internal Hamlib error",
      "protocol error",
      "command rejected by the rotor",
      "argument truncated",
      "not available",
      "target VFO not accessible",
      "bus error",
      "bus collision",
      "bad handle or argument",
      "invalid VFO",
      "argument out of domain",
      "deprecated",
      "security error",
      "rotor not powered on",
  };
  // The negated code is the index, so -5 gives "communication timed out", and the empty first
  // entry keeps the numbers in step. The bound of -20 must move with the table if entries are
  // added.
  if (code >= 0 || code < -20) return "";
  return kTexts[-code];
}

std::string ReplyExcerpt(std::string_view bytes, std::size_t most) {
  std::string out;
  for (unsigned char c : bytes) {
    // The limit counts characters already written, so a cut excerpt is up to three longer than
    // `most` because of the dots.
    if (out.size() >= most) {
      out += "...";
      break;
    }
    if (c == '\n') {
      out += '|';
    } else if (c == '\r') {
      continue;
    } else {
      // A quote is replaced as well, since callers put the excerpt between quotes. A reply
      // "get_pos:", CR LF, "RPRT 0", LF is shown as "get_pos:|RPRT 0", the last bar being removed
      // below.
      out += (c >= 32 && c <= 126 && c != '"') ? static_cast<char>(c) : '?';
    }
  }
  while (!out.empty() && out.back() == '|') out.pop_back();
  return out;
}

}  // namespace hz
