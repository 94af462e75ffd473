// The TypeScript, TSX and JSX lexers where the golden samples cannot show a
// fault: nesting deeper than the line state holds, very long lines, and the
// rules that decide between a regular expression, a division, an element and
// a comparison, each shown on a few lines lexed in order.
#include "Repeat.h"
#include "lexers/SynTypeScriptSyn.h"

#include "LexerChecks.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using test::Repeat;

std::vector<std::u16string> Lines(std::initializer_list<std::string> lines) {
  std::vector<std::u16string> out;
  for (const auto& line : lines) out.push_back(test::Utf16(line));
  return out;
}

// The attribute name of the token covering the first occurrence of needle
// on the last line of the document.
std::string AttributeOf(TSynCustomHighlighter& lexer, const std::vector<std::u16string>& lines,
                        const std::string& needle) {
  const std::vector<uint32_t> states = LexDocument(lexer, lines);
  const std::u16string& last = lines.back();
  const size_t at = last.find(test::Utf16(needle));
  EXPECT_NE(at, std::u16string::npos) << needle;
  const int lastIndex = static_cast<int>(lines.size()) - 1;
  const uint32_t before = lastIndex == 0 ? 0 : states[static_cast<size_t>(lastIndex - 1)];
  TSynHighlighterAttributes* attribute = AttributeAtColumn(lexer, last, lastIndex, before, static_cast<int>(at) + 1);
  return attribute ? attribute->Name() : "none";
}

struct DocCase {
  std::vector<std::string> lines;
  std::string needle;  // on the last line
  std::string attribute;
};

void CheckDocCases(TSynCustomHighlighter& lexer, const std::vector<DocCase>& cases) {
  for (const auto& c : cases) {
    std::vector<std::u16string> lines;
    for (const auto& line : c.lines) lines.push_back(test::Utf16(line));
    EXPECT_EQ(AttributeOf(lexer, lines, c.needle), c.attribute) << c.lines.back() << " at " << c.needle;
  }
}

TEST(TypeScriptLexers, SlashIsARegExpOnlyWhereAnExpressionMayStart) {
  TSynTypeScriptSyn lexer;
  // clang-format off
  CheckDocCases(lexer, {
      {{"x = /helo/g;"}, "helo", "RegExp"},
      {{"x = a / helo / 2;"}, "helo", "Identifier"},
      {{"x = f(a) / helo / 2;"}, "helo", "Identifier"},
      {{"x = a[0] / helo / 2;"}, "helo", "Identifier"},
      {{"return /helo/;"}, "helo", "RegExp"},
      {{"x = this / helo / 2;"}, "helo", "Identifier"},
      {{"x = a.return / helo / 2;"}, "helo", "Identifier"},
      {{"x = /[/]helo/;"}, "helo", "RegExp"},
      {{"x = /a\\/helo/;"}, "helo", "RegExp"},
      {{"x = `t` / helo / 2;"}, "helo", "Identifier"},
      {{"x = a++ / helo / 2;"}, "helo", "Identifier"},
      {{"x = a! / helo / 2;"}, "helo", "Identifier"},
      {{"x = !/helo/.test(s);"}, "helo", "RegExp"},
      {{"x = a + ++/helo/;"}, "helo", "RegExp"},
      {{"x = a + /helo/;"}, "helo", "RegExp"},
      {{"if (f(a)) /helo/.test(s);"}, "helo", "RegExp"},
      {{"while (a) /helo/.test(s);"}, "helo", "RegExp"},
      {{"if (a) x = f(b) / helo;"}, "helo", "Identifier"},
      {{"if (a)", "  /helo/.test(s);"}, "helo", "RegExp"},
      {{"x = a.if(b) / helo;"}, "helo", "Identifier"},
      // Whether an operand ended is carried over lines, past comments too.
      {{"x = total", "  / helo / 2;"}, "helo", "Identifier"},
      {{"x = total /* c */", "  / helo / 2;"}, "helo", "Identifier"},
      {{"x = total +", "  /helo/.source;"}, "helo", "RegExp"},
      {{"if (ok) {", "}", "/helo/.test(s);"}, "helo", "RegExp"},
  });
  // clang-format on
}

