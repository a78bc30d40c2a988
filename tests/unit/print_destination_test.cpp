// Where print jobs go: the hzntlpt.cfg setting, the PDF files, the print
// system's client (a stand-in script here), printer devices and spool files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>

#include "print/destination.h"
#include "print/pdf/pdf.h"
#include "print/pdf_renderer.h"
#include "print/printer_stream.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

namespace fs = std::filesystem;
using test::ReadTestFile;
using test::TestFileExists;
using test::WriteTestFile;

// The tests build their expected names from this job: the title, then the start as date and time
// without colons, so 12:00:00 on 15 March 2026 gives bearing-chart-2026-03-15-120000.pdf.
const PrintJobInfo kJob{"bearing-chart", LocalTime{2026, 3, 15, 12, 0, 0, 0}};
// One page of text. Byte F8 is the degree sign in code page 437 and is not valid UTF-8, so it
// shows whether a destination passes bytes on or converts them. The closing form feed and CR LF
// add no second page.
const std::string kText = "Line one\r\nLine two \xF8\r\n\f\r\n";

// Gives the message of the PrinterFault that f throws, or an empty string when f returns normally,
// so a missing refusal fails the comparison. An exception of another type passes through and fails
// the test.
std::string FaultOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const PrinterFault& e) {
    return e.message;
  }
  return "";
}

