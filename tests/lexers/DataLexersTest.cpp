// The YAML, TOML, JSON and SQL lexers: lexing from any stored state, deep
// nesting and very long lines, and the YAML block scalar's indentation
// rule, which the golden samples cannot show at its limits.
#include "Repeat.h"
#include "lexers/LexerHost.h"
#include "lexers/SynJsonSyn.h"
#include "lexers/SynSqlSyn.h"
#include "lexers/SynTomlSyn.h"
#include "lexers/SynYamlSyn.h"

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

std::vector<std::unique_ptr<TSynCustomHighlighter>> DataLexers() {
  std::vector<std::unique_ptr<TSynCustomHighlighter>> lexers;
  lexers.push_back(std::make_unique<TSynYamlSyn>());
  lexers.push_back(std::make_unique<TSynTomlSyn>());
  lexers.push_back(std::make_unique<TSynJsonSyn>());
  lexers.push_back(std::make_unique<TSynSqlSyn>());
  return lexers;
}

// The tokens of the document's last line, lexed in order from the first.
std::vector<TLexedToken> LastLineTokens(TSynCustomHighlighter& lexer, const std::vector<std::string>& lines) {
  std::vector<std::u16string> wide;
  for (const auto& line : lines) wide.push_back(Utf16(line));
  const std::vector<uint32_t> states = LexDocument(lexer, wide);
  const uint32_t before = wide.size() > 1 ? states[wide.size() - 2] : 0;
  return LexLine(lexer, wide.back(), static_cast<int>(wide.size()) - 1, before);
}

// Lines with the constructs of all four languages, cut off in awkward places.
// clang-format off
const char* const kMixedLines[] = {
    "", " ", "'", "\"", "`", "'''", "\"\"\"", "\\", "'a''", "\"a\\\"", "'''a''''", "\"\"\"a\"\"\"\"\"",
    "/*", "*/", "/* a */ b", "-- c", "# c", "a#b", "$$", "$a$ x $b$ y $a$", "$1 @v :p ::int [x] [1]",
    "- key: | # c", "---", "...", "--- |", "%YAML 1.2", "[a, {b: c}] ]]}}", "&a *b !!c !",
    "[[t]]", "[ \"a]\" ]", "k = 1979-05-27T07:32:00Z", "x = +inf", "a.\"b\".c = 'd'",
    "{\"k\" : \"v\", \"n\": -1.5e+3}", "E'a\\'b' N'c'", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \t\x7F",
};
// clang-format on

TEST(DataLexers, EveryLineLexesFromEveryStartState) {
  for (auto& lexer : DataLexers()) {
    SCOPED_TRACE(lexer->LanguageName());
    CheckAllStartStates(*lexer, kMixedLines, 64);
    // States with packed fields: a YAML block scalar under a deep line, a
    // TOML string inside deep arrays, SQL inside a dollar-quoted body.
    for (uint32_t state : {TSynYamlSyn::rsBlockScalar | 0xFFFFu << TSynYamlSyn::kIndentShift,
                           TSynTomlSyn::rsMultiBasic | TSynTomlSyn::kMaxDepth << TSynTomlSyn::kDepthShift,
                           TSynSqlSyn::rsComment | TSynSqlSyn::kInBody | 0xABCDEu << TSynSqlSyn::kTagShift}) {
      for (const char* line : kMixedLines) {
        const std::u16string text = Utf16(line);
        int covered = 0;
        for (const TLexedToken& token : LexLine(*lexer, text, 1, state)) {
          ASSERT_EQ(token.start, covered) << line;
          ASSERT_GT(token.length, 0) << line;
          covered += token.length;
        }
        EXPECT_EQ(covered, static_cast<int>(text.size())) << line;
      }
    }
  }
}

// Ten thousand (or, past the TOML depth limit, a hundred thousand) openers
// and as many closers: the state stays bounded and the line after them is
// lexed as at the start.
TEST(DataLexers, DeepNestingClosesAgain) {
  struct Case {
    std::unique_ptr<TSynCustomHighlighter> lexer;
    std::vector<std::string> lines;
    std::string lastAttribute;  // of the last line's last token
  };
  Case cases[] = {
      {std::make_unique<TSynYamlSyn>(),
       {"a: " + Repeat("[", 10000), Repeat("]", 10000), "b: |", "  helo wrold"},
       "String"},
      {std::make_unique<TSynYamlSyn>(), {Repeat("{", 300), Repeat("}", 300), "c: d e"}, "String"},
      {std::make_unique<TSynTomlSyn>(), {"a = " + Repeat("[", 100000), Repeat("]", 100000), "[table]"}, "Section"},
      {std::make_unique<TSynTomlSyn>(), {"a = " + Repeat("[", 100), "[1]"}, "Symbol"},
      {std::make_unique<TSynJsonSyn>(), {Repeat("/*", 10000), "*/ \"helo\""}, "String"},
      {std::make_unique<TSynSqlSyn>(), {Repeat("/*", 10000), "*/ 'helo'"}, "String"},
      {std::make_unique<TSynSqlSyn>(), {"as $a$ " + Repeat("$b$ ", 10000), "$a$ 'helo'"}, "String"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.lexer->LanguageName() + " " + c.lines.back());
    const std::vector<TLexedToken> tokens = LastLineTokens(*c.lexer, c.lines);
    ASSERT_FALSE(tokens.empty());
    ASSERT_NE(tokens.back().attribute, nullptr);
    EXPECT_EQ(tokens.back().attribute->Name(), c.lastAttribute);
  }
}

