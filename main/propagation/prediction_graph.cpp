/*
 * Computes the estimate at a series of moments over a day and draws MUF, LUF and FOT as three
 * curves. ComputePrediction puts up a progress screen and fills a PredictionRun, and DrawGraph
 * draws from that run. The graph takes over the screen mode and the first image buffer, so
 * RebuildMainScreen has to follow before the map can be drawn again. The map itself is left to the
 * caller.
 */
#include "main/propagation/prediction_graph.h"

#include <array>
#include <string>

#include "common/screen_image.h"
#include "core/format.h"
#include "core/grid_square.h"
#include "core/number_text.h"
#include "main/banner.h"
#include "main/map.h"
#include "main/target_display.h"

namespace hz {
namespace {

constexpr const char* kTitle = "Horizonet 24 hour MUF prediction";

// Holds what is the same for every point. The month, day and hour are not set here; PredictionAt
// gets each moment beside this query.
MufQuery PredictionPath(const MainState& state) {
  MufQuery q;
  q.homeLat = state.homeLat;
  q.homeLon = state.homeLon;
  q.targetLat = TargetLat(state);
  q.targetLon = TargetLon(state);
  q.sunspotNumber = state.sunspotNumber;
  q.minElevation = state.minElevation;
  q.universalTime = true;
  return q;
}

void ShowProgressScreen(Pc& pc) {
  pc.SetMode(ScreenMode::kCga200);
  pc.Cls();
  pc.Paint(0, 0, 5, 5);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.Box(0, 0, 639, 199, 15);
  pc.PrintAt(12, 24, kTitle);
  pc.PrintAt(14, 20, "Creating 24 Hr MUF Predictions -- WAIT");
}

}  // namespace

// Gives the two texts beside the title. Each is cut to kPathEndWidth, and the "to " counts towards
// that width, so a long target name loses three more characters than a long home text.
PathEnds PredictionPathEnds(const MainState& state) {
  PathEnds ends;
  ends.home = TrimRight(state.homeCall);
  const std::string qth = TrimRight(state.homeQth);
  // The blank is added only with a place name, so a home without one does not end in a blank.
  if (!qth.empty()) ends.home += " " + qth;
  if (ends.home.size() > kPathEndWidth) ends.home.resize(kPathEndWidth);
  // In ROAM mode the target is a point on the map rather than a chosen record, so its grid square
  // stands in for a name.
  const std::string target = state.roamMode
                                 ? "grid " + GridSquare(TargetLat(state), TargetLon(state))
                                 : TrimRight(state.target.name);
  ends.target = "to " + target;
  if (ends.target.size() > kPathEndWidth) ends.target.resize(kPathEndWidth);
  return ends;
}

namespace {

void DrawGraph(MainState& state, Pc& pc, const std::array<PredictionSample, kPredictionPoints>& samples,
               const LocalTime& utcStart) {
  pc.SetMode(ScreenMode::kCga200);
  pc.Cls();
  state.imageBuffer[0] = LoadPictureImage(kPredictionBackground);
  pc.PutPicture(0, 0, state.imageBuffer[0]);
  pc.Color(colour::kYellow, colour::kMagenta);
  // Filled before the frame is drawn, because the strip covers the frame's top edge and parts of
  // its sides.
  pc.FillBox(0, 0, 639, 20, 5);
  pc.Box(0, 0, 639, 199, 15);
  pc.PrintAt(2, 24, kTitle);
  // The path's two ends beside the title: home at the left, the target at the
  // right, inside the frame.
  const PathEnds ends = PredictionPathEnds(state);
  pc.PrintAt(2, 2, ends.home);
  // Right-aligned to end in column 79: a text of 10 characters starts at 70, and column 80 stays
  // free for the frame.
  pc.PrintAt(2, 80 - static_cast<int>(ends.target.size()), ends.target);

  // The hour labels: UTC hours every two hours from the present whole hour
  // of the computer's UTC.
  const auto labels = HourLabels(utcStart.hour);
  for (int i = 0; i < static_cast<int>(labels.size()); ++i) pc.PrintAt(4, HourLabelColumn(i), labels[i]);

  pc.PrintAt(10, 1, "SSN");
  pc.PrintAt(11, 1, FormatTemplate("###", {state.sunspotNumber}));
  pc.PrintAt(13, 1, "Short");
  pc.PrintAt(14, 1, "Path");
  pc.PrintAt(16, 1, "# HOPS");
  pc.PrintAt(17, 3, FormatTemplate("##", {static_cast<int>(samples.back().estimate.hops)}));

  // PredictionX counts points from 1 and the array from 0: k = 2 joins samples[0] and samples[1].
  // There is one segment fewer than there are points.
  for (int k = 2; k <= kPredictionPoints; ++k) {
    const PredictionRows& from = samples[k - 2].rows;
    const PredictionRows& to = samples[k - 1].rows;
    const int x1 = PredictionX(k - 1), x2 = PredictionX(k);
    pc.Line(x1, from.muf, x2, to.muf, 12);
    pc.Line(x1, from.luf, x2, to.luf, 15);
    // Drawn last, so the FOT line stays visible where the curves meet.
    pc.Line(x1, from.fot, x2, to.fot, 14);
  }
}

}  // namespace

void RebuildMainScreen(MainState& state, Pc& pc) {
  // The mode comes first, since everything below is drawn in its 350-line coordinates.
  pc.SetMode(ScreenMode::kEga350);
  pc.Color(colour::kYellow, colour::kMagenta);
  pc.Paint(50, 50, 5, 5);
  pc.Box(0, 0, 639, 349, 14);
  TitleBanner(pc);
  DrawMapFrame(state, pc);
  state.firstPass = true;
  // The map's first picture again, which the graph's background replaced.
  state.imageBuffer[0] = LoadPictureImage(kMapSouth);
  // The main screen without its map: the caller's redraw brings it back.
  state.shown = Shown::kDialog;
}

PredictionRun ComputePrediction(MainState& state, Pc& pc) {
  state.shown = Shown::kGraph;
  ShowProgressScreen(pc);
  PredictionRun run;
  // Read once and kept in the run, so the samples and the hour labels start from the same hour
  // even if the clock passes a full hour during the computing.
  run.start = pc.Clock().utc;
  // Has to be set before PredictionPath copies it into the query.
  state.minElevation = kPredictionMinElevation;

  const MufQuery path = PredictionPath(state);
  const auto times =
      PredictionTimes(run.start.month, static_cast<float>(run.start.day), run.start.hour, state.monthDays);
  for (int n = 1; n <= kPredictionPoints; ++n) {
    run.samples[n - 1] = PredictionAt(path, times[n - 1]);
    // Each point counts 4 per cent: the third shows 12, and 25 points make 100.
    pc.PrintAt(16, 34, FormatTemplate("(### % DONE)", {4 * n}));
  }
  return run;
}

void PredictionGraph(MainState& state, Pc& pc) {
  const PredictionRun run = ComputePrediction(state, pc);
  DrawGraph(state, pc, run.samples, run.start);
  // Keys typed while the estimates ran are not the answer to the graph.
  pc.FlushKeys();
  pc.WaitKey();
  RebuildMainScreen(state, pc);
}

}  // namespace hz