std::vector<std::string> Entries(const std::string& dir = ".") {
  std::vector<std::string> names;
  // The order of a directory_iterator is unspecified, so the names are sorted before tests compare
  // whole lists. Subfolders and hidden files count too, which lets a leftover temporary file show
  // up.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A stand-in for lp: writes its arguments (one a line) to lp.args and copies
// the job file it is given last to lp.job; exits with `status` after saying
// `says` on standard error.
std::string FakeClient(const std::string& dir, int status = 0, const std::string& says = "request id is q-7 (1 file(s))") {
  // The script is written by its relative name but returned by this path, so dir must be the
  // current working directory.
  const std::string path = dir + "/fake-lp";
  // The second loop leaves the last argument in $last, whatever options come before it. The output
  // paths are absolute, so they do not depend on the folder the client is started in. `says`
  // stands between single quotes in the script and must not contain one itself.
  WriteTestFile("fake-lp", "#!/bin/sh\n"
                           "for a in \"$@\"; do echo \"$a\"; done > \"" + dir + "/lp.args\"\n"
                           "for a in \"$@\"; do last=\"$a\"; done\n"
                           "cp \"$last\" \"" + dir + "/lp.job\"\n"
                           "echo '" + says + "' >&2\n"
                           "exit " + std::to_string(status) + "\n");
  ::chmod(path.c_str(), 0755);
  return path;
}

// The keyword is read in either letter case, and blanks and a CR around the target are dropped
// while blanks inside a folder name stay. A file setting without a name falls back to hzntlpt.prn.
TEST(PrintSetting, Readings) {
  const struct {
    const char* line;
    PrintSetting::Kind kind;
    const char* target;
  } cases[] = {
      {"", PrintSetting::kPdf, ""},
      {"pdf", PrintSetting::kPdf, ""},
      {"PDF  /home/op/Print outs \r", PrintSetting::kPdf, "/home/op/Print outs"},
      {"spooler", PrintSetting::kSpooler, ""},
      {"SPOOLER office_laser", PrintSetting::kSpooler, "office_laser"},
      {"raw lp-2@desk.local", PrintSetting::kRaw, "lp-2@desk.local"},
      {"device /dev/usb/lp0", PrintSetting::kDevice, "/dev/usb/lp0"},
      {"file  chart.prn", PrintSetting::kFile, "chart.prn"},
      {"file", PrintSetting::kFile, "hzntlpt.prn"},
  };
  for (const auto& c : cases) {
    const PrintSetting s = ParsePrintSetting(c.line);
    EXPECT_EQ(s.kind, c.kind) << c.line;
    EXPECT_EQ(s.target, c.target) << c.line;
  }
}

TEST(PrintSetting, RefusalsNameTheSetting) {
  for (const char* bad : {"file ../etc/passwd", "file /tmp/x", "spooler -o evil", "raw a;rm", "spooler $(x)",
                          "raw q w", "teleport x", "device"}) {
    const std::string fault = FaultOf([&] { ParsePrintSetting(bad); });
    // rfind from position 0 can match only at the start, so this is a prefix test. A setting
    // wrongly accepted yields an empty fault, which gives npos and fails here as well.
    EXPECT_EQ(fault.rfind("hzntlpt.cfg: ", 0), 0u) << bad << ": " << fault;
  }
}

TEST(PrintSetting, AMissingFileMeansPdfInTheWorkingDirectory) {
  test::WorkDir dir;
  EXPECT_EQ(ReadPrintSetting().kind, PrintSetting::kPdf);
  // The name is in capitals here and in small letters in other tests, so the setting has to be
  // found whatever its letter case.
  WriteTestFile("HZNTLPT.CFG", "raw office\r\nthe second line is not read\r\n");
  EXPECT_EQ(ReadPrintSetting().kind, PrintSetting::kRaw);
  EXPECT_EQ(ReadPrintSetting().target, "office");
}

TEST(PdfDestination, OnePdfPerJobNamedAfterTheJobAndItsTime) {
  test::WorkDir dir;
  EXPECT_EQ(PdfFileName(kJob), "bearing-chart-2026-03-15-120000.pdf");
  const PrintSetting pdf = ParsePrintSetting("pdf");
  // No documents folder: the working directory, named by its whole path.
  const std::string here = fs::current_path().string() + "/";
  EXPECT_EQ(DeliverJob(pdf, kJob, kText), "The PDF is " + here + "bearing-chart-2026-03-15-120000.pdf");
  // A second job in the same second gets a name of its own; no temporary file stays.
  EXPECT_EQ(DeliverJob(pdf, kJob, kText), "The PDF is " + here + "bearing-chart-2026-03-15-120000-2.pdf");
  // The -2 file comes first because '-' sorts before '.' in byte order. Comparing the whole
  // listing also proves that nothing but the two PDFs is left.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"bearing-chart-2026-03-15-120000-2.pdf",
                                                 "bearing-chart-2026-03-15-120000.pdf"}));
  EXPECT_EQ(ReadTestFile("bearing-chart-2026-03-15-120000.pdf").rfind("%PDF-", 0), 0u);

  fs::create_directory("out");
  // A relative folder is reported by its whole path. The folder has to exist already: missing-dir
  // below is a fault that names it, not a folder to be created.
  EXPECT_EQ(DeliverJob(ParsePrintSetting("pdf out"), PrintJobInfo{"manual", kJob.start}, kText),
            "The PDF is " + here + "out/manual-2026-03-15-120000.pdf");
  EXPECT_TRUE(TestFileExists("out/manual-2026-03-15-120000.pdf"));
  EXPECT_NE(FaultOf([&] { DeliverJob(ParsePrintSetting("pdf missing-dir"), kJob, kText); }).find("missing-dir"),
            std::string::npos);
}

