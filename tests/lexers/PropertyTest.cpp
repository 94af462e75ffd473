// Every lexer of the set keeps the token contract over files written by
// others (found on this machine) and over random lines rich in the characters
// that open and close comments, strings, tags and markers.
#include "lexers/LexerSet.h"

#include "LexerChecks.h"
#include "RealFiles.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <random>

namespace qm {
namespace {

// Builds 1 to 12 lines of 0 to 60 characters, each drawn uniformly from the alphabet. Characters
// listed twice are drawn twice as often.
std::vector<std::u16string> RandomDocument(std::mt19937& random) {
  static const std::u16string alphabet =
      u"  \t\tabcXYZ_09.,;:/*\"\"''##<<>>&&;{}()[]=-+!?$@\\`~%^|\x00E9\x0416\x00A0\x3000\uFFFF\x0000"
      u"Ee8xXlLuUfF";
  // uniform_int_distribution includes both bounds, hence size minus one for the last index.
  std::uniform_int_distribution<int> lineCount(1, 12), length(0, 60), pick(0, static_cast<int>(alphabet.size()) - 1);
  std::vector<std::u16string> lines(static_cast<size_t>(lineCount(random)));
  for (auto& line : lines) {
    const int n = length(random);
    for (int i = 0; i < n; ++i) line += alphabet[static_cast<size_t>(pick(random))];
  }
  return lines;
}

// Google Test builds a new fixture, and so a new set of lexers, for each test.
class LexerProperties : public testing::Test {
protected:
  TLexerSet set;
};

// Each lexer checks files found from the sources for its language name, read as UTF-16 lines. An
// empty string from CheckLexerInvariants means no fault was found.
TEST_F(LexerProperties, RealFilesKeepTheTokenContract) {
  for (int i = 0; i < set.Count(); ++i) {
    TSynCustomHighlighter& lexer = *set.At(i);
    const auto files = test::FindRealFiles(test::RealFileSourcesFor(lexer.LanguageName()), 6, 200 * 1024, 300 * 1024);
    for (const auto& path : files) {
      const auto lines = test::DocumentLines(test::Utf16(test::ReadWholeFile(path)));
      // EXPECT rather than ASSERT, so one faulty file does not hide faults in the rest.
      EXPECT_EQ(test::CheckLexerInvariants(lexer, lines), "") << lexer.LanguageName() << " on " << path;
    }
    // Records how many files each language found, so a run that found none is visible in the test
    // output.
    RecordProperty(lexer.LanguageName(), static_cast<int>(files.size()));
  }
}

// The fixed seed gives the same 300 documents on every run, so a reported round number can be
// replayed.
TEST_F(LexerProperties, RandomLinesKeepTheTokenContract) {
  std::mt19937 random(20261211);
  for (int round = 0; round < 300; ++round) {
    const auto lines = RandomDocument(random);
    for (int i = 0; i < set.Count(); ++i) {
      TSynCustomHighlighter& lexer = *set.At(i);
      const std::string fault = test::CheckLexerInvariants(lexer, lines);
      // ASSERT stops at the first fault, naming the lexer and round; every lexer lexes the same
      // document in each round.
      ASSERT_EQ(fault, "") << lexer.LanguageName() << " in round " << round;
    }
  }
}

// The set must list exactly these names in this order.
TEST_F(LexerProperties, TheSetHoldsEveryLanguageOnceInOrder) {
  const std::vector<std::string> expected = {"General_Multi-Highlighter",
                                             "HTML",
                                             "XML",
                                             "CascadingStyleSheet",
                                             "JavaScript",
                                             "PHP",
                                             "Perl",
                                             "Python",
                                             "Ruby",
                                             "x86Assembly",
                                             "CandCPlusPlus",
                                             "CSharp",
                                             "ObjectPascal",
                                             "BorlandForms",
                                             "Fortran",
                                             "COBOL",
                                             "Eiffel",
                                             "Foxpro",
                                             "Java",
                                             "VisualBasic",
                                             "MS-DOS_Batch",
                                             "InnoSetupScript",
                                             "Rust",
                                             "Go",
                                             "TypeScript",
                                             "TSX",
                                             "JSX",
                                             "Kotlin",
                                             "Swift",
                                             "Lua",
                                             "SQL",
                                             "Shell",
                                             "Makefile",
                                             "Dockerfile",
                                             "CMake",
                                             "Markdown",
                                             "YAML",
                                             "TOML",
                                             "JSON"};
  std::vector<std::string> names;
  for (int i = 0; i < set.Count(); ++i) names.push_back(set.At(i)->LanguageName());
  EXPECT_EQ(names, expected);
  // Find matches exact names only: "candcplusplus" misses even though "CandCPlusPlus" is in the
  // set.
  EXPECT_EQ(set.Find("MS-VBScript"), nullptr);
  EXPECT_EQ(set.Find("UNIXShellScript"), nullptr);
  EXPECT_EQ(set.Find("candcplusplus"), nullptr);
  EXPECT_EQ(set.Fallback(), set.Find("General_Multi-Highlighter"));
  // Every lexer must have a whitespace attribute, and the message names the lexer that lacks one.
  for (int i = 0; i < set.Count(); ++i)
    EXPECT_NE(set.At(i)->DefaultAttribute(SYN_ATTR_WHITESPACE), nullptr) << names[static_cast<size_t>(i)];
}

}  // namespace
}  // namespace qm
