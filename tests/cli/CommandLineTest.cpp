/*
 * Tests ParseCommandLine, which turns the arguments after the program name into a TCheckCommand,
 * along with StandardInputName and UsageText. Each test either feeds in argument lists and checks
 * the fields they set, or catches ECommandLineError and checks its message. The cases cover
 * several spellings: long options with a separate value or an "=" value, "-j" with its value glued
 * on, grouped short flags like "-hv", repeated options, "--" ending the options, and "-" standing
 * for standard input.
 */
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::cli {
namespace {

using Args = std::vector<std::string>;

// jobs 0 and maxFileSizeKB -1 stand for options not given. -1 is needed as the unset size because
// 0 is an accepted --max-file-size value, while --jobs rejects 0.
TEST(CommandLine, DefaultsWithPathsOnly) {
  const TCheckCommand command = ParseCommandLine({"src", "a.c"});
  EXPECT_EQ(command.paths, (Args{"src", "a.c"}));
  EXPECT_FALSE(command.suggest);
  EXPECT_EQ(command.format, TOutputFormat::Text);
  EXPECT_EQ(command.dataFolder, "");
  EXPECT_EQ(command.jobs, 0);
  EXPECT_EQ(command.language, "");
  EXPECT_EQ(command.maxFileSizeKB, -1);
  EXPECT_FALSE(command.help || command.version || command.listLanguages);
}

// The three lists mix orders and spellings: a separate value, "=value", and "-j4" with the value
// glued on. Paths come before, between and after options, and all three lists must yield the same
// command.
TEST(CommandLine, EveryOptionInBothSpellings) {
  // clang-format off
  const Args spellings[] = {
      {"--suggest", "--format", "json", "--data", "/d", "--jobs", "4", "--language", "Python", "--max-file-size", "0",
       "x", "y"},
      {"x", "--format=json", "--data=/d", "--suggest", "--jobs=4", "--language=Python", "--max-file-size=0", "y"},
      {"-j4", "--max-file-size", "0", "--suggest", "x", "--format", "json", "--data", "/d", "--language", "Python", "y"},
  };
  // clang-format on
  for (const Args& args : spellings) {
    // Names the failing argument list in any failure report from this loop.
    SCOPED_TRACE(testing::PrintToString(args));
    const TCheckCommand command = ParseCommandLine(args);
    EXPECT_EQ(command.paths, (Args{"x", "y"}));
    EXPECT_TRUE(command.suggest);
    EXPECT_EQ(command.format, TOutputFormat::Json);
    EXPECT_EQ(command.dataFolder, "/d");
    EXPECT_EQ(command.jobs, 4);
    EXPECT_EQ(command.language, "Python");
    EXPECT_EQ(command.maxFileSizeKB, 0);
  }
  // This is the largest accepted size. 1073741825 is rejected in ErrorsNameTheProblem, so the
  // bound is inclusive.
  EXPECT_EQ(ParseCommandLine({"--max-file-size", "1073741824", "x"}).maxFileSizeKB, 1073741824);
}

// "-j2" and "--jobs=3" set the same field, so the short and long spellings overwrite each other.
// The path "x" in between does not end option parsing.
TEST(CommandLine, TheLastOfRepeatedValuesCounts) {
  const TCheckCommand command =
      ParseCommandLine({"--data", "/a", "-j2", "x", "--jobs=3", "--data=/b", "--format", "json", "--format=text"});
  EXPECT_EQ(command.dataFolder, "/b");
  EXPECT_EQ(command.jobs, 3);
  EXPECT_EQ(command.format, TOutputFormat::Text);
  EXPECT_EQ(command.paths, (Args{"x"}));
}

TEST(CommandLine, ProjectSettingsAndBaselineOptionsAreStored) {
  for (const Args& args :
       {Args{"--config", "q.toml", "--baseline", "b.json", "--write-baseline", "n.json", "--verbose", "x"},
        Args{"--config=q.toml", "--baseline=b.json", "--write-baseline=n.json", "x", "--verbose"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const TCheckCommand command = ParseCommandLine(args);
    EXPECT_EQ(command.configFile, "q.toml");
    EXPECT_FALSE(command.noConfig);
    EXPECT_EQ(command.baselineFile, "b.json");
    EXPECT_EQ(command.writeBaselineFile, "n.json");
    EXPECT_TRUE(command.verbose);
  }
  // --no-config alone sets only noConfig and leaves the file fields empty and verbose off.
  const TCheckCommand plain = ParseCommandLine({"--no-config", "x"});
  EXPECT_TRUE(plain.noConfig);
  EXPECT_EQ(plain.configFile, "");
  EXPECT_EQ(plain.baselineFile, "");
  EXPECT_FALSE(plain.verbose);
}

// Each --include or --exclude adds exactly one glob, kept in the order given. The argument after a
// glob ("src") is a path again.
TEST(CommandLine, IncludeAndExcludeTakeOneGlobEachTime) {
  const TCheckCommand command =
      ParseCommandLine({"--include", "*.c", "src", "--exclude=gen/**", "--include=**/*.h", "--exclude", "b", "x"});
  EXPECT_EQ(command.include, (Args{"*.c", "**/*.h"}));
  EXPECT_EQ(command.exclude, (Args{"gen/**", "b"}));
  EXPECT_EQ(command.paths, (Args{"src", "x"}));
}

// Without --stdin-filename, the standard input is named "-". With it, the given name is used,
// wherever the option stands relative to "-".
TEST(CommandLine, TheStandardInputHasADefaultName) {
  EXPECT_EQ(StandardInputName(ParseCommandLine({"-"})), "-");
  EXPECT_EQ(StandardInputName(ParseCommandLine({"a", "--stdin-filename", "src/x.py", "-"})), "src/x.py");
}

// These succeed without any path, whereas {"--suggest"} alone fails with "no file".
TEST(CommandLine, InformationOptionsNeedNoPath) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_TRUE(ParseCommandLine({"--list-languages"}).listLanguages);
}

// After "--", even option-like arguments are paths, while a lone "-" is a path without needing
// "--".
TEST(CommandLine, DoubleDashEndsTheOptions) {
  EXPECT_EQ(ParseCommandLine({"--", "--suggest", "-j2"}).paths, (Args{"--suggest", "-j2"}));
  EXPECT_EQ(ParseCommandLine({"-", "a"}).paths, (Args{"-", "a"}));
}

// Each case pairs a bad argument list with text its message must contain. The quoted values show
// that the offending value appears in quotes. An empty "=" value is an error, not an unset option.
// "--language=" must not swallow the following "a", and a second "-" is rejected.
TEST(CommandLine, ErrorsNameTheProblem) {
  const std::pair<Args, std::string> cases[] = {
      {{}, "no file"},
      {{"--suggest"}, "no file"},
      {{"--bogus", "a"}, "--bogus"},
      {{"-x", "a"}, "-x"},
      {{"a", "--format"}, "--format"},
      {{"--format", "xml", "a"}, "xml"},
      {{"--data=", "a"}, "--data"},
      {{"--jobs", "0", "a"}, "\"0\""},
      {{"--jobs", "1025", "a"}, "1025"},
      {{"--jobs", "4x", "a"}, "4x"},
      {{"-j", "a"}, "-j"},
      {{"-jx", "a"}, "\"x\""},
      {{"a", "--language"}, "--language"},
      {{"--max-file-size", "-1", "a"}, "\"-1\""},
      {{"--max-file-size", "1k", "a"}, "\"1k\""},
      {{"--max-file-size", "1073741825", "a"}, "1073741825"},
      {{"--max-file-size=", "a"}, "--max-file-size"},
      {{"--language=", "a", "b"}, "--language"},  // not "--language a"
      {{"--config", "c", "--no-config", "a"}, "--no-config"},
      {{"--baseline=", "a"}, "--baseline"},
      {{"--suggest=yes", "a"}, "suggest"},
      {{"-", "a", "-"}, "(-)"},
      {{"--stdin-filename", "x.py", "a"}, "--stdin-filename"},
      {{"--stdin-filename=", "-"}, "--stdin-filename"},
      {{"--include", "", "a"}, "--include"},
      {{"a", "--exclude"}, "--exclude"},
  };
  // A call that returns is reported as a failure; any other exception type escapes the try and
  // fails the test.
  for (const auto& [args, mention] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    try {
      ParseCommandLine(args);
      ADD_FAILURE() << "no error";
    } catch (const ECommandLineError& error) {
      EXPECT_NE(std::string(error.what()).find(mention), std::string::npos) << error.what();
    }
  }
}

// Plain words, not the parser library's, and the option a typo meant.
TEST(CommandLine, ErrorsAreInPlainWords) {
  // These are exact messages. Close misspellings of a long option get a suggestion, even when
  // written with "=value". In a group like "-hv" or "-hj", each letter is parsed as its own
  // option, so "v" is unknown and "j" at the end lacks a value.
  const std::pair<Args, std::string> cases[] = {
      {{"--bogus", "a"}, "unknown option --bogus"},
      {{"--verbos", "a"}, "unknown option --verbos (did you mean --verbose?)"},
      {{"--sugest=x", "a"}, "unknown option --sugest (did you mean --suggest?)"},
      {{"--max-filesize", "1", "a"}, "unknown option --max-filesize (did you mean --max-file-size?)"},
      {{"-x", "a"}, "unknown option -x"},
      {{"--suggest=yes", "a"}, "--suggest takes no value"},
      {{"-hv"}, "unknown option -v"},
      {{"a", "--jobs"}, "--jobs needs a value"},
      {{"a", "-j"}, "--jobs needs a value"},
      {{"a", "-hj"}, "--jobs needs a value"},
      {{"--format", "xml", "a"}, "--format: needs one of text, json, github, sarif, not \"xml\""},
      {{"--config", "c", "--no-config", "a"}, "--config and --no-config cannot be given together"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    try {
      ParseCommandLine(args);
      ADD_FAILURE() << "no error";
    } catch (const ECommandLineError& error) {
      // error.what() is compared to a std::string, so this compares text, not pointers.
      EXPECT_EQ(error.what(), message);
    }
  }
  // After "--" everything is a path, and an option's value may look like one.
  EXPECT_EQ(ParseCommandLine({"--", "--bogus"}).paths, Args{"--bogus"});
  // A value that starts with "--" is still taken as the option's value, not as an option.
  EXPECT_EQ(ParseCommandLine({"--stdin-filename", "--x.py", "-"}).stdinFilename, "--x.py");
}

// Also checks that forceExclude is off by default and set by --force-exclude even after a path. An
// empty "=" value for the file options, or --config together with --no-config, must throw.
TEST(CommandLine, ProjectOptions) {
  const TCheckCommand none = ParseCommandLine({"x"});
  EXPECT_EQ(none.configFile, "");
  EXPECT_FALSE(none.noConfig || none.verbose);
  EXPECT_EQ(none.baselineFile + none.writeBaselineFile, "");
  for (const Args& args : {Args{"--config", "c.toml", "--baseline", "b", "--write-baseline", "w", "--verbose", "x"},
                           Args{"--config=c.toml", "--baseline=b", "--write-baseline=w", "x", "--verbose"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const TCheckCommand command = ParseCommandLine(args);
    EXPECT_EQ(command.configFile, "c.toml");
    EXPECT_EQ(command.baselineFile, "b");
    EXPECT_EQ(command.writeBaselineFile, "w");
    EXPECT_TRUE(command.verbose);
    EXPECT_EQ(command.paths, Args{"x"});
  }
  EXPECT_TRUE(ParseCommandLine({"--no-config", "x"}).noConfig);
  EXPECT_FALSE(none.forceExclude);
  EXPECT_TRUE(ParseCommandLine({"x", "--force-exclude"}).forceExclude);
  for (const Args& args : {Args{"--config=", "x"}, Args{"--baseline=", "x"}, Args{"--write-baseline=", "x"},
                           Args{"--config", "c.toml", "--no-config", "x"}})
    EXPECT_THROW(ParseCommandLine(args), ECommandLineError) << testing::PrintToString(args);
  const std::string usage = UsageText();
  for (const char* option : {"--config", "--no-config", "--baseline", "--write-baseline", "--verbose"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Fails whenever an option is missing from the help text.
TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--suggest", "--format", "--data", "--jobs", "--language", "--list-languages", "--help", "--version",
        "--max-file-size", "--config", "--no-config", "--baseline", "--write-baseline", "--verbose", "--quiet",
        "--stdin-filename", "--include", "--exclude", "--force-exclude"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace qm::cli
