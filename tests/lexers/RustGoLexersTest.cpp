// The Rust and Go lexers: the states they carry between lines (nesting
// depths, raw-string "#" counts, attribute brackets) at their limits, and
// lines far longer than real code has.
#include "lexers/LexerHost.h"
#include "lexers/SynGoSyn.h"
#include "lexers/SynRustSyn.h"

#include "LexerChecks.h"
#include "LineCases.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using namespace test;

std::u16string Repeat(std::u16string_view text, size_t times) {
  std::u16string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The attribute name of the line's last token.
std::string LastTokenName(TSynCustomHighlighter& lexer, const std::u16string& line, uint32_t state) {
  const std::vector<TLexedToken> tokens = LexLine(lexer, line, 1, state);
  return tokens.empty() || !tokens.back().attribute ? "None" : tokens.back().attribute->Name();
}

constexpr uint32_t RustState(uint32_t mode, uint32_t count, uint32_t attributeDepth = 0) {
  return mode | count << 4 | attributeDepth << 20;
}

TEST(RustLexer, StatesCarriedOverLines) {
  TSynRustSyn lexer;
  using R = TSynRustSyn;
  // clang-format off
  CheckCases(lexer, {
      {"/* a /* b */", 0, "{Comment}/* a /* b */", RustState(R::rsComment, 1)},
      {"c */ */ x", RustState(R::rsComment, 2), "{Comment}c */ */{Space} {Identifier}x", 0},
      {"/** a /* b", 0, "{Documentation}/** a /* b", RustState(R::rsDocComment, 2)},
      {"r##\"a \"# b", 0, "{String}r##\"a \"# b", RustState(R::rsRawString, 2)},
      {"c\"# \"## x", RustState(R::rsRawString, 2), "{String}c\"# \"##{Space} {Identifier}x", 0},
      {"\"a \\", 0, "{String}\"a \\", R::rsString},
      {"b\" x", R::rsString, "{String}b\"{Space} {Identifier}x", 0},
      // A string or comment inside an attribute returns to the attribute.
      {"#[doc = \"helo", 0, "{Attribute}#[doc = {String}\"helo", RustState(R::rsString, 0, 1)},
      {"wrold\"] fn", RustState(R::rsString, 0, 1), "{String}wrold\"{Attribute}]{Space} {ReservedWord}fn", 0},
      {"#[cfg(any(a, /* x", 0, "{Attribute}#[cfg(any(a, {Comment}/* x", RustState(R::rsComment, 1, 1)},
      {"*/ b))] x", RustState(R::rsComment, 1, 1), "{Comment}*/{Attribute} b))]{Space} {Identifier}x", 0},
      {"#[a([1, [2]", 0, "{Attribute}#[a([1, [2]", RustState(R::rsNormal, 0, 2)},
      // A fenced example in line doc comments lasts until its closing fence
      // or any other token.
      {"/// ```", 0, "{Code}/// ```", R::kDocFence},
      {"  //! a `b`", R::kDocFence, "{Space}  {Code}//! a `b`", R::kDocFence},
      {"/// ```", R::kDocFence, "{Code}/// ```", 0},
      {"/* x */ /// a", R::kDocFence, "{Comment}/* x */{Space} {Documentation}/// a", 0},
      {"#[a(", R::kDocFence, "{Attribute}#[a(", RustState(R::rsNormal, 0, 1)},
  });
  // clang-format on
}

TEST(RustLexer, QuotesOpenCharactersOrLifetimes) {
  TSynRustSyn lexer;
  // clang-format off
  CheckCases(lexer, {
      {"'a' 'ab 'a", 0, "{Character}'a'{Space} {Lifetime}'ab{Space} {Lifetime}'a", 0},
      {"'\\'' '\\\\' '\\u{1F600}' b'x'", 0, "{Character}'\\''{Space} {Character}'\\\\'{Space} "
                                            "{Character}'\\u{1F600}'{Space} {Character}b'x'", 0},
      {"&'static str", 0, "{Symbol}&{Lifetime}'static{Space} {BasicTypes}str", 0},
      {"'\xF0\x9F\x98\x80' '\xC3\xA9'", 0, "{Character}'\xF0\x9F\x98\x80'{Space} {Character}'\xC3\xA9'", 0},
      // Unclosed literals stop at the line's end and leave no state.
      {"'\\", 0, "{Character}'\\", 0},
      {"x '", 0, "{Identifier}x{Space} {Symbol}'", 0},
  });
  // clang-format on
}

// Nesting far beyond any real comment: the depth saturates, and counting
// down from the cap still ends the comment, so the code after it is code.
TEST(RustLexer, DeepCommentNestingEndsTheComment) {
  TSynRustSyn lexer;
  for (const size_t openers : {size_t{10000}, size_t{70000}}) {
    SCOPED_TRACE(openers);
    const std::u16string open = Repeat(u"/*", openers);
    const std::u16string close = Repeat(u"*/ ", openers) + u"let";
    const uint32_t depth = openers > TSynRustSyn::kMaxCount ? TSynRustSyn::kMaxCount : openers;
    const std::vector<uint32_t> states = LexDocument(lexer, {open, close});
    EXPECT_EQ(states[0], RustState(TSynRustSyn::rsComment, static_cast<uint32_t>(depth)));
    EXPECT_EQ(states[1], 0u);
    EXPECT_EQ(LastTokenName(lexer, close, states[0]), "ReservedWord");
    // One closer short of the stored depth stays inside.
    EXPECT_EQ(LastTokenName(lexer, close.substr(3 * (openers - depth + 1)), states[0]), "Comment");
  }
}

TEST(RustLexer, DeepAttributeBracketsEndTheAttribute) {
  TSynRustSyn lexer;
  const std::u16string open = u"#" + Repeat(u"[", 1000);
  const std::u16string close = Repeat(u"]", 1000) + u" fn";
  const std::vector<uint32_t> states = LexDocument(lexer, {open, close});
  EXPECT_EQ(states[0], RustState(TSynRustSyn::rsNormal, 0, TSynRustSyn::kMaxAttributeDepth));
  EXPECT_EQ(states[1], 0u);
  EXPECT_EQ(LastTokenName(lexer, close, states[0]), "ReservedWord");
}

// Multi-megabyte lines: the tokens still cover the line, and what ends the
// line is what the line holds.
TEST(RustGoLexers, HugeLines) {
  const std::u16string text = Repeat(u"helo wrold ", 400000);
  struct Case {
    std::u16string line;
    uint32_t endState;
  };
  {
    TSynRustSyn lexer;
    const std::vector<Case> cases = {
        {u"\"" + text, TSynRustSyn::rsString},
        {u"r" + Repeat(u"#", 300) + u"\"" + text + u"\"" + Repeat(u"#", 299), RustState(TSynRustSyn::rsRawString, 300)},
        {Repeat(u"'a 'b' r#x #[y] 1.5e3f64 \"s\" ", 150000), 0},
        {u"/// " + Repeat(u"a ` b `` c ``` ", 300000), 0},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(CheckLexerInvariants(lexer, {c.line}), "");
      EXPECT_EQ(LexDocument(lexer, {c.line}).back(), c.endState);
    }
  }
  {
    TSynGoSyn lexer;
    const std::vector<Case> cases = {
        {u"`" + text, TSynGoSyn::rsRawString},
        {u"/*" + text, TSynGoSyn::rsComment},
        {Repeat(u"`a:\"b\"` `c` 'x' \"s\" ", 200000), 0},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(CheckLexerInvariants(lexer, {c.line}), "");
      EXPECT_EQ(LexDocument(lexer, {c.line}).back(), c.endState);
    }
  }
}

// Lines with every construct in awkward places, lexed from every mode with
// small counts and from an open attribute.
TEST(RustGoLexers, AnyStartStateCoversTheLine) {
  // clang-format off
  const char* const lines[] = {
      "", "\"", "'", "`", "#", "#[", "#![", "]", "r#", "r#\"", "br##", "b'", "'\\", "/*", "*/", "/**/", "///",
      "a!= b! c!", "0x 0o 0b 1. 1.. 1e 1e+ .5 0x1p 2i", "`a:\"b\\\"` `a:\"b\"c`", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
  };
  // clang-format on
  TSynRustSyn rust;
  CheckAllStartStates(rust, lines, 0x3F);
  // Inside an attribute too.
  for (uint32_t mode = 0; mode <= TSynRustSyn::rsRawString; ++mode) {
    for (uint32_t count = 0; count <= 2; ++count) {
      const uint32_t state = RustState(mode, count, 1);
      for (const char* line : lines) {
        const std::u16string text = Utf16(line);
        int covered = 0;
        for (const TLexedToken& token : LexLine(rust, text, 1, state)) {
          ASSERT_EQ(token.start, covered) << "state " << state << " line " << line;
          ASSERT_GT(token.length, 0) << "state " << state << " line " << line;
          covered += token.length;
        }
        EXPECT_EQ(covered, static_cast<int>(text.size())) << "state " << state << " line " << line;
      }
    }
  }
  TSynGoSyn go;
  CheckAllStartStates(go, lines, 3);
}

}  // namespace
}  // namespace qm
