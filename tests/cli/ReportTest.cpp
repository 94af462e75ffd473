#include "cli/Report.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace qm::cli {
namespace {

TFoundMisprint Misprint(std::u16string word, std::vector<std::u16string> suggestions = {}) {
  TFoundMisprint misprint;
  misprint.line = 3;
  misprint.column = 14;
  misprint.word = std::move(word);
  misprint.suggestions = std::move(suggestions);
  return misprint;
}

TEST(Report, TextLines) {
  EXPECT_EQ(FormatText("src/a.c", Misprint(u"tset"), false), "src/a.c:3:14: tset");
  EXPECT_EQ(FormatText("src/a.c", Misprint(u"tset", {u"test", u"set", u"stet"}), true),
            "src/a.c:3:14: tset -> test, set, stet");
  EXPECT_EQ(FormatText("src/a.c", Misprint(u"tset", {u"test"}), false), "src/a.c:3:14: tset");
  EXPECT_EQ(FormatText("f", Misprint(u"na\u00EFf", {u"na\u00EFve"}), true),
            "f:3:14: na\xC3\xAF"
            "f -> na\xC3\xAFve");
}

TEST(Report, JsonLines) {
  EXPECT_EQ(FormatJson("src/a.c", Misprint(u"tset"), false),
            R"({"file":"src/a.c","line":3,"column":14,"word":"tset"})");
  EXPECT_EQ(FormatJson("src/a.c", Misprint(u"tset", {u"test", u"set"}), true),
            R"({"file":"src/a.c","line":3,"column":14,"word":"tset","suggestions":["test","set"]})");
  EXPECT_EQ(FormatJson("a", Misprint(u"x"), true), R"({"file":"a","line":3,"column":14,"word":"x","suggestions":[]})");
  // A letter beyond the basic plane is one character, not two replaced halves.
  EXPECT_EQ(FormatJson("a", Misprint(u"x\U0001D400", {u"\U0001D400"}), true),
            "{\"file\":\"a\",\"line\":3,\"column\":14,\"word\":\"x\xF0\x9D\x90\x80\",\"suggestions\":["
            "\"\xF0\x9D\x90\x80\"]}");
}

TEST(Report, GitHubAnnotations) {
  EXPECT_EQ(FormatGitHub("src/a.c", Misprint(u"tset"), false),
            "::warning file=src/a.c,line=3,col=14,title=Misprint::tset is not in the dictionaries");
  EXPECT_EQ(FormatGitHub("src/a.c", Misprint(u"tset", {u"test", u"set"}), true),
            "::warning file=src/a.c,line=3,col=14,title=Misprint::tset is not in the dictionaries "
            "(suggestions: test, set)");
  EXPECT_EQ(FormatGitHub("a", Misprint(u"zqx"), true),
            "::warning file=a,line=3,col=14,title=Misprint::zqx is not in the dictionaries");
  EXPECT_EQ(FormatGitHub("a", Misprint(u"tset", {u"test"}), false),
            "::warning file=a,line=3,col=14,title=Misprint::tset is not in the dictionaries");
}

// A file name may hold the characters that end a property or the command; the
// message only those that end the command.
TEST(Report, GitHubAnnotationsEscapeWhatTheRunnerSplitsOn) {
  EXPECT_EQ(FormatGitHub("a,b:c%d\r\ne.c", Misprint(u"100%:,x\n", {u"a,b"}), true),
            "::warning file=a%2Cb%3Ac%25d%0D%0Ae.c,line=3,col=14,title=Misprint::"
            "100%25:,x%0A is not in the dictionaries (suggestions: a,b)");
}

// Ill-formed UTF-8 and control characters (a terminal's escape sequences)
// from a file name or a word never reach the log viewer.
TEST(Report, GitHubAnnotationsHoldOnlyPrintableUtf8) {
  EXPECT_EQ(FormatGitHub("a\xFF\xC3(\x1B[31m\xC2\x9B\x7F\xC3\xA4.c", Misprint(u"x\u001B]0;t\u0007"), false),
            "::warning file=a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBD[31m\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA4.c,line=3,"
            "col=14,title=Misprint::x\xEF\xBF\xBD]0;t\xEF\xBF\xBD is not in the dictionaries");
}

// Paths as GitHub attaches annotations to the diff: below the workspace when
// it is set, else below the current folder; never "./".
TEST(Report, GitHubAnnotationPathsAreRelativeToTheWorkspace) {
  struct Case {
    const char* workspace;  // nullptr: not set
    std::string path, file;
  };
  const Case cases[] = {
      {nullptr, "./src/a.c", "src/a.c"},
      {nullptr, "src/../b.c", "b.c"},
      {nullptr, "/elsewhere/c.c", "/elsewhere/c.c"},
      {"", "./a.c", "a.c"},
      {"/elsewhere", "/elsewhere/x/c.c", "x/c.c"},
      {"/elsewhere/", "/elsewhere/c.c", "c.c"},
      {"/elsewhere", "./src/a.c", "src/a.c"},  // outside the workspace: below the current folder
      {nullptr, "-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " in " + (c.workspace ? c.workspace : "(none)"));
    if (c.workspace)
      ::setenv("GITHUB_WORKSPACE", c.workspace, 1);
    else
      ::unsetenv("GITHUB_WORKSPACE");
    EXPECT_EQ(FormatGitHub(c.path, Misprint(u"x"), false),
              "::warning file=" + c.file + ",line=3,col=14,title=Misprint::x is not in the dictionaries");
  }
  ::unsetenv("GITHUB_WORKSPACE");
}

TEST(Report, EachLineFormatHasItsFormatter) {
  EXPECT_EQ(LineFormatterFor(TOutputFormat::Text), &FormatText);
  EXPECT_EQ(LineFormatterFor(TOutputFormat::Json), &FormatJson);
  EXPECT_EQ(LineFormatterFor(TOutputFormat::GitHub), &FormatGitHub);
}

TEST(Report, SummaryLines) {
  struct Case {
    TRunCounts counts;
    double seconds;
    const char* line;
  };
  const Case cases[] = {
      {{1, 1, 1}, 0.01, "1 misprint in 1 file (1 file checked, 0.01 s)"},
      {{0, 0, 0}, 0, "0 misprints in 0 files (0 files checked, 0.00 s)"},
      {{12, 3, 40}, 61.256, "12 misprints in 3 files (40 files checked, 61.26 s)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SummaryLine(c.counts, c.seconds), c.line);
}

// The JSON line of a misprint in a file of that name.
std::string JsonForFile(const std::string& name) { return FormatJson(name, Misprint(u"x"), false); }
std::string ExpectedForFile(const std::string& escapedName) {
  return R"({"file":")" + escapedName + R"(","line":3,"column":14,"word":"x"})";
}

TEST(Report, JsonEscapesQuotesBackslashesAndControls) {
  EXPECT_EQ(JsonForFile("a\"b\\c"), ExpectedForFile(R"(a\"b\\c)"));
  EXPECT_EQ(JsonForFile("\n\r\t"), ExpectedForFile(R"(\n\r\t)"));
  EXPECT_EQ(JsonForFile(std::string("\x01\x1F\0", 3)), ExpectedForFile(R"(\u0001\u001f\u0000)"));
  EXPECT_EQ(JsonForFile("caf\xC3\xA9 \x7F"), ExpectedForFile("caf\xC3\xA9 \x7F"));  // UTF-8 passes as it is
  EXPECT_EQ(FormatJson("a", Misprint(u"\"q\"", {u"\u00E9\\"}), true),
            "{\"file\":\"a\",\"line\":3,\"column\":14,\"word\":\"\\\"q\\\"\",\"suggestions\":[\"\xC3\xA9\\\\\"]}");
}

// File names are bytes: every ill-formed sequence becomes U+FFFD, one per
// maximal subpart (the longest start of a well-formed sequence), and
// well-formed ones pass.
TEST(Report, JsonReplacesEachIllFormedUtf8Subpart) {
  const std::string R = "\xEF\xBF\xBD";
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      // well-formed, at the edges of each length and around the surrogates
      {"\xC2\x80|\xDF\xBF", "\xC2\x80|\xDF\xBF"},
      {"\xE0\xA0\x80|\xED\x9F\xBF|\xEE\x80\x80|\xEF\xBF\xBF", "\xE0\xA0\x80|\xED\x9F\xBF|\xEE\x80\x80|\xEF\xBF\xBF"},
      {"\xF0\x90\x80\x80|\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80|\xF4\x8F\xBF\xBF"},
      // overlong forms of "/" and of U+0000..U+FFFF
      {"\xC0\xAF", R + R},
      {"\xC1\xBF", R + R},
      {"\xE0\x80\xAF", R + R + R},
      {"\xE0\x9F\xBF", R + R + R},
      {"\xF0\x80\x80\xAF", R + R + R + R},
      {"\xF0\x8F\xBF\xBF", R + R + R + R},
      // surrogates, and code points above U+10FFFF
      {"\xED\xA0\x80", R + R + R},
      {"\xED\xBF\xBF", R + R + R},
      {"\xF4\x90\x80\x80", R + R + R + R},
      {"\xF5\x80\x80\x80", R + R + R + R},
      {"\xFF\xFE", R + R},
      // lone continuation bytes
      {"a\x80" "b", "a" + R + "b"},
      {"\x80\xBF", R + R},
      // sequences cut short: the started part is one replacement
      {"\xC3", R},
      {"\xE2\x82", R},
      {"\xF0\x9F\x98", R},
      {"\xE2\x82x", R + "x"},
      {"\xF0\x9F\x98\xE2\x82\xAC", R + "\xE2\x82\xAC"},
      {"\xE2\x82\xC3\xA9", R + "\xC3\xA9"},
  };
  // clang-format on
  for (const auto& [bytes, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_EQ(JsonForFile(bytes), ExpectedForFile(expected));
  }
}

}  // namespace
}  // namespace qm::cli