// Where "pdf" without a folder writes: the documents folder of the
// environment, of user-dirs.dirs, ~/Documents, or the working directory.
TEST(PdfDestination, TheDocumentsFolderWhenThereIsOne) {
  // "@" stands for HOME as an absolute path; user-dirs.dirs may also say $HOME.
  struct Case {
    const char* what;
    const char* environment;  // XDG_DOCUMENTS_DIR, "" unset
    const char* userDirs;     // the value in ~/.config/user-dirs.dirs, "" no file
    bool documents;           // ~/Documents exists
    const char* expected;     // "" the working directory
  } cases[] = {
      {"environment", "@/Docs", "$HOME/Papers", true, "@/Docs"},
      {"user-dirs.dirs", "", "$HOME/Papers", true, "@/Papers"},
      {"user-dirs.dirs, absolute", "", "@/Abs/Papers", false, "@/Abs/Papers"},
      {"~/Documents", "", "", true, "@/Documents"},
      {"folders that are missing", "@/Gone", "$HOME/Gone", true, "@/Documents"},
      {"relative values", "Docs", "Papers", false, ""},
      {"nothing at all", "", "", false, ""},
  };
  for (const Case& c : cases) {
    test::WorkDir dir;  // HOME while it lives
    // Replaces a leading @ with this case's directory, so @/Docs becomes an absolute path. Other
    // values pass unchanged, which leaves $HOME in user-dirs.dirs for the code under test to
    // resolve.
    auto expand = [&](std::string v) {
      if (!v.empty() && v[0] == '@') v.replace(0, 1, dir.Path());
      return v;
    };
    // Docs and Papers exist in every case, so the relative values are passed over for being
    // relative and not for being absent; Gone is never made. Abs comes before Abs/Papers because
    // create_directory makes a single level.
    for (const char* folder : {"Docs", "Papers", "Abs", "Abs/Papers", ".config"}) fs::create_directory(folder);
    if (c.documents) fs::create_directory("Documents");
    if (*c.environment) ::setenv("XDG_DOCUMENTS_DIR", expand(c.environment).c_str(), 1);
    // The desktop entry and the comment line ahead of the wanted key check that the reader picks
    // the entry by its name.
    if (*c.userDirs)
      WriteTestFile(".config/user-dirs.dirs",
                    "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                    "XDG_DOCUMENTS_DIR=\"" + expand(c.userDirs) + "\"\n");
    const std::string want = expand(c.expected);
    EXPECT_EQ(DefaultPdfDirectory(), want) << c.what;
    // DefaultPdfDirectory answers an empty string for the working directory, while the delivery
    // report spells the path out, so the expected text needs the real path put in.
    const std::string where = want.empty() ? fs::current_path().string() : want;
    EXPECT_EQ(DeliverJob(ParsePrintSetting("pdf"), kJob, kText),
              "The PDF is " + where + "/bearing-chart-2026-03-15-120000.pdf")
        << c.what;
    EXPECT_TRUE(TestFileExists(where + "/bearing-chart-2026-03-15-120000.pdf")) << c.what;
    // A folder given in the setting keeps its meaning.
    EXPECT_EQ(DeliverJob(ParsePrintSetting("pdf Abs"), kJob, kText),
              "The PDF is " + fs::current_path().string() + "/Abs/bearing-chart-2026-03-15-120000.pdf")
        << c.what;
  }
}

TEST(PdfDestination, AVeryLongPathIsShortenedInItsMiddle) {
  test::WorkDir dir;
  std::string deep = ".";
  // Each level is made before the next is added. The twelve names with their slashes take 314
  // characters, ten of 26 and two of 27, so the path is well over the length reported below.
  for (int k = 0; k < 12; ++k) {
    deep += "/folder-with-a-long-name-" + std::to_string(k);
    fs::create_directory(deep);
  }
  const std::string report = DeliverJob(ParsePrintSetting("pdf " + deep), kJob, kText);
  // 11 is the length of "The PDF is " and 150 that of the shortened path. The setting began with
  // "./" but the report begins with "/", so the path is made absolute; its last folder and the
  // file name survive whole.
  EXPECT_EQ(report.size(), 11u + 150u) << report;
  EXPECT_EQ(report.rfind("The PDF is /", 0), 0u) << report;
  EXPECT_NE(report.find("..."), std::string::npos) << report;
  const std::string tail = "folder-with-a-long-name-11/bearing-chart-2026-03-15-120000.pdf";
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << report;
}

TEST(PdfDestination, AJobWithoutTextMakesNoPdf) {
  test::WorkDir dir;
  // The stream holds control sequences alone, which leave no page. This is an ordinary report and
  // not a PrinterFault, so callers must not take a normal return as proof that a file exists.
  EXPECT_EQ(DeliverJob(ParsePrintSetting("pdf"), kJob, "\x1b@\x0f\x1b@"),
            "The job held nothing to print; no PDF was made.");
  EXPECT_TRUE(Entries().empty());
}

