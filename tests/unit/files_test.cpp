#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <functional>

#include "core/ascii_case.h"
#include "tests/support/file_errors.h"
#include "tests/support/workdir.h"

namespace hz {
namespace {

using test::ErrorCodeOf;

using test::ReadTestFile;
using test::WorkDir;
using test::TestFileExists;
using test::WriteTestFile;

TEST(Files, NamesThatAreNotPlainFileNamesAreRefused) {
  WorkDir dir;
  for (const char* bad : {"", ".", "..", "../x", "/etc/passwd", "a/b", "a\\b"}) {
    EXPECT_EQ(ErrorCodeOf([&] { ReadWholeFile(bad); }), kBadFileName) << bad;
    EXPECT_EQ(ErrorCodeOf([&] { RewriteFile(bad, "x"); }), kBadFileName) << bad;
    EXPECT_EQ(ErrorCodeOf([&] { RecordFile f(bad, 76); }), kBadFileName) << bad;
  }
  EXPECT_EQ(ErrorCodeOf([&] { CheckFileName(std::string("a\0b", 3)); }), kBadFileName);
}

TEST(Files, NamesMatchWithoutRegardToCase) {
  WorkDir dir;
  WriteTestFile("HZNTATL.DAT", "abc");
  EXPECT_EQ(FindFile("hzntATL.dat"), "HZNTATL.DAT");
  EXPECT_EQ(ReadWholeFile("hzntatl.dat"), "abc");
  EXPECT_EQ(FindFile("hzntatl.idx"), "");
  EXPECT_EQ(ErrorCodeOf([] { ReadWholeFile("hzntatl.idx"); }), kFileNotFound);
  // A rewrite keeps the existing spelling; a new file gets the program's.
  RewriteFile("hzntatl.DAT", "new");
  EXPECT_EQ(ReadTestFile("HZNTATL.DAT"), "new");
  EXPECT_FALSE(TestFileExists("hzntatl.DAT"));
  RewriteFile("hzntATL.IDX", "idx");
  EXPECT_EQ(ReadTestFile("hzntATL.IDX"), "idx");
}

TEST(Files, RewriteLeavesNoTemporaryFileAndKeepsTheMode) {
  WorkDir dir;
  WriteTestFile("a.txt", "old");
  ::chmod("a.txt", 0640);
  RewriteFile("a.txt", "new content");
  EXPECT_EQ(ReadTestFile("a.txt"), "new content");
  struct stat st;
  ASSERT_EQ(::stat("a.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(".")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(Files, RenameOverReplacesWithoutDeletingFirst) {
  WorkDir dir;
  WriteTestFile("HZNTATL.SRT", "sorted");
  WriteTestFile("hzntatl.dat", "old");
  RenameOver("hzntATL.SRT", "hzntATL.DAT");
  EXPECT_EQ(ReadTestFile("hzntatl.dat"), "sorted");
  EXPECT_FALSE(TestFileExists("HZNTATL.SRT"));
  EXPECT_EQ(ErrorCodeOf([] { RenameOver("hzntATL.SRT", "hzntATL.DAT"); }), kFileNotFound);
  EXPECT_EQ(ReadTestFile("hzntatl.dat"), "sorted");
}

TEST(Files, DeleteAndOutputFile) {
  WorkDir dir;
  EXPECT_EQ(ErrorCodeOf([] { DeleteFile("index.ovf"); }), kFileNotFound);
  DeleteFileIfExists("index.ovf");
  {
    OutputFile out("index.ovf");
    out.WriteLine("VE~VE,VA~Canada~ 17");
    out.Write("x");
    out.Close();
  }
  EXPECT_EQ(ReadTestFile("index.ovf"), "VE~VE,VA~Canada~ 17\r\nx");
  { OutputFile again("INDEX.OVF"); }  // an existing file is emptied
  EXPECT_EQ(ReadTestFile("index.ovf"), "");
  DeleteFile("Index.Ovf");
  EXPECT_FALSE(TestFileExists("index.ovf"));
}

TEST(Files, ItemsFromAFile) {
  WorkDir dir;
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "item" + std::to_string(i) + ",";  // beyond one buffer
  WriteTestFile("HZNTATL.XRF", big + "\r\nlast\r\n");
  auto r = OpenItems("hzntatl.xrf");
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(r->ReadItem(), "item" + std::to_string(i));
  EXPECT_EQ(r->ReadItem(), "last");
  EXPECT_TRUE(r->NoMoreItems());
  EXPECT_EQ(ErrorCodeOf([] { OpenItems("missing.txt"); }), kFileNotFound);
}

TEST(RecordFile, CountReadWrite) {
  WorkDir dir;
  WriteTestFile("r.dat", std::string(760, 'a') + std::string(40, 'b'));
  RecordFile f("R.DAT", 76);
  EXPECT_EQ(f.Count(), 10);  // the partial record is not counted
  EXPECT_EQ(f.Read(1), std::string(76, 'a'));
  EXPECT_EQ(f.Read(11), std::string(76, ' '));  // the partial record reads as blanks
  EXPECT_EQ(f.Read(500), std::string(76, ' '));
  EXPECT_EQ(ErrorCodeOf([&] { f.Read(0); }), kBadRecordNumber);
  EXPECT_EQ(ErrorCodeOf([&] { f.Write(-1, "x"); }), kBadRecordNumber);
  f.Write(2, "short");
  EXPECT_EQ(f.Read(2), "short" + std::string(71, ' '));
  f.Write(12, std::string(100, 'z'));  // cut to the record length, extends the file
  EXPECT_EQ(f.Count(), 12);
  EXPECT_EQ(f.Read(12), std::string(76, 'z'));
  f.Close();
  EXPECT_EQ(ReadTestFile("r.dat").size(), 12u * 76u);
}

// A walk in blocks reads what Read reads, record by record, across block
// edges, the partial last record and the end; a record this program writes
// while a block is held is read as written, not as the block had it.
TEST(RecordBlocks, ReadAsReadDoesAndNeverServesWhatWasOverwritten) {
  WorkDir dir;
  std::string data;
  for (int k = 1; k <= 25; ++k) data += std::string(76, static_cast<char>('a' + k % 26));
  WriteTestFile("r.dat", data + std::string(40, 'p'));
  RecordFile f("r.dat", 76);
  RecordBlocks blocks(f, 76 * 4);  // four records a block
  for (int n : {1, 2, 4, 5, 9, 3, 25, 26, 27, 100, 1})
    EXPECT_EQ(std::string(blocks.Read(n)), f.Read(n)) << "record " << n;
  EXPECT_EQ(ErrorCodeOf([&] { blocks.Read(0); }), kBadRecordNumber);
  EXPECT_EQ(blocks.Read(2), std::string(76, 'c'));  // the block of records 1 to 4 is held
  f.Write(3, "new");
  EXPECT_EQ(blocks.Read(3), "new" + std::string(73, ' '));
  f.Write(27, "beyond");  // past the end: the file grows
  EXPECT_EQ(blocks.Read(27), "beyond" + std::string(70, ' '));
}

TEST(RecordFile, CreatedEmptyWhenMissing) {
  WorkDir dir;
  RecordFile f("hzntATL.DAT", 76);
  EXPECT_EQ(f.Count(), 0);
  EXPECT_TRUE(TestFileExists("hzntATL.DAT"));
}

// A name spelled in several ways, none of them exactly: no spelling is taken.
TEST(Files, SeveralSpellingsWithoutTheExactOneAreRefused) {
  WorkDir dir;
  WriteTestFile("HZNTATL.DAT", "upper");
  WriteTestFile("hzntatl.dat", "lower");
  const auto e = test::FileErrorOf([] { ReadWholeFile("hzntATL.DAT"); });
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->code, kPathFileAccessError);
  EXPECT_EQ(e->detail, "two files differ only in letter case: HZNTATL.DAT, hzntatl.dat");
  EXPECT_EQ(ErrorCodeOf([] { RewriteFile("hzntATL.DAT", "x"); }), kPathFileAccessError);
  EXPECT_EQ(ErrorCodeOf([] { RecordFile f("hzntATL.DAT", 76); }), kPathFileAccessError);
  // The exact spelling, when it is there, is the one.
  WriteTestFile("hzntATL.DAT", "exact");
  EXPECT_EQ(ReadWholeFile("hzntATL.DAT"), "exact");
  EXPECT_EQ(ReadTestFile("HZNTATL.DAT"), "upper");
  EXPECT_EQ(ReadTestFile("hzntatl.dat"), "lower");
}

// Each way a name is written, with a symbolic link (exact or in another
// spelling) at the name pointing to a file outside: the outside file keeps
// every byte, and the link is refused (named) or replaced by the new file.
TEST(Files, NothingIsWrittenThroughASymbolicLink) {
  enum Outcome { kRefused, kReplaced, kCleared };
  const struct {
    const char* what;
    const char* write;  // the name the program writes
    std::function<void()> run;
    Outcome outcome;
  } cases[] = {
      {"output file", "index.ovf", [] { OutputFile("index.ovf").Close(); }, kRefused},
      {"record write", "hzntATL.DAT", [] { RecordFile("hzntATL.DAT", 76).Write(1, "x"); }, kRefused},
      {"work file", "hzntATL.SRT", [] { WriteWorkFile("hzntATL.SRT", "sorted", "hzntATL.DAT"); }, kCleared},
      {"whole-file rewrite", "hzntHOME.DAT", [] { RewriteFile("hzntHOME.DAT", "new"); }, kReplaced},
      {"rename over", "hzntATL.IDX",
       [] {
         WriteTestFile("hzntATL.IXN", "new");
         RenameOver("hzntATL.IXN", "hzntATL.IDX");
       },
       kReplaced},
  };
  for (const auto& c : cases) {
    for (const bool exact : {true, false}) {
      WorkDir dir;
      std::filesystem::create_directory("outside");
      WriteTestFile("outside/victim", "victim's bytes");
      std::string link = c.write;
      if (!exact) link[0] = AsciiUpper(link[0]);
      std::filesystem::create_symlink("outside/victim", link);
      SCOPED_TRACE(std::string(c.what) + " at " + link);
      const auto e = test::FileErrorOf(c.run);
      EXPECT_EQ(ReadTestFile("outside/victim"), "victim's bytes");
      if (c.outcome == kRefused) {
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->code, kPathFileAccessError);
        EXPECT_EQ(e->file, link);
        EXPECT_EQ(e->detail, "it is a symbolic link: nothing is written through it");
      } else {
        EXPECT_FALSE(e.has_value()) << e->Describe();
        // The name holds the program's own file now, the link is gone.
        const std::string now = FindFile(c.write);
        ASSERT_FALSE(now.empty());
        EXPECT_FALSE(std::filesystem::is_symlink(now));
        EXPECT_EQ(SpellingsOf(c.write).size(), 1u);
      }
    }
  }
}

TEST(Files, ALinkedDataFileIsReadThroughItsLink) {
  WorkDir dir;
  std::filesystem::create_directory("shared");
  WriteTestFile("shared/atlas", std::string(76, 'a') + std::string(76, 'b'));
  std::filesystem::create_symlink("shared/atlas", "hzntATL.DAT");
  EXPECT_EQ(ReadWholeFile("hzntatl.dat").size(), 152u);
  RecordFile f("hzntATL.DAT", 76);
  EXPECT_EQ(f.Count(), 2);
  EXPECT_EQ(f.Read(2), std::string(76, 'b'));
  EXPECT_TRUE(f.StillAtName());
  // A link that leads nowhere is no file to create there.
  std::filesystem::create_symlink("shared/none", "hzntATL.IDX");
  EXPECT_EQ(ErrorCodeOf([] { RecordFile g("hzntATL.IDX", 76); }), kFileNotFound);
  EXPECT_FALSE(TestFileExists("shared/none"));
}

TEST(RecordFile, KnowsWhenItsFileWasReplaced) {
  WorkDir dir;
  WriteTestFile("hzntATL.DAT", std::string(76, 'a'));
  RecordFile f("hzntATL.DAT", 76);
  EXPECT_TRUE(f.StillAtName());
  RewriteFile("hzntATL.DAT", std::string(76, 'b'));  // as a resort replaces it
  EXPECT_FALSE(f.StillAtName());
  DeleteFile("hzntATL.DAT");
  EXPECT_FALSE(f.StillAtName());
}

TEST(Files, StaleRewriteLinksAreRemovedNeverFollowed) {
  WorkDir dir;
  WriteTestFile("victim", "victim's bytes");
  std::filesystem::create_symlink("victim", ".hz-rewrite-Ab12Cd");
  timespec later{};
  ::clock_gettime(CLOCK_REALTIME, &later);
  later.tv_sec += 10;
  EXPECT_EQ(RemoveStaleRewriteFiles(later), 1);
  EXPECT_FALSE(std::filesystem::is_symlink(".hz-rewrite-Ab12Cd"));
  EXPECT_EQ(ReadTestFile("victim"), "victim's bytes");
}

TEST(Files, ClearingAWorkFileRemovesEverySpelling) {
  WorkDir dir;
  WriteTestFile("victim", "victim's bytes");
  for (const char* n : {"HZNTATL.SRT", "hzntatl.srt", "hzntATL.SRT"}) WriteTestFile(n, "left");
  std::filesystem::create_symlink("victim", "hzntAtl.Srt");
  WriteWorkFile("hzntATL.SRT", "sorted", "hzntATL.DAT");
  EXPECT_EQ(SpellingsOf("hzntATL.SRT"), std::vector<std::string>{"hzntATL.SRT"});
  EXPECT_EQ(ReadTestFile("hzntATL.SRT"), "sorted");
  EXPECT_EQ(ReadTestFile("victim"), "victim's bytes");
}

TEST(Files, ADirectoryIsNoFile) {
  WorkDir dir;
  std::filesystem::create_directory("sub");
  EXPECT_NE(ErrorCodeOf([] { ReadWholeFile("sub"); }), 0);
  EXPECT_NE(ErrorCodeOf([] { RecordFile f("sub", 76); }), 0);
  EXPECT_NE(ErrorCodeOf([] { RewriteFile("sub", "x"); }), 0);
  EXPECT_NE(ErrorCodeOf([] { OpenItems("sub"); }), 0);
}

}  // namespace
}  // namespace hz
