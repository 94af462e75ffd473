// The shell, Makefile, Dockerfile and CMake lexers: the here-document
// delimiter table, states no document produced, and input built to make a
// lexer slow or deep (long lines, thousands of nested openers).
#include "Repeat.h"
#include "lexers/LexerHost.h"
#include "lexers/SynCMakeSyn.h"
#include "lexers/SynDockerfileSyn.h"
#include "lexers/SynMakefileSyn.h"
#include "lexers/SynShellSyn.h"

#include "LexerChecks.h"
#include "LineCases.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using test::Repeat;

using namespace test;

std::vector<std::u16string> Lines(const std::vector<std::string>& lines) {
  std::vector<std::u16string> wide;
  for (const auto& line : lines) wide.push_back(Utf16(line));
  return wide;
}

// The attribute name of every token of the line, in order.
std::vector<std::string> TokenNames(TSynCustomHighlighter& lexer, const std::string& line, uint32_t state) {
  std::vector<std::string> names;
  for (const auto& token : LexLine(lexer, Utf16(line), 1, state))
    names.push_back(token.attribute ? token.attribute->Name() : "None");
  return names;
}

TEST(ShellLexer, HereDocumentDelimitersAreInternedUpToTheTableSize) {
  TSynShellSyn lexer;
  // Every distinct word takes an id; the same word always the same id.
  LexLine(lexer, u"cat <<FIRST", 0, 0);
  const uint32_t first = lexer.RangeState();
  ASSERT_TRUE(TSynShellSyn::IsHereDocState(first));
  for (int i = 0; i < 0xFFFF + 10; ++i) LexLine(lexer, Utf16("cat <<W" + std::to_string(i)), 1, 0);
  LexLine(lexer, u"cat <<FIRST", 2, 0);
  EXPECT_EQ(lexer.RangeState(), first);

  // The table is full: a new word opens nothing, the next line is code, and
  // the delimiter word is still not prose.
  LexLine(lexer, u"cat <<NEWWORD", 3, 0);
  EXPECT_EQ(lexer.RangeState(), 0u);
  EXPECT_EQ(TokenNames(lexer, "cat <<'NEWWORD'", 0),
            (std::vector<std::string>{"Identifier", "Space", "Symbol", "Identifier"}));

  // An interned word still closes its body.
  LexLine(lexer, u"FIRST", 4, first);
  EXPECT_EQ(lexer.RangeState(), 0u);
}

TEST(ShellLexer, StatesNoDocumentProducedAreSafe) {
  // Here-document states with ids this lexer never gave out, and the mode
  // bits of every other kind, from a fresh lexer.
  const char* const lines[] = {
      "", "EOF", "\tEOF", "x $y \"$(z)\" 'a' $'b' `c` # d", "cat <<A <<-'B' <<<c", "\\", "\"", "'", "$'",
  };
  TSynShellSyn shell;
  CheckAllStartStates(shell, lines, 0x3FF);
  for (uint32_t state : {0x4u | (0xFFFFu << 8), 0x1Cu | (0x1234u << 8), 0xFFFFFFFFu})
    for (const char* line : lines) LexLine(shell, Utf16(line), 1, state);
  TSynMakefileSyn make;
  TSynDockerfileSyn docker;
  TSynCMakeSyn cmake;
  for (TSynCustomHighlighter* lexer : std::vector<TSynCustomHighlighter*>{&make, &docker, &cmake}) {
    SCOPED_TRACE(lexer->LanguageName());
    CheckAllStartStates(*lexer, lines, 0x3F);
    for (uint32_t high = 0; high < 32; ++high)
      for (const char* line : lines) LexLine(*lexer, Utf16(line), 1, (high << 27) | (high << 24) | 0x4);
  }
}

// Long and deep input: every lexer keeps the token contract, and the
// construct left open at the line's end is the one expected.
TEST(ShellFamilyLexers, LongLinesAndDeepNestingStayLinear) {
  const size_t big = 4 * 1024 * 1024;
  struct Case {
    std::unique_ptr<TSynCustomHighlighter> lexer;
    std::string line;
    uint32_t endState;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<TSynShellSyn>(), "echo \"" + Repeat("$(", big / 2), TSynShellSyn::rsDouble});
  cases.push_back({std::make_unique<TSynShellSyn>(), Repeat("${", 10000) + " x", 0});
  cases.push_back({std::make_unique<TSynShellSyn>(), Repeat("<<", big / 2), 0});
  cases.push_back({std::make_unique<TSynShellSyn>(), Repeat("a#", big / 2), 0});
  cases.push_back({std::make_unique<TSynShellSyn>(), "'" + Repeat("helo wrold ", big / 11), TSynShellSyn::rsSingle});
  cases.push_back({std::make_unique<TSynMakefileSyn>(), "X = " + Repeat("$(", big / 2), 0});
  cases.push_back({std::make_unique<TSynMakefileSyn>(), "\t" + Repeat("\"$$(", big / 4), 0});
  cases.push_back({std::make_unique<TSynDockerfileSyn>(), "RUN [" + Repeat("\"a\",", big / 4), 0});
  cases.push_back({std::make_unique<TSynCMakeSyn>(), "message(\"" + Repeat("${", big / 2), TSynCMakeSyn::rsQuoted});
  cases.push_back(
      {std::make_unique<TSynCMakeSyn>(), "[=[" + Repeat("]==", big / 3), TSynCMakeSyn::rsBracketArgument | (1u << 2)});
  for (auto& c : cases) {
    SCOPED_TRACE(c.lexer->LanguageName() + ": " + c.line.substr(0, 12));
    const auto lines = Lines({c.line});
    EXPECT_EQ(CheckLexerInvariants(*c.lexer, lines), "");
    EXPECT_EQ(LexDocument(*c.lexer, lines).back(), c.endState);
  }
}

TEST(CMakeLexer, BracketLevelsAreKeptUpToTheSaturation) {
  TSynCMakeSyn lexer;
  // 10,000 "="s: only a closer with exactly as many ends the comment.
  const std::string level = Repeat("=", 10000);
  const auto states = LexDocument(
      lexer, Lines({"#[" + level + "[ helo", "]" + Repeat("=", 9999) + "] still", "]" + level + "] set(X 1)"}));
  EXPECT_EQ(states[0], TSynCMakeSyn::rsBracketComment | (10000u << 2));
  EXPECT_EQ(states[1], states[0]);
  EXPECT_EQ(states[2], 0u);
  EXPECT_EQ(TokenNames(lexer, "]" + level + "] set(X 1)", states[0]).front(), "Comment");

  // Past 0xFFFF the level saturates, and the state stays in its bits.
  const auto deep = LexDocument(lexer, Lines({"[" + Repeat("=", 70000) + "[ text", "]" + Repeat("=", 0xFFFF) + "]"}));
  EXPECT_EQ(deep[0], TSynCMakeSyn::rsBracketArgument | (0xFFFFu << 2));
  EXPECT_EQ(deep[1], 0u);
}

}  // namespace
}  // namespace qm