// The PDF's bytes without its creation date (the second it was made).
std::string Undated(std::string pdf) {
  const std::size_t at = pdf.find("/CreationDate (D:");
  // Erases from the key up to, but not including, the closing parenthesis, which then stays in
  // both PDFs being compared. A PDF without the key comes back unchanged.
  if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
  return pdf;
}

// The renderer program draws the PDF the renderer draws in-process, byte for
// byte; a renderer that is missing, fails with a message or dies is told.
TEST(PdfRenderer, TheProgramDrawsWhatTheRendererDrawsAndItsFaultsAreTold) {
  test::WorkDir dir;
  std::string pages;
  // Each round ends with the form feed of kText, so this makes three pages, with control sequences
  // in the middle of a line. From the second page on, the CR LF after the form feed leaves an
  // empty first line.
  for (int p = 1; p <= 3; ++p) pages += "Page " + std::to_string(p) + " \xF8 \x1b@\x0f" + kText;
  for (const std::string& job : {kText, pages})
    EXPECT_EQ(Undated(RenderPdfApart(job)), Undated(RenderPdf(ReadPrinterStream(job)))) << job;
  // The inner parentheses make this a comma expression: the job is delivered first and its report
  // dropped, then the file name is the argument to read. It relies on no earlier PDF of that name,
  // or the new one would get a number.
  EXPECT_EQ(Undated(ReadTestFile((DeliverJob(ParsePrintSetting("pdf"), kJob, kText), PdfFileName(kJob)))),
            Undated(RenderPdf(ReadPrinterStream(kText))));

  const std::string missing = FaultOf([&] { RenderPdfApart(kText, dir.Path() + "/none"); });
  EXPECT_EQ(missing, "The PDF renderer " + dir.Path() + "/none is missing; reinstall Horizonet");
  WriteTestFile("says", "#!/bin/sh\ncat >/dev/null\necho 'The PDF font /f.ttf is missing; install fonts-dejavu-core' >&2\nexit 1\n");
  // $$ is the shell's own process, so it ends by a signal, with no exit status and no message.
  // That leaves only the general "failed" text to report, unlike the script above, whose standard
  // error becomes the fault.
  WriteTestFile("dies", "#!/bin/sh\nkill -9 $$\n");
  for (const char* f : {"says", "dies"}) ::chmod((dir.Path() + "/" + f).c_str(), 0755);
  EXPECT_EQ(FaultOf([&] { DeliverJob(ParsePrintSetting("pdf"), kJob, kText, kPrintClient, dir.Path() + "/says"); }),
            "The PDF font /f.ttf is missing; install fonts-dejavu-core");
  EXPECT_EQ(FaultOf([&] { RenderPdfApart(kText, dir.Path() + "/dies"); }),
            "The PDF renderer " + dir.Path() + "/dies failed");
  // The PDF is the one from the successful delivery above; the delivery whose renderer failed has
  // left neither a PDF nor a temporary file.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"bearing-chart-2026-03-15-120000.pdf", "dies", "says"}));
}

TEST(PrintSystem, RawHandsTheBytesUnchangedSpoolerTheSamePdf) {
  test::WorkDir dir;
  const std::string client = FakeClient(dir.Path());
  std::string all;
  // The counter is an int because a char could never reach 256. The bytes include NUL, form feed
  // and escape, so any conversion or cut at a NUL would show in lp.job.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(DeliverJob(ParsePrintSetting("raw office"), kJob, all, client),
            "Handed to the print system for printer office (request id is q-7 (1 file(s))).");
  EXPECT_EQ(ReadTestFile("lp.job"), all);
  const std::string rawArgs = ReadTestFile("lp.args");
  // The closing slash is the start of the job file's absolute path, which follows the options as
  // the last argument.
  EXPECT_EQ(rawArgs.rfind("-d\noffice\n-o\nraw\n/", 0), 0u) << rawArgs;

  EXPECT_EQ(DeliverJob(ParsePrintSetting("spooler"), kJob, kText, client).rfind(
                "Handed to the print system for the default printer", 0),
            0u);
  EXPECT_EQ(ReadTestFile("lp.job").rfind("%PDF-", 0), 0u);
  const std::string args = ReadTestFile("lp.args");
  EXPECT_EQ(args.rfind("-t\nbearing-chart-2026-03-15-120000.pdf\n/", 0), 0u) << args;
  // The job file (an absolute path, given last) is gone once lp has it.
  const std::string jobFile = args.substr(args.rfind("\n/") + 1);
  EXPECT_FALSE(fs::exists(jobFile.substr(0, jobFile.size() - 1))) << jobFile;
}

