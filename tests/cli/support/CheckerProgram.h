// Running the built quillon-check program from a test: where it is, quoting
// for the shell, and one run with its exit status and both outputs.
#pragma once

#include <string>
#include <vector>

namespace qm::test {

struct TRun {
  int status = -1;
  std::string out;
  std::string err;
};

// build/quillon-check, beside the folder of the test program (build/tests).
std::string Program();

// text as one word for the shell.
std::string Quoted(const std::string& text);

std::vector<std::string> Lines(const std::string& text);

// The text with the run time of the summary line ("(3 files checked,
// 0.25 s)") made "T s", for comparing whole outputs.
std::string Timeless(const std::string& text);

// Runs the shell command line with input as its standard input, its output
// going to files in scratchFolder.
TRun RunCommand(const std::string& command, const std::string& scratchFolder, const std::string& input = "");

}  // namespace qm::test