// A 4 MB line is lexed whole, with the checked text in one token.
TEST(DataLexers, MegabyteLinesLexWhole) {
  const std::string prose = Repeat("helo wrold ", 400000);
  struct Case {
    std::unique_ptr<TSynCustomHighlighter> lexer;
    std::string line;
    size_t tokenCount;
    int lastLength;  // of the last token, a "String"
    uint32_t endState;
  };
  Case cases[] = {
      {std::make_unique<TSynYamlSyn>(), "key: " + prose + "x", 4, static_cast<int>(prose.size()) + 1, 0},
      {std::make_unique<TSynYamlSyn>(), "'" + prose, 1, static_cast<int>(prose.size()) + 1,
       TSynYamlSyn::rsSingleQuoted},
      {std::make_unique<TSynTomlSyn>(), "a = \"\"\"" + prose, 5, static_cast<int>(prose.size()) + 3,
       TSynTomlSyn::rsMultiBasic},
      {std::make_unique<TSynJsonSyn>(), "\"" + prose, 1, static_cast<int>(prose.size()) + 1, 0},
      {std::make_unique<TSynSqlSyn>(), "e'" + prose, 1, static_cast<int>(prose.size()) + 2, TSynSqlSyn::rsEscapeString},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.lexer->LanguageName() + " " + c.line.substr(0, 12));
    const std::vector<TLexedToken> tokens = LexLine(*c.lexer, Utf16(c.line), 1, 0);
    ASSERT_EQ(tokens.size(), c.tokenCount);
    EXPECT_EQ(tokens.back().attribute->Name(), "String");
    EXPECT_EQ(tokens.back().length, c.lastLength);
    EXPECT_EQ(c.lexer->RangeState(), c.endState);
  }
}

// The lines of a block scalar are those indented deeper than the line with
// the indicator; blank lines stay inside, and a document marker ends it.
TEST(YamlLexer, BlockScalarEndsAtTheIndicatorLinesIndentation) {
  TSynYamlSyn lexer;
  // Opened on a line indented by two.
  const uint32_t inBlock = TSynYamlSyn::rsBlockScalar | 3u << TSynYamlSyn::kIndentShift;
  // clang-format off
  CheckCases(lexer, {
      {"  - k: |-", 0, "{Space}  {Symbol}-{Space} {Key}k{Symbol}:{Space} {Symbol}|-", inBlock},
      {"   helo # wrold", inBlock, "{String}   helo # wrold", inBlock},
      {"     ", inBlock, "{Space}     ", inBlock},
      {"  next: x", inBlock, "{Space}  {Key}next{Symbol}:{Space} {Value}x", 0},
      {"---", inBlock, "{DocumentMarker}---", 0},
      {"--- >", 0, "{DocumentMarker}---{Space} {Symbol}>", TSynYamlSyn::rsBlockScalar},
      {"top text", TSynYamlSyn::rsBlockScalar, "{String}top text", TSynYamlSyn::rsBlockScalar},
      // Not an indicator: more text follows it, or it is inside a flow.
      {"k: |x", 0, "{Key}k{Symbol}:{Space} {Value}|x", 0},
      {"[a, |]", 0, "{Symbol}[{Value}a{Symbol},{Space} {Value}|{Symbol}]", 0},
  });
  // clang-format on

  // Past the limit of the stored indentation a deeper line still belongs to
  // the scalar, and a line at the left margin still ends it.
  const std::string deep(70000, ' ');
  EXPECT_EQ(LastLineTokens(lexer, {deep + "k: |", deep + " text"}).back().attribute->Name(), "String");
  EXPECT_EQ(LastLineTokens(lexer, {deep + "k: |", deep + " text", "top: 1"}).front().attribute->Name(), "Key");
}

}  // namespace
}  // namespace qm
