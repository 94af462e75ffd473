/*
 * Turns the argument list into one TWindowCommand in a single pass, remembering help and version
 * in flags. The action is picked afterwards by priority: Help, then Version, then Refuse, else
 * OpenWindow.
 */
#include "app/WindowCommandLine.h"

namespace qm {

namespace {

// A lone "-" is one character long, so it is taken as a file name.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

TWindowCommand ParseWindowCommandLine(const std::vector<std::string>& arguments) {
  TWindowCommand command;
  bool help = false;
  bool version = false;
  bool filesOnly = false;
  for (const std::string& argument : arguments) {
    // Files are collected even when the command ends as Help or Refuse. For example, ["-x",
    // "a.txt"] gives files {"a.txt"} and action Refuse.
    if (filesOnly || !IsOption(argument)) {
      command.files.push_back(argument);
    } else if (argument == "--") {
      // A second "--" after this one lands in the first branch and becomes a file.
      filesOnly = true;
    } else if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (command.problem.empty()) {
      command.problem = "unknown option \"" + argument + "\"";
    }
  }
  // Help wins even over an unknown option seen before it.
  if (help) {
    command.action = TWindowCommand::TAction::Help;
  } else if (version) {
    command.action = TWindowCommand::TAction::Version;
  } else if (!command.problem.empty()) {
    command.action = TWindowCommand::TAction::Refuse;
  }
  return command;
}

std::string WindowUsageText() {
  return "Usage: quillon-mini [OPTION]... [FILE|FOLDER]...\n"
         "Opens the spell checker's window: the first FILE is opened and the others go to\n"
         "the recent files; the first FOLDER is checked in the folder panel.\n"
         "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "      --         every argument after it is a file name, even one starting with \"-\"\n"
         "\n"
         "Qt's own options, such as -style NAME or -platform NAME, are taken too.\n"
         "quillon-check(1) checks files and folders from the command line.\n";
}

}  // namespace qm
