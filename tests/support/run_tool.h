#pragma once
// Running a built command-line tool from a test: the program with its
// arguments (no shell), standard input empty, standard output and standard
// error captured, and the exit status.
#include <string>
#include <vector>

namespace hz::test {

struct ToolRun {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// program: a path; args: argv[1] onwards.
ToolRun RunTool(const std::string& program, const std::vector<std::string>& args);

}  // namespace hz::test
