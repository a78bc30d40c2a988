/*
 * Carries out one rotator order in stages, each of which can end the call: check the words, read
 * the setting, give the order to a RotatorClient, pump it until it is idle, print its report. The
 * arguments come first, so a misuse returns 2 whatever the setting file holds. Results go to out
 * as a plain line or one JSON object, complaints to err.
 */
#include "tools/hzcalc/rotator.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include "common/pc/cp437.h"
#include "core/rotor_aim.h"
#include "link/rotator_client.h"
#include "link/rotator_setting.h"
#include "tools/hzcalc/json.h"

namespace hz {
namespace {

constexpr std::string_view kUsage = "usage: hzcalc rotator get|set AZ|park|stop";

int Misuse(std::ostream& err, const std::string& what) {
  err << "hzcalc rotator: " << what << "; " << kUsage << '\n';
  return 2;
}

// The report is read after this returns, when the client has no step left under way.
void RunToTheEnd(RotatorClient& client) {
  // Each step ends by its reply or by its 2-second deadline.
  while (client.Busy()) client.Pump(200);
}

}  // namespace

int CalcRotator(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) return Misuse(err, "which order?");
  const std::string_view order = argv[1];
  const bool takesAzimuth = order == "set";
  if (order != "get" && order != "set" && order != "park" && order != "stop")
    return Misuse(err, "unknown order \"" + std::string(order) + "\"");
  if (argc != (takesAzimuth ? 3 : 2)) return Misuse(err, takesAzimuth ? "set needs AZ" : "too many arguments");
  float bearing = 0;
  if (takesAzimuth) {
    std::string_view text = argv[2];
    // from_chars takes no leading plus, so "+90" is read as "90".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test refuses a tail, as in "90x". The range test is negated so that "nan", which
    // from_chars accepts, fails too: its comparisons are all false.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(v >= 0 && v <= 360))
      return Misuse(err, "AZ must be a compass bearing from 0 to 360: \"" + std::string(argv[2]) + "\"");
    bearing = static_cast<float>(v);
  }

  RotatorSetting setting;
  try {
    setting = ReadRotatorSetting();
  } catch (const RotatorSettingFault& f) {
    err << "hzcalc rotator: " << Cp437ToUtf8(f.message) << '\n';
    return 1;
  }
  if (!setting.enabled) {
    err << "hzcalc rotator: no rotator set up: write rotctld HOST PORT in " << kRotatorSettingFile << '\n';
    return 1;
  }
  // Declared before the client that is given it, so it is destroyed after it.
  TcpConnector tcp;
  RotatorClient client(setting, tcp);
  if (order == "get") client.AskHeading();
  if (order == "set") client.Turn(bearing);
  if (order == "park") client.Park();
  if (order == "stop") client.Halt();
  RunToTheEnd(client);
  const RotatorReport& r = client.Report();
  // Tested before anything is printed, so out stays empty when the order failed.
  if (r.fault || r.outcome == RotatorReport::kUnreachable) {
    err << "hzcalc rotator: " << Cp437ToUtf8(r.message) << '\n';
    return 1;
  }
  const bool json = JsonWanted(out);
  if (order == "get") {
    if (json)
      PrintJson(out, JsonObject()
                         .Text("rotctld", client.Where())
                         .Number("azimuth", r.heading, 1)
                         .Integer("bearing", ShownDegrees(r.heading)));
    else
      out << Fixed(r.heading, 1) << ' ' << ShownDegrees(r.heading) << '\n';
    return 0;
  }
  // Whether something was sent and whether there is a target azimuth are separate answers. Without
  // a target both numbers are null, so a script finds the same members either way.
  const bool sent = r.outcome == RotatorReport::kSent;
  const bool turning = r.motion == RotatorReport::kTurning;
  if (json) {
    JsonObject o;
    o.Text("rotctld", client.Where()).Bool("sent", sent);
    if (turning)
      o.Number("azimuth", r.turningTo, 1).Integer("bearing", ShownDegrees(r.turningTo));
    else
      o.Null("azimuth").Null("bearing");
    // Passed as CP437, since Text converts it; the plain line below has to convert for itself.
    o.Text("message", r.message);
    PrintJson(out, o);
  } else if (turning) {
    out << Fixed(r.turningTo, 1) << ' ' << ShownDegrees(r.turningTo) << '\n';
  } else {
    // A message takes precedence; the fixed words stand in when there is none.
    out << (r.message.empty() ? std::string(order == "park" ? "parking" : "sent") : Cp437ToUtf8(r.message)) << '\n';
  }
  return 0;
}

}  // namespace hz
