/*
 * Helpers for the end-to-end tests. They locate the built program beside the test binary, quote
 * arguments for the shell, split output into lines and blank out the run time. RunCommand runs a
 * command with files in a scratch folder standing in for its standard streams.
 */
#include "CheckerProgram.h"

#include "TempDir.h"

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

namespace qm::test {

namespace fs = std::filesystem;

std::string Program() {
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "quillon-check").string();
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // Inside single quotes only the quote itself is special, so each quote closes the string, adds
  // an escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each newline, so a final newline adds no empty line, while a carriage return
  // stays in the line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Timeless(const std::string& text) {
  static const std::regex time(R"((checked, )[0-9]+\.[0-9]{2} s\))");
  return std::regex_replace(text, time, "$1T s)");
}

TRun RunCommand(const std::string& command, const std::string& scratchFolder, const std::string& input) {
  const std::string in = (fs::path(scratchFolder) / "in.txt").string();
  const std::string out = (fs::path(scratchFolder) / "out.txt").string();
  const std::string err = (fs::path(scratchFolder) / "err.txt").string();
  WriteFile(in, input);
  const int raw =
      std::system(("{ " + command + "; } <" + Quoted(in) + " >" + Quoted(out) + " 2>" + Quoted(err)).c_str());
  TRun run;
  // A command ended by a signal, rather than exiting, reports -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

}  // namespace qm::test
