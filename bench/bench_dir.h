#pragma once
// A working directory of its own for a benchmark's whole run: made under the
// system's temporary directory and entered on construction, left and removed
// with its files on destruction.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hz::bench {

class BenchDir {
 public:
  BenchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hz-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~BenchDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

 private:
  std::filesystem::path path_, previous_;
};

}  // namespace hz::bench