TEST(TypeScriptLexers, LessThanOpensAnElementOnlyInJsxDialects) {
  TSynTypeScriptSyn ts;
  TSynTsxSyn tsx;
  TSynJsxSyn jsx;
  // clang-format off
  const std::vector<DocCase> elements = {
      {{"x = <b>helo</b>;"}, "helo", "Text"},
      {{"return (", "  <p>", "    helo"}, "helo", "Text"},
      {{"return (", "  <p>", "    a", "  </p>", ");", "x = <i>b</i> / helo;"}, "helo", "Identifier"},
      {{"x = <p>a</p>; y = helo;"}, "helo", "Identifier"},
      {{"x = a <helo;"}, "helo", "Identifier"},
      {{"x = f(a) <helo;"}, "helo", "Identifier"},
      {{"x = <><i>a</i> helo</>;"}, "helo", "Text"},
      {{"x = <p>a &helo; b</p>;"}, "helo", "EscapeAmpersand"},
      {{"x = <p>a & helo</p>;"}, "helo", "Text"},
      {{"x = <p title='helo' />;"}, "helo", "String"},
      {{"x = <p helo='a' />;"}, "helo", "Attribute"},
      {{"x = <p>{a /* helo */}</p>;"}, "helo", "Comment"},
      {{"x = <p>{a}</p> / helo;"}, "helo", "Identifier"},
  };
  // clang-format on
  CheckDocCases(tsx, elements);
  CheckDocCases(jsx, elements);
  EXPECT_EQ(AttributeOf(ts, Lines({"x = <T>helo;"}), "helo"), "Identifier");
  EXPECT_EQ(AttributeOf(ts, Lines({"x = <b>helo</b>;"}), "helo"), "Identifier");
  EXPECT_EQ(ts.AttributeByName("Text"), nullptr);

  // TSX: type parameters before "(" are not elements; JSX has none.
  // clang-format off
  CheckDocCases(tsx, {
      {{"f = <T,>(helo: T) => helo;"}, "helo", "Identifier"},
      {{"f = <T extends X>(helo: T) => helo;"}, "helo", "Identifier"},
      {{"f = <T = string>(helo: T) => helo;"}, "helo", "Identifier"},
      {{"type F = <T>(helo: T) => T;"}, "helo", "Identifier"},
      {{"f = <const T extends X>(helo: T) => helo;"}, "helo", "Identifier"},
      {{"x = <const>helo</const>;"}, "helo", "Text"},
      {{"x = <T extends>helo</T>;"}, "helo", "Identifier"},
  });
  // clang-format on
  EXPECT_EQ(AttributeOf(jsx, Lines({"f = <T,>(helo) => 1;</T>"}), "helo"), "Text");
}

// "}" goes back to what its "{" or "${" interrupted, over lines and through
// every kind of nesting the state keeps.
TEST(TypeScriptLexers, ClosingBracesReturnToWhatTheyInterrupted) {
  TSynTsxSyn lexer;
  // clang-format off
  CheckDocCases(lexer, {
      {{"s = `a ${ { k: 1 }.k } helo`;"}, "helo", "String"},
      {{"s = `a ${ `b ${c} d` } helo`;"}, "helo", "String"},
      {{"s = `a ${ f(() => {", "  if (x) { y(); }", "}) } helo`;"}, "helo", "String"},
      {{"x = <a>", "  {list.map((i) => {", "    return <b key={i}>{i}</b>;", "  })} a", "</a>; helo"}, "helo", "Identifier"},
      {{"x = <a>", "  {list.map((i) => {", "    return <b key={i}>{i}</b>;", "  })} helo"}, "helo", "Text"},
      {{"x = <a><b><c>{d && <e>{f}</e>}</c> helo"}, "helo", "Text"},
      {{"x = <a><b><c>{d && <e>{f}</e>}</c></b></a>; helo"}, "helo", "Identifier"},
      {{"x = <a onClick={() => { go(); }} title=\"helo\">"}, "helo", "String"},
      {{"x = <a", "  on={() => {", "    go();", "  }}", "  title=\"a", "helo\""}, "helo", "String"},
      {{"x = <a", "  title=\"a", "helo\" b>"}, "b", "Attribute"},
      {{"x = <a>`{`helo`}`</a>;"}, "helo", "String"},
      {{"x = `${<a>t {`${helo}`}</a>}`;"}, "helo", "Identifier"},
      {{"x = `${<a>t {`${h}`} helo</a>}`;"}, "helo", "Text"},
      {{"x = `${<a>t</a>} helo`;"}, "helo", "String"},
  });
  // clang-format on
}