TEST(PrintSystem, ARefusalOrAMissingClientIsTold) {
  test::WorkDir dir;
  const std::string refusing = FakeClient(dir.Path(), 1, "lp: The printer or class does not exist.");
  EXPECT_EQ(FaultOf([&] { DeliverJob(ParsePrintSetting("raw nosuch"), kJob, kText, refusing); }),
            "lp refused the job: lp: The printer or class does not exist.");
  const std::string missing = FaultOf([&] { DeliverJob(ParsePrintSetting("spooler"), kJob, kText, dir.Path() + "/no-lp"); });
  EXPECT_NE(missing.find("is not installed"), std::string::npos) << missing;
}

TEST(PrintSystem, TheClientIsNeverLookedUpThroughPath) {
  test::WorkDir dir;
  // An "lp" of the working directory, with "." first on PATH.
  WriteTestFile("lp", "#!/bin/sh\ntouch ran-from-path\n");
  ::chmod((dir.Path() + "/lp").c_str(), 0755);
  const char* old = std::getenv("PATH");
  // PATH is copied into a string because the pointer from getenv may no longer be valid once
  // setenv changes the variable.
  const std::string saved = old ? old : "";
  ::setenv("PATH", (".:" + saved).c_str(), 1);
  ConfiguredPrinter printer;  // the absolute client path
  WriteTestFile("hzntlpt.cfg", "raw\r\n");
  printer.BeginJob(kJob);
  printer.Write(kText);
  try {
    printer.EndJob();
  } catch (const PrinterFault&) {
    // No print system on this machine, or one that refuses: either way not ours.
  }
  ::setenv("PATH", saved.c_str(), 1);
  // The script would leave this marker had it run, so the check holds whether EndJob returned or
  // threw.
  EXPECT_FALSE(TestFileExists("ran-from-path"));
}

TEST(DeviceDestination, OnlyAnExistingCharacterDeviceOrFifo) {
  test::WorkDir dir;
  WriteTestFile("hzntATL.DAT", "the atlas");
  // A regular file by relative and by absolute path, two names that do not exist, and a directory.
  // The checks after the loop make sure that a refusal neither changed the file nor created the
  // missing names.
  for (const std::string& path : {std::string("hzntATL.DAT"), dir.Path() + "/hzntATL.DAT", std::string("../hz-no-printer-here"),
                                  std::string("lp-new"), dir.Path()}) {
    const std::string fault = FaultOf([&] { DeliverJob(ParsePrintSetting("device " + path), kJob, kText); });
    EXPECT_EQ(fault.rfind("hzntlpt.cfg: device " + path, 0), 0u) << path << ": " << fault;
  }
  EXPECT_EQ(ReadTestFile("hzntATL.DAT"), "the atlas");
  EXPECT_FALSE(TestFileExists("lp-new"));
  EXPECT_FALSE(fs::exists(dir.Path() + "/../hz-no-printer-here"));
  EXPECT_EQ(DeliverJob(ParsePrintSetting("device /dev/null"), kJob, kText), "Sent to the printer /dev/null.");
}

