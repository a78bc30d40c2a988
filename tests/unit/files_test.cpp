#include "common/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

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

TEST(RecordFile, CreatedEmptyWhenMissing) {
  WorkDir dir;
  RecordFile f("hzntATL.DAT", 76);
  EXPECT_EQ(f.Count(), 0);
  EXPECT_TRUE(TestFileExists("hzntATL.DAT"));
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
