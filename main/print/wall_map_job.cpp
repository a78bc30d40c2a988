/*
 * Asks for paper and grey line, gathers the home, the sun, the land outline and the atlas places
 * into one request, and has it rendered and delivered as a PDF. The destination is checked before
 * any question is asked. It goes around PrintJobSetup and FinishPrintJob, so no printer set-up
 * strings are sent. Escape at either question leaves without a message; otherwise the job ends in
 * ShowPrintMessage.
 */
#include "main/print/wall_map_job.h"

#include "common/pc/errors.h"
#include "common/land_outline.h"
#include "core/number_text.h"
#include "main/dialog.h"
#include "main/globe/globe_screen.h"
#include "main/print/print_menu.h"
#include "main/state.h"
#include "print/destination.h"
#include "print/pdf_renderer.h"
#include "print/wall_map.h"

namespace hz {
namespace {

constexpr int kTitleCol = 30;
constexpr const char* kTitle = "***  Wall map  ***";

std::vector<AtlasRecord> AtlasRecords(MainState& state) {
  std::vector<AtlasRecord> out;
  // Borrowed only: state.files keeps ownership. Without an atlas file the list stays empty and the
  // map is still drawn.
  RecordFile* atlas = state.files.atlasData.get();
  if (!atlas) return out;
  // Records are numbered from 1, so Count() is itself the last record.
  for (int n = 1; n <= atlas->Count(); ++n) out.push_back(AtlasRecord::FromBytes(atlas->Read(n)));
  return out;
}

}  // namespace

void WallMapJob(MainState& state, Pc& pc) {
  PrintSetting setting;
  try {
    // Read once and used for both the check and the delivery, so the two cannot disagree.
    setting = ReadPrintSetting();
  } catch (const PrinterFault& f) {
    ShowPrintMessage(state, pc, kTitleCol, kTitle, "Nothing was printed. " + f.message);
    return;
  }
  if (!TakesPdf(setting)) {
    ShowPrintMessage(state, pc, kTitleCol, kTitle,
                     std::string("The wall map prints as PDF only. hzntlpt.cfg says \"") +
                         PrintSettingName(setting) + "\": set it to pdf or spooler for the wall map.");
    return;
  }
  DialogBox(state, pc);
  pc.PrintAt(12, kTitleCol, kTitle);
  const PaperSize localePaper = WallMapLocalePaper();
  pc.PrintAt(14, 22, "Paper:  (A)4   A(3)   (L)etter");
  pc.PrintAt(15, 22, std::string("        Enter for ") + PaperName(localePaper));
  std::string key = WaitMenuKey(state, pc);
  // Tested before the paper keys, since any key they do not know falls back to the locale's paper.
  if (key == "\x1b") return;
  PaperSize paper = localePaper;
  if (IsKey(key, 'A') || key == "4") paper = kA4;
  if (key == "3") paper = kA3;
  if (IsKey(key, 'L')) paper = kLetter;
  // The blanks wipe what is left of the longer question on this row.
  pc.PrintAt(14, 22, std::string("Paper:  ") + PaperName(paper) + std::string(30, ' '));
  pc.PrintAt(15, 22, std::string(38, ' '));
  pc.PrintAt(16, 22, "Grey line of the present UTC:  (Y)es  (N)o");
  key = WaitMenuKey(state, pc);
  if (key == "\x1b") return;
  // Only "N" turns it off; Enter or any other key means yes.
  const bool grey = !IsKey(key, 'N');
  pc.PrintAt(16, 22, std::string("Grey line:  ") + (grey ? "yes" : "no") + std::string(30, ' '));
  pc.PrintAt(18, 22, "Drawing the wall map ...");
  // Brings the notice to the screen before the long work below begins.
  pc.Present();

  WallMapRequest request;
  request.call = TrimRight(state.homeCall);
  request.place = TrimRight(state.homeQth);
  request.lat = state.homeLat;
  request.lon = state.homeLon;
  request.grid = state.homeGrid;
  request.paper = paper;
  request.greyLine = grey;
  request.sun = PresentSun(state);
  request.utcText = PresentUtcText(state);
  std::string report;
  // The report is assigned only by the last step, so a fault in loading, rendering or delivery
  // leaves just its own text to show.
  try {
    request.land = LoadLandOutline();
    request.places = WallMapPlaces(AtlasRecords(state));
    const std::string pdf = RenderWallMapApart(request);
    report = DeliverPdfJob(setting, PrintJobInfo{"wall-map", pc.Now()}, pdf, "The wall map");
  } catch (const PrinterFault& f) {
    report = "Nothing was printed. " + f.message;
  } catch (const FileError& e) {
    report = "Nothing was printed. " + e.Describe() + ".";
  }
  ShowPrintMessage(state, pc, kTitleCol, kTitle, report);
}

}  // namespace hz