TEST(DeviceDestination, AFifoGetsTheBytesANoReaderIsNotReady) {
  test::WorkDir dir;
  const std::string fifo = dir.Path() + "/lp.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing normally waits until a reader comes. With none here, the delivery
  // must fail at once, or this single-threaded test would hang.
  EXPECT_NE(FaultOf([&] { DeliverJob(ParsePrintSetting("device " + fifo), kJob, kText); }).find("not ready"),
            std::string::npos);
  // O_NONBLOCK lets this open return without a writer. The reader must stay open across the
  // delivery, so that the FIFO can be opened for writing and its bytes are kept until they are
  // read.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(DeliverJob(ParsePrintSetting("device " + fifo), kJob, kText), "Sent to the printer " + fifo + ".");
  char buf[256];
  const ssize_t n = ::read(reader, buf, sizeof buf);
  ::close(reader);
  // A failed read returns -1, which as a size would be enormous; held at 0 it gives an empty
  // string and a plain mismatch.
  EXPECT_EQ(std::string(buf, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), kText);
}

TEST(FileDestination, JobsAppendInOrder) {
  test::WorkDir dir;
  DeliverJob(ParsePrintSetting("file out.prn"), kJob, "one\r\n");
  // The other letter case must find the existing out.prn instead of starting a second file. The
  // escape sequence arrives untouched, and nothing is put between the jobs: 5 bytes and 5 bytes
  // make the 10 expected.
  DeliverJob(ParsePrintSetting("file OUT.PRN"), kJob, std::string("\x1b@two", 5));
  EXPECT_EQ(ReadTestFile("out.prn"), std::string("one\r\n\x1b@two", 10));
}

// A job is never appended through a link to a file elsewhere, whatever the
// spelling; nor is one of several spellings taken.
TEST(FileDestination, ALinkOrSeveralSpellingsAreRefusedNamingTheSetting) {
  // The link is tried under the very name in the setting and under one that differs in case. The
  // fault gives the setting as written and then the link's name as it is on disk.
  for (const char* link : {"out.prn", "OUT.prn"}) {
    test::WorkDir dir;
    WriteTestFile("victim", "victim's bytes");
    fs::create_symlink("victim", link);
    const std::string fault = FaultOf([&] { DeliverJob(ParsePrintSetting("file out.prn"), kJob, "job\r\n"); });
    EXPECT_EQ(fault, std::string("hzntlpt.cfg: file out.prn: ") + link +
                         " is a symbolic link; nothing is written through it");
    EXPECT_EQ(ReadTestFile("victim"), "victim's bytes");
  }
  test::WorkDir dir;
  WriteTestFile("OUT.prn", "a");
  WriteTestFile("out.PRN", "b");
  // Neither file has the exact spelling of the setting, so there is no ground to prefer one. The
  // fault lists both, and neither is written to.
  EXPECT_EQ(FaultOf([&] { DeliverJob(ParsePrintSetting("file out.prn"), kJob, "job"); }),
            "hzntlpt.cfg: file out.prn: two files differ only in letter case: OUT.prn, out.PRN");
}

TEST(ConfiguredPrinter, ReadsTheSettingAtEachJobAndAGivenUpJobLeavesNothing) {
  test::WorkDir dir;
  ConfiguredPrinter printer;
  WriteTestFile("hzntlpt.cfg", "file a.prn\r\n");
  printer.BeginJob(kJob);
  printer.Write("first");
  printer.AbandonJob();
  EXPECT_FALSE(TestFileExists("a.prn"));
  printer.BeginJob(kJob);
  // The same object is used again after a job was given up. The file holding only "second" shows
  // that the text of the abandoned job was not carried over.
  printer.Write("second");
  EXPECT_EQ(printer.EndJob(), "Added to the file a.prn.");
  EXPECT_EQ(ReadTestFile("a.prn"), "second");
  WriteTestFile("hzntlpt.cfg", "lpt1:\r\n");
  // The bad setting is told when the job begins, before any text is written, and by a printer
  // object that had just finished a job under the former setting.
  EXPECT_EQ(FaultOf([&] { printer.BeginJob(kJob); }),
            "hzntlpt.cfg: unknown destination \"lpt1:\" (use pdf, spooler, raw, device or file)");
}

}  // namespace
}  // namespace hz
