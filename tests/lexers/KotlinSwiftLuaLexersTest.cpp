// The Kotlin, Swift and Lua lexers: the counts they carry over lines (comment
// depth, raw-string "#" marks, long-bracket levels) at and past saturation,
// lines of several megabytes, and lines resumed inside a string.
#include "Repeat.h"
#include "lexers/LexerHost.h"
#include "lexers/SynKotlinSyn.h"
#include "lexers/SynLuaSyn.h"
#include "lexers/SynSwiftSyn.h"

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

// Lines with the constructs of the three languages in awkward places.
// clang-format off
const char* const kMixedLines[] = {
    "",
    "/* /* */ \"\"\" \"${\" $x\" '\\'' @a `b` #if #\"a\"# ##\"\"\"",
    "\\( \\#( \\##(x) \") */ */ \"\"\"# \"\"\"",
    "--[==[ ]] ]==] [[ ]] --- -- \"\\z\t\" '\\",
    "0x1.8p3 0b12 0o9 1..2 1...3 .5e+ 0xFFuL 1f \\z",
    "}*/\t)\r\"\n/*",
    "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \"\xE2\x84\xAA\"",
};
// clang-format on

// The two lexers whose block comments nest, built fresh.
std::vector<std::unique_ptr<TSynCustomHighlighter>> NestingLexers() {
  std::vector<std::unique_ptr<TSynCustomHighlighter>> lexers;
  lexers.push_back(std::make_unique<TSynKotlinSyn>());
  lexers.push_back(std::make_unique<TSynSwiftSyn>());
  return lexers;
}

constexpr uint32_t kComment = TSynKotlinSyn::rsComment;
static_assert(kComment == TSynSwiftSyn::rsComment);

// ---------------------------------------------------------------- nesting

TEST(KotlinSwiftNestedComments, TenThousandOpenersNeedAsManyClosers) {
  const std::string openers = Repeat("/*", 10000);
  const std::string closers = Repeat("*/", 9999);
  for (auto& lexer : NestingLexers()) {
    SCOPED_TRACE(lexer->LanguageName());
    CheckCases(*lexer, {
                           {openers, 0, "{Comment}" + openers, kComment | 10000u << 16},
                           {closers, kComment | 10000u << 16, "{Comment}" + closers, kComment | 1u << 16},
                           {"*/ x", kComment | 1u << 16, "{Comment}*/{Space} {Identifier}x", 0},
                       });
  }
}

// Past 0xFFFF levels openers stop counting but closers do not, so the comment
// ends early instead of never, and the code after it lexes as code.
TEST(KotlinSwiftNestedComments, DepthSaturatesAndStillCloses) {
  const std::string openers = Repeat("/*", 70000);
  const std::string closers = Repeat("*/", 0xFFFF);
  for (auto& lexer : NestingLexers()) {
    SCOPED_TRACE(lexer->LanguageName());
    CheckCases(*lexer, {
                           {openers, 0, "{Comment}" + openers, kComment | 0xFFFFu << 16},
                           {closers + " x */", kComment | 0xFFFFu << 16,
                            "{Comment}" + closers + "{Space} {Identifier}x{Space} {Symbol}*{Symbol}/", 0},
                       });
  }
}

// A state without a depth (as a host may hand in) still counts one level.
TEST(KotlinSwiftNestedComments, ZeroDepthStateIsOneLevel) {
  for (auto& lexer : NestingLexers()) {
    SCOPED_TRACE(lexer->LanguageName());
    CheckCases(*lexer, {{"a /* b */ c */ d", kComment, "{Comment}a /* b */ c */{Space} {Identifier}d", 0}});
  }
}

// ---------------------------------------------------------------- strings resumed on a later line

TEST(KotlinLexer, RawStringResumesWithATemplate) {
  TSynKotlinSyn lexer;
  constexpr uint32_t raw = TSynKotlinSyn::rsRawString;
  // clang-format off
  CheckCases(lexer, {
      {"$name and \"\"\" x", raw, "{Interpolation}$name{String} and \"\"\"{Space} {Identifier}x", 0},
      {"${a.b} \"quoted\"", raw, "{Interpolation}${a.b}{String} \"quoted\"", raw},
      {"\\\"\"\"", raw, "{String}\\\"\"\"", 0},  // no escapes in a raw string
      {"${open", raw, "{Interpolation}${open", raw},
      // A template left open on a one-line string does not carry the string on.
      {"\"${a + \"}\" x", 0, "{String}\"{Interpolation}${a + \"}\" x", 0},
  });
  // clang-format on
}

