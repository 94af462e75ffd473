// The Markdown lexer: what the golden samples cannot show. Fenced bodies with
// and without a finder, the numbering of line states across documents, and
// long or hostile lines that must lex in one linear pass.
#include "lexers/LexerHost.h"
#include "lexers/LexerSet.h"
#include "lexers/SynMarkdownSyn.h"

#include "LexerChecks.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qm {
namespace {

std::vector<std::u16string> Lines(const std::string& text) { return test::DocumentLines(test::Utf16(text)); }

// The attribute names of a line's tokens, "Name:text" joined by blanks.
std::string Tokens(TSynCustomHighlighter& lexer, const std::u16string& line, int index, uint32_t state) {
  std::string out;
  for (const TLexedToken& token : LexLine(lexer, line, index, state)) {
    if (!out.empty()) out += ' ';
    out += (token.attribute ? token.attribute->Name() : "None") + ":" +
           test::Utf8(line.substr(static_cast<size_t>(token.start), static_cast<size_t>(token.length)));
  }
  return out;
}

const char* const kFencedPython = "```python\nx = '''helo\nwrold'''  # coment\n```\n";

TEST(MarkdownLexer, FencedBodyUsesTheLexerTheFinderGives) {
  TLexerSet set;
  auto& markdown = *dynamic_cast<TSynMarkdownSyn*>(set.Find("Markdown"));
  const auto lines = Lines(kFencedPython);
  const auto states = LexDocument(markdown, lines);
  EXPECT_EQ(Tokens(markdown, lines[2], 2, states[1]), "Documentation:wrold''' Space:   Comment:# coment");
  const auto body = LexLine(markdown, lines[2], 2, states[1]);
  for (const TLexedToken& token : body) EXPECT_GE(token.kind, TSynMarkdownSyn::kBodyKindBase);
  // The Python lexer's own state (inside a long string) is part of the
  // Markdown state after the line before.
  EXPECT_NE(states[0], states[1]);
}

TEST(MarkdownLexer, FencedBodyWithoutALexerIsCode) {
  TSynMarkdownSyn alone;
  const auto lines = Lines(kFencedPython);
  const auto states = LexDocument(alone, lines);
  EXPECT_EQ(Tokens(alone, lines[2], 2, states[1]), "Code:wrold'''  # coment");

  // A finder that answers the Markdown lexer itself for every language
  // must not make it lex its own body.
  TSynMarkdownSyn self;
  self.SetLexerFinder([&self](std::string_view) { return &self; });
  const auto selfStates = LexDocument(self, lines);
  EXPECT_EQ(Tokens(self, lines[1], 1, selfStates[0]), "Code:x = '''helo");
}

// Numbers stored for the lines of one document keep their meaning after
// other documents were lexed: the table of states is never renumbered.
TEST(MarkdownLexer, StoredStatesOutliveOtherDocuments) {
  TLexerSet set;
  TSynCustomHighlighter& markdown = *set.Find("Markdown");
  const auto first = Lines(std::string(kFencedPython) + "~~~~ js\n/* open\ncoment */\n~~~~\n<!-- a\nb -->\n");
  const auto second = Lines("+++\na = 1\n+++\n````cpp\n/* x\n```\n");
  const auto firstStates = LexDocument(markdown, first);
  std::vector<std::string> before;
  for (size_t i = 0; i < first.size(); ++i)
    before.push_back(Tokens(markdown, first[i], static_cast<int>(i), i ? firstStates[i - 1] : 0));
  LexDocument(markdown, second);
  for (size_t i = first.size(); i-- > 0;)
    EXPECT_EQ(Tokens(markdown, first[i], static_cast<int>(i), i ? firstStates[i - 1] : 0), before[i]) << i;
}

// A long document of repeated blocks reuses its states instead of growing a
// new one per line.
TEST(MarkdownLexer, RepeatedBlocksReuseTheirStates) {
  TLexerSet set;
  TSynCustomHighlighter& markdown = *set.Find("Markdown");
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "Text *helo*.\n\n```py\n'''doc\nstring'''\n```\n    code\n<!--\n-->\n- item\n";
  const auto states = LexDocument(markdown, Lines(text));
  EXPECT_LT(std::set<uint32_t>(states.begin(), states.end()).size(), 20u);
}

TEST(MarkdownLexer, FenceLengthsAndIndentation) {
  TSynMarkdownSyn lexer;
  const std::string longFence(5000, '`');
  struct Case {
    std::string document;
    std::vector<std::string> attributes;  // of each line's first token
  };
  const Case cases[] = {
      // A shorter run does not close; a longer one does.
      {"````\n```\n`````\nafter\n", {"Fence", "Code", "Fence", "Text"}},
      // "~" does not close "`".
      {"```\n~~~\n```\n", {"Fence", "Code", "Fence"}},
      // Four columns past the opening fence is body text.
      {"```\n    ```\n```\nx\n", {"Fence", "Code", "Fence", "Text"}},
      // A backtick in the info string makes no fence: inline code instead.
      {"``` a`b\nx\n", {"Text", "Text"}},
      // Fence lengths past the state's limit still open and close.
      {longFence + "\n```\n" + longFence + "\nx\n", {"Fence", "Code", "Fence", "Text"}},
  };
  for (const Case& c : cases) {
    const auto lines = Lines(c.document);
    const auto states = LexDocument(lexer, lines);
    ASSERT_EQ(lines.size(), c.attributes.size()) << c.document;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto tokens = LexLine(lexer, lines[i], static_cast<int>(i), i ? states[i - 1] : 0);
      ASSERT_FALSE(tokens.empty());
      EXPECT_EQ(tokens[0].attribute->Name(), c.attributes[i]) << c.document.substr(0, 40) << " line " << i;
    }
  }
}

// Hostile lines of several megabytes: they keep the token contract and end
// in the expected state (a slow, quadratic scan would not finish).
TEST(MarkdownLexer, HugeHostileLinesLexInOnePass) {
  TSynMarkdownSyn lexer;
  struct Case {
    std::string unit;
    std::string lastAttribute;  // empty: not checked
  };
  const Case cases[] = {
      {"`` ` ``` ", ""},             // backtick runs, each closed by the next of its length
      {"](](x ", "Text"},            // link closers with destinations that never end
      {"<a <b href=\"x ", "Text"},   // tags without ">"
      {"<!--", "Comment"},           // nested comment openers: one comment
      {"[x](y \"t ", "Text"},        // titles that never close
      {"&amp &#12 *_~ \\", "Text"},  // markup that does not hold
  };
  for (const Case& c : cases) {
    std::string line;
    while (line.size() < (4u << 20)) line += c.unit;
    const std::u16string text = test::Utf16(line);
    EXPECT_EQ(test::CheckLexerInvariants(lexer, {text}), "") << c.unit;
    const auto tokens = LexLine(lexer, text, 0, 0);
    ASSERT_FALSE(tokens.empty());
    if (!c.lastAttribute.empty()) {
      EXPECT_EQ(tokens.back().attribute->Name(), c.lastAttribute) << c.unit;
    }
  }
}

}  // namespace
}  // namespace qm
