// Replays every input kept under tests/fuzz/regressions/<name>/ (inputs that
// once made a fuzz target fail) and the seed corpora through the fuzz bodies,
// in the ordinary build: a check that fails aborts the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/fuzz_bodies.h"

namespace hz {
namespace {

namespace fs = std::filesystem;

int Replay(const fs::path& dir, void (*body)(const uint8_t*, size_t)) {
  int n = 0;
  if (!fs::is_directory(dir)) return 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    SCOPED_TRACE(e.path().string());
    body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++n;
  }
  return n;
}

TEST(FuzzRegression, KeptInputsAndSeedsReplay) {
  const fs::path root = fs::path(HZ_SOURCE_DIR) / "tests" / "fuzz";
  for (const fuzz::FuzzTarget& t : fuzz::FuzzTargets()) {
    Replay(root / "regressions" / t.name, t.body);
    EXPECT_GT(Replay(root / "corpus" / t.name, t.body), 0) << t.name << " has no seed input";
  }
}

TEST(FuzzRegression, EmptyAndHugeInputs) {
  const std::string huge(100000, 'Q');
  for (const fuzz::FuzzTarget& t : fuzz::FuzzTargets()) {
    t.body(nullptr, 0);
    t.body(reinterpret_cast<const uint8_t*>(huge.data()), huge.size());
  }
}

}  // namespace
}  // namespace hz