// Nesting up to what the state holds is kept exactly (nine "${", or a JSX
// "{" and thirteen braces, or 31 elements); deeper nesting lexes safely, and
// the innermost text keeps its attribute.
TEST(TypeScriptLexers, NestingWithinAndBeyondTheState) {
  TSynTsxSyn lexer;
  for (const int depth : {9, 13, 10000}) {
    SCOPED_TRACE(depth);
    const std::string templates = "s = `" + Repeat("a ${`", depth) + "helo" + Repeat("` } wrold", depth) + "`; x";
    const auto templateLines = Lines({templates});
    EXPECT_EQ(test::CheckLexerInvariants(lexer, templateLines), "");
    EXPECT_EQ(AttributeOf(lexer, templateLines, "helo"), "String");
    if (depth <= 9) {
      EXPECT_EQ(AttributeOf(lexer, templateLines, "; x"), "Symbol");
    }

    const std::string braces =
        "x = <a>{" + Repeat("f(() => {", depth) + "helo" + Repeat("})", depth) + "} wrold</a>; y";
    const auto braceLines = Lines({braces});
    EXPECT_EQ(test::CheckLexerInvariants(lexer, braceLines), "");
    EXPECT_EQ(AttributeOf(lexer, braceLines, "helo"), "Identifier");
    if (depth <= 13) {
      EXPECT_EQ(AttributeOf(lexer, braceLines, "wrold"), "Text");
    }
  }
  for (const int depth : {31, 32, 10000}) {
    SCOPED_TRACE(depth);
    const auto lines =
        Lines({"x = (" + Repeat("<a>", depth), "helo", Repeat("</a>", depth) + ");", "y = wrold / 2 / z;"});
    EXPECT_EQ(test::CheckLexerInvariants(lexer, lines), "");
    EXPECT_EQ(AttributeOf(lexer, {lines[0], lines[1]}, "helo"), "Text");
    if (depth <= 31) {
      EXPECT_EQ(AttributeOf(lexer, lines, "wrold"), "Identifier");
    }
  }
  // Ten thousand comment openers are one comment; a later "*/" ends it.
  const auto comments = Lines({Repeat("/* ", 10000), "helo */ x"});
  EXPECT_EQ(AttributeOf(lexer, comments, "x"), "Identifier");
}

// A stored state of any value lexes safely and comes back as a state the
// lexer keeps lexing from.
TEST(TypeScriptLexers, AnyStoredStateIsSafe) {
  TSynTsxSyn tsx;
  TSynTypeScriptSyn ts;
  const std::u16string line = u"a } ` ${ <b c='d'>{e}</b> \" ' /* */ x";
  for (TSynCustomHighlighter* lexer :
       {static_cast<TSynCustomHighlighter*>(&tsx), static_cast<TSynCustomHighlighter*>(&ts)}) {
    for (uint64_t state = 0; state <= 0xFFFFFFFFull; state += 0x01234567ull) {
      const auto tokens = LexLine(*lexer, line, 1, static_cast<uint32_t>(state));
      int covered = 0;
      for (const auto& token : tokens) {
        ASSERT_EQ(token.start, covered) << state;
        ASSERT_GT(token.length, 0) << state;
        covered += token.length;
      }
      EXPECT_EQ(covered, static_cast<int>(line.size()));
      const uint32_t after = lexer->RangeState();
      EXPECT_TRUE(test::SameTokens(LexLine(*lexer, line, 1, static_cast<uint32_t>(state)), tokens));
      LexLine(*lexer, line, 1, after);
    }
  }
}

TEST(TypeScriptLexers, MegabyteLinesLexAsOneConstruct) {
  TSynTsxSyn lexer;
  const std::string body = Repeat("helo wrold ", 400000);
  struct Case {
    std::string line;
    int tokens;
    std::string attribute;  // of the longest token
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"`" + body, 1, "String"},
      {"\"" + body, 1, "String"},
      {"/* " + body, 1, "Comment"},
      {"/" + body, 1, "RegExp"},
      {"<p>" + body, 3, "Text"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto tokens = LexLine(lexer, test::Utf16(c.line), 0, 0);
    ASSERT_EQ(static_cast<int>(tokens.size()), c.tokens) << c.line.substr(0, 5);
    EXPECT_EQ(tokens.back().attribute->Name(), c.attribute);
    EXPECT_EQ(tokens.back().start + tokens.back().length, static_cast<int>(c.line.size()));
  }
}

}  // namespace
}  // namespace qm