TEST(SwiftLexer, RawStringMarksAreCarriedOverLines) {
  TSynSwiftSyn lexer;
  constexpr uint32_t multi = TSynSwiftSyn::rsMultiString;
  // clang-format off
  CheckCases(lexer, {
      {"#\"\"\"", 0, "{String}#\"\"\"", multi | 1u << 8},
      {"\\(v) \"\"\" text", multi | 1u << 8, "{String}\\(v) \"\"\" text", multi | 1u << 8},
      {"\\#(v) \"\"\"# x", multi | 1u << 8, "{Interpolation}\\#(v){String} \"\"\"#{Space} {Identifier}x", 0},
      {"\"\"\"## x", multi | 2u << 8, "{String}\"\"\"##{Space} {Identifier}x", 0},
      {"\\(a(b, \")\")) \"\"\"", multi, "{Interpolation}\\(a(b, \")\")){String} \"\"\"", 0},
  });
  // clang-format on
}

TEST(LuaLexer, StringsAndLongBracketsResume) {
  TSynLuaSyn lexer;
  constexpr uint32_t single = TSynLuaSyn::rsSingleString;
  constexpr uint32_t dbl = TSynLuaSyn::rsDoubleString;
  constexpr uint32_t level2 = TSynLuaSyn::rsLongString | 2u << 16;
  // clang-format off
  CheckCases(lexer, {
      {"  more\" x", dbl, "{String}  more\"{Space} {Identifier}x", 0},
      {"it's", single, "{String}it'{Identifier}s", 0},
      {"\\z   ", single, "{String}\\z   ", single},
      {"a\\z  b", single, "{String}a\\z  b", 0},  // "\z" with text after it ends nothing
      {"'tab\\t", 0, "{String}'tab\\t", 0},        // only a final backslash continues
      {"]] ]=] ]===]", level2, "{String}]] ]=] ]===]", level2},
      {"]==]x", level2, "{String}]==]{Identifier}x", 0},
      {"--[==[ a ]=]", 0, "{Comment}--[==[ a ]=]", TSynLuaSyn::rsLongComment | 2u << 16},
  });
  // clang-format on
}

// ---------------------------------------------------------------- long lines

// A 4 MB line of templates in one string: every template is its own token
// and the string closes at its quote.
TEST(KotlinSwiftLuaLongLines, KotlinTemplatesOverFourMegabytes) {
  TSynKotlinSyn lexer;
  constexpr size_t count = 400000;
  const std::u16string line = Utf16("\"" + Repeat("helo ${x} ", count) + "\" y");
  const auto tokens = LexLine(lexer, line, 1, 0);
  size_t templates = 0;
  for (const auto& token : tokens) templates += token.kind == TSynKotlinSyn::tkInterpolation;
  EXPECT_EQ(templates, count);
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokens[tokens.size() - 3].kind, TSynKotlinSyn::tkString);
  EXPECT_EQ(tokens.back().kind, TSynKotlinSyn::tkIdentifier);
  EXPECT_EQ(lexer.RangeState(), 0u);
}

// Raw-string marks saturate at 255: a closer needs at least that many.
TEST(KotlinSwiftLuaLongLines, SwiftFourMegabytesOfHashMarks) {
  TSynSwiftSyn lexer;
  constexpr uint32_t saturated = TSynSwiftSyn::rsMultiString | 0xFFu << 8;
  const std::string hashes(4 << 20, '#');
  CheckCases(lexer,
             {
                 {hashes + "\"\"\"", 0, "{String}" + hashes + "\"\"\"", saturated},
                 {"\"\"\"" + std::string(254, '#'), saturated, "{String}\"\"\"" + std::string(254, '#'), saturated},
                 {"\"\"\"" + std::string(300, '#'), saturated,
                  "{String}\"\"\"" + std::string(255, '#') + "{Symbol}" + std::string(45, '#'), 0},
             });
}

// A long bracket level saturates at 0xFFFF: any closer at least that long
// closes it, a shorter one does not.
TEST(KotlinSwiftLuaLongLines, LuaFourMegabyteLongBracket) {
  TSynLuaSyn lexer;
  constexpr uint32_t saturated = TSynLuaSyn::rsLongString | 0xFFFFu << 16;
  const std::string opener = "[" + std::string(4 << 20, '=') + "[";
  const std::string shortCloser = "]" + std::string(0xFFFE, '=') + "]";
  const std::string closer = "]" + std::string(70000, '=') + "]";
  CheckCases(lexer, {
                        {opener, 0, "{String}" + opener, saturated},
                        {shortCloser, saturated, "{String}" + shortCloser, saturated},
                        {closer + " x", saturated, "{String}" + closer + "{Space} {Identifier}x", 0},
                    });
}

// ---------------------------------------------------------------- any start state

TEST(KotlinSwiftLuaStartStates, EveryLineFromEveryModeKeepsTheContract) {
  TSynKotlinSyn kotlin;
  TSynSwiftSyn swift;
  TSynLuaSyn lua;
  CheckAllStartStates(kotlin, kMixedLines, 0x1FF);
  CheckAllStartStates(swift, kMixedLines, 0x3FF);  // modes with up to three "#" marks
  CheckAllStartStates(lua, kMixedLines, 0x1FF);
}

}  // namespace
}  // namespace qm
