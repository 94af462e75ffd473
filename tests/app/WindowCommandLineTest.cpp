/*
 * Checks ParseWindowCommandLine against a table of argument lists, comparing the action, the file
 * list and the problem text for each, and checks that the usage text names each option.
 */
#include "app/WindowCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using TAction = TWindowCommand::TAction;
using Args = std::vector<std::string>;

struct TCase {
  Args arguments;
  TAction action;
  Args files;
  std::string problem;
};

TEST(WindowCommandLineTest, QuestionsAreAnsweredFilesOpenedAndOtherOptionsRefused) {
  // Per these cases, a help question wins over --version and over unknown options; otherwise an
  // unknown option refuses. Only the first unknown option is named, a value after it counts as a
  // file, and an option with =value is not recognised.
  const TCase cases[] = {
      {{}, TAction::OpenWindow, {}, ""},
      {{"a.c", "b.py"}, TAction::OpenWindow, {"a.c", "b.py"}, ""},
      {{"--help"}, TAction::Help, {}, ""},
      {{"-h", "a.c"}, TAction::Help, {"a.c"}, ""},
      {{"--version"}, TAction::Version, {}, ""},
      {{"--version", "--help"}, TAction::Help, {}, ""},
      // Qt's options are still there before QApplication takes them: a
      // question is answered all the same.
      {{"-style", "fusion", "--help"}, TAction::Help, {"fusion"}, "unknown option \"-style\""},
      {{"--hlep", "a.c"}, TAction::Refuse, {"a.c"}, "unknown option \"--hlep\""},
      {{"a.c", "-x", "-y"}, TAction::Refuse, {"a.c"}, "unknown option \"-x\""},
      // "-" is a name; after "--" everything is.
      {{"-"}, TAction::OpenWindow, {"-"}, ""},
      {{"--", "--help", "-x", "--"}, TAction::OpenWindow, {"--help", "-x", "--"}, ""},
      {{"--help=yes"}, TAction::Refuse, {}, "unknown option \"--help=yes\""},
  };
  for (const TCase& c : cases) {
    // Labels any failure with the argument list of its case.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const TWindowCommand command = ParseWindowCommandLine(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.files, c.files);
    EXPECT_EQ(command.problem, c.problem);
  }
}

TEST(WindowCommandLineTest, TheHelpNamesEveryOption) {
  const std::string usage = WindowUsageText();
  for (const char* option : {"--help", "-h", "--version", "--", "FILE"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace qm
