// The command line of quillon-mini: file names to open, or a question the
// program answers on the terminal without opening the window (--help,
// --version). Qt's own options (-style, -platform ...) are taken out of the
// arguments by QApplication before the rest is read as files; whatever else
// starts with "-" is refused, so that a mistyped option is not opened as a
// file.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct TWindowCommand {
  enum class TAction { OpenWindow, Help, Version, Refuse };
  TAction action = TAction::OpenWindow;
  // The files to open, in order (OpenWindow).
  std::vector<std::string> files;
  // Why the command line is refused (Refuse), e.g. "unknown option \"--hlep\"".
  std::string problem;
};

// Reads the arguments after the program's name. "-h" or "--help" anywhere
// before "--" asks for help, "--version" for the version (help wins); else
// the first other argument that starts with "-" (but is not "-" itself) is
// refused. Everything after "--" is a file name.
TWindowCommand ParseWindowCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string WindowUsageText();

}  // namespace qm
