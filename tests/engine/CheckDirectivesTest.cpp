#include "engine/CheckDirectives.h"

#include "engine/CodePages.h"
#include "engine/DictionaryRegistry.h"
#include "engine/HeadlessSynEdit.h"
#include "engine/MisprintRecord.h"
#include "engine/SpellCheckPlugin.h"
#include "engine/SpellerLibrary.h"
#include "lexers/LexerSet.h"

#include "TempDir.h"
#include "TinyDictionaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using Found = std::vector<std::string>;

// ---- Reading one comment --------------------------------------------------------

enum class Effect { None, Ignore, NextLine, Disable };

// What a comment read on line 1 does to the lines after it.
Effect EffectOf(const std::u16string& comment) {
  TCheckDirectives directives;
  directives.ReadComment(1, 1, comment);
  directives.Finish();
  if (directives.Silences(3, 1, u"x")) return Effect::Disable;
  if (directives.Silences(2, 1, u"x")) return Effect::NextLine;
  if (directives.Silences(2, 1, u"wrold")) return Effect::Ignore;
  EXPECT_TRUE(directives.Empty());
  return Effect::None;
}

TEST(CheckDirectives, TheMarkerAndTheCommandsAreReadExactly) {
  const struct {
    std::u16string comment;
    Effect effect;
  } cases[] = {
      {u"// quillon: ignore wrold", Effect::Ignore},
      {u"// quillon:ignore wrold", Effect::Ignore},
      {u"#quillon: \t disable-next-line", Effect::NextLine},
      {u"// quillon: disable-next-line, the table below", Effect::NextLine},
      {u"/* quillon: disable */", Effect::Disable},
      {u"/* quillon: disable*/", Effect::Disable},
      {u"<!-- quillon: disable-->", Effect::Disable},
      {u"<!-- quillon: disable-next-line-->", Effect::NextLine},
      {u"// as the notes say, quillon: disable", Effect::Disable},
      {u"// quillon: bogus, then quillon: disable", Effect::Disable},  // the first directive counts
      // Not directives.
      {u"// Quillon: disable", Effect::None},
      {u"// QUILLON: disable", Effect::None},
      {u"// quillon: Disable", Effect::None},
      {u"// quillon disable", Effect::None},
      {u"// xquillon: disable", Effect::None},
      {u"// my_quillon: disable", Effect::None},
      {u"// quillon: disabled", Effect::None},
      {u"// quillon: disable-nextline", Effect::None},
      {u"// quillon: ignorewrold", Effect::None},
      {u"// quillon:", Effect::None},
  };
  for (const auto& c : cases) EXPECT_EQ(EffectOf(c.comment), c.effect) << WideToUtf8(c.comment);
}

TEST(CheckDirectives, IgnoredWordsAreCutLikeCheckedTextAndMatchAnyCase) {
  TCheckDirectives directives;
  directives.ReadComment(4, 3, u"/* quillon: ignore wrold, Tset;helo 'chekcer' */");
  directives.Finish();
  for (const char16_t* word : {u"wrold", u"WROLD", u"tset", u"Tset", u"helo", u"chekcer"})
    EXPECT_TRUE(directives.Silences(9, 1, word)) << WideToUtf8(word);
  for (const char16_t* word : {u"ignore", u"quillon", u"*/", u"wrol"})
    EXPECT_FALSE(directives.Silences(9, 1, word)) << WideToUtf8(word);
  // The directive's own text, from the marker to the comment's end.
  EXPECT_FALSE(directives.Silences(4, 5, u"x"));
  EXPECT_TRUE(directives.Silences(4, 6, u"x"));
  EXPECT_TRUE(directives.Silences(4, 3 + 47, u"x"));
  EXPECT_FALSE(directives.Silences(4, 3 + 48, u"x"));
}

// disable ... enable silences from one marker to the other, even within a
// line; a second disable does not move the start, an enable without one does
// nothing, and the last disable runs to the end.
TEST(CheckDirectives, DisabledStretchesRunFromMarkerToMarker) {
  TCheckDirectives directives;
  directives.ReadComment(2, 10, u"/* quillon: enable */");  // nothing to end
  directives.ReadComment(3, 10, u"/* quillon: disable */");
  directives.ReadComment(5, 1, u"// quillon: disable");
  directives.ReadComment(7, 20, u"/* quillon: enable */");
  directives.ReadComment(9, 1, u"// quillon: disable");
  directives.Finish();
  const struct {
    int line, column;
    bool silenced;
  } places[] = {
      {2, 1, false},  {3, 9, false}, {3, 13, true}, {4, 1, true}, {6, 80, true}, {7, 19, true},     {7, 25, true},
      {7, 41, false}, {8, 1, false}, {9, 3, false}, {9, 4, true}, {10, 1, true}, {100000, 1, true},
  };
  for (const auto& p : places)
    EXPECT_EQ(directives.Silences(p.line, p.column, u"x"), p.silenced) << p.line << ":" << p.column;
}

TEST(CheckDirectives, SilencedLinesMoveWithInsertedAndDeletedLines) {
  TCheckDirectives directives;
  directives.ReadComment(3, 1, u"// quillon: disable-next-line");
  directives.ReadComment(10, 1, u"// quillon: disable");
  directives.Finish();
  directives.LinesInserted(2, 2);  // the directive is now on line 5
  EXPECT_FALSE(directives.Silences(4, 1, u"x"));
  EXPECT_TRUE(directives.Silences(6, 1, u"x"));
  EXPECT_FALSE(directives.Silences(12, 1, u"x"));
  EXPECT_TRUE(directives.Silences(12, 4, u"x"));
  directives.LinesDeleted(1, 3);  // lines 1..3 go: the directive is on line 2
  EXPECT_TRUE(directives.Silences(3, 1, u"x"));
  EXPECT_FALSE(directives.Silences(4, 1, u"x"));
  EXPECT_TRUE(directives.Silences(9, 4, u"x"));
  directives.LinesDeleted(8, 3);  // with the disable's line: the stretch starts where they were
  EXPECT_FALSE(directives.Silences(7, 80, u"x"));
  EXPECT_TRUE(directives.Silences(8, 1, u"x"));
}

// ---- Directives in documents ------------------------------------------------------

// The real en_US dictionary, as the window and quillon-check use it.
class DirectivesInDocuments : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    data_ = new test::TempDir;
    for (const char* name : {"en_US.aff", "en_US.dic"})
      fs::copy_file(test::kSystemDictionaries + name, data_->Path() / name);
    SetRegistryReadOnly(true);
    LoadSpellerLibrary();
    LoadDictionaries(data_->File("dictionaries.dat"), data_->Path().string());
  }
  static void TearDownTestSuite() {
    ReleaseDictionaries();
    SetRegistryReadOnly(false);
    delete data_;
    data_ = nullptr;
  }

  void Load(const std::string& language, const std::string& text) {
    test::WriteFile(dir_.File("fixture"), text);
    editor_.LoadFromFile(dir_.File("fixture"));
    editor_.SetHighlighter(language.empty() ? nullptr : lexers_.Find(language));
    ASSERT_TRUE(language.empty() || editor_.Highlighter()) << language;
  }

  // The misprints as "line:column word".
  Found Check() {
    plugin_.CheckAll();
    Found found;
    for (int32_t i = 0; i < plugin_.Misprints.Count(); ++i) {
      const auto& r = *static_cast<const MisprintRecord*>(plugin_.Misprints.ItemAt(i));
      const std::u16string& line = editor_.LineText(r.line);
      found.push_back(std::to_string(r.line) + ":" + std::to_string(r.column) + " " +
                      WideToUtf8(line.substr(static_cast<size_t>(r.column - 1), static_cast<size_t>(r.length))));
    }
    return found;
  }

  static test::TempDir* data_;
  test::TempDir dir_;
  TLexerSet lexers_;
  THeadlessSynEdit editor_;
  TSpellCheckPlugin plugin_{editor_};
};

test::TempDir* DirectivesInDocuments::data_ = nullptr;

// Replaces "<" and ">" in each line of the outline by the language's
// comment opener and closer, "$" by a checked text outside comments.
std::string Document(const std::vector<std::string>& outline, const std::string& open, const std::string& close,
                     const std::string& text) {
  std::string document;
  for (std::string line : outline) {
    if (line == "$")
      line = text;
    else if (line.front() == '<')
      line = open + line.substr(1, line.size() - 2) + close;
    document += line + "\n";
  }
  return document;
}

TEST_F(DirectivesInDocuments, EachDirectiveWorksInTheCommentsOfEachLanguage) {
  const std::vector<std::string> outline = {
      "<quillon: ignore wrold>",       // 1
      "<helo Wrold>",                  // 2
      "<quillon: disable-next-line>",  // 3
      "$",                             // 4
      "<chekcer>",                     // 5
      "<quillon: disable>",            // 6
      "<mispelt>",                     // 7
      "$",                             // 8
      "<quillon: enable>",             // 9
      "$",                             // 10
  };
  const struct {
    const char* language;
    const char* open;
    const char* close;
    const char* text;  // "tpyo" in checked text outside comments
  } languages[] = {
      {"CandCPlusPlus", "/* ", " */", "const char* s = \"tpyo\";"},
      {"CandCPlusPlus", "// ", "", "const char* s = \"tpyo\";"},
      {"Python", "# ", "", "s = 'tpyo'"},
      {"Shell", "# ", "", "echo \"tpyo\""},
      {"HTML", "<!-- ", " -->", "<p>tpyo</p>"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(std::string(l.language) + " " + l.open);
    Load(l.language, Document(outline, l.open, l.close, l.text));
    Found lines;  // "line word": the columns differ by language
    for (const std::string& misprint : Check())
      lines.push_back(misprint.substr(0, misprint.find(':')) + misprint.substr(misprint.find(' ')));
    EXPECT_EQ(lines, (Found{"2 helo", "5 chekcer", "10 tpyo"}));
  }
}

// Only the directive's own text is silent: prose before the marker, the
// next lines of a block comment and a mistyped command are checked.
TEST_F(DirectivesInDocuments, OnlyTheDirectivesOwnTextIsSilent) {
  Load("CandCPlusPlus",
       "// quillon: ignore zqxa -- since helo says so\n"
       "/* A tset, quillon: ignore zqxb\n"
       "   and a chekcer */\n"
       "// quillon: disabel tpyo\n");
  EXPECT_EQ(Check(), (Found{"2:6 tset", "3:10 chekcer", "4:13 disabel", "4:21 tpyo"}));
}

TEST_F(DirectivesInDocuments, DocumentationCommentsHoldDirectivesToo) {
  Load("Java", "/** quillon: disable-next-line */\n/** A tset */\n/** A wrold */\n");
  EXPECT_EQ(Check(), (Found{"3:7 wrold"}));
  Load("Rust", "/// quillon: ignore wrold\nfn f() {} // wrold tset\n");
  EXPECT_EQ(Check(), (Found{"2:20 tset"}));
}

// A directive counts only in a comment: in a string (Python's triple-quoted
// ones too, docstrings or not) or in an example in a Markdown code block it
// is text, and the rest of the file is checked.
TEST_F(DirectivesInDocuments, OutsideCommentsTheMarkerIsText) {
  struct Case {
    const char* language;  // "": no lexer, so no comments
    const char* text;
    Found found;
  };
  // clang-format off
  const Case cases[] = {
      {"CandCPlusPlus", "const char* s = \"quillon: disable\"; // tset\n", {"1:40 tset"}},
      {"", "quillon: disable\ntset\n", {"2:1 tset"}},
      {"Python", "def f():\n    \"\"\"quillon: ignore wrold\"\"\"\n    return 'wrold tset'\n",
       {"2:24 wrold", "3:13 wrold", "3:19 tset"}},
      {"Python", "USAGE = \"\"\"\nquillon: disable\n\"\"\"\n# a tset\n", {"4:5 tset"}},
      {"Markdown", "```python\n# quillon: disable\n```\n\nA tset.\n", {"5:3 tset"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Load(c.language, c.text);
    EXPECT_EQ(Check(), c.found);
  }
}

// Markdown's own comments are HTML comments, and they hold directives.
TEST_F(DirectivesInDocuments, MarkdownDirectivesStandInHtmlComments) {
  Load("Markdown", "<!-- quillon: disable-next-line -->\nA tset.\n\nA wrold.\n");
  EXPECT_EQ(Check(), (Found{"4:3 wrold"}));
}

TEST_F(DirectivesInDocuments, EachCheckReadsTheDirectivesAnew) {
  Load("CandCPlusPlus", "// quillon: ignore tset\n// tset\n");
  EXPECT_EQ(Check(), Found{});
  editor_.ReplaceRange({4, 1}, {12, 1}, u"");  // "//  ignore tset": no marker left
  EXPECT_EQ(Check(), (Found{"1:12 tset", "2:4 tset"}));
}

// Painting asks the same question; lines inserted above move the silenced
// lines along until the next full check.
TEST_F(DirectivesInDocuments, SilencedWordsAreNotPainted) {
  Load("CandCPlusPlus", "// quillon: disable-next-line\n// tset\n// wrold\n");
  Check();
  const auto painted = [&](int line) {
    const int base = (line - 1) * THeadlessSynEdit::kLineHeight + THeadlessSynEdit::kLineHeight - 3;
    return editor_.PixelAt(THeadlessSynEdit::kGutterWidth + 3 * THeadlessSynEdit::kCharWidth, base).has_value();
  };
  editor_.Repaint();
  EXPECT_FALSE(painted(2));
  EXPECT_TRUE(painted(3));
  editor_.ReplaceRange({1, 1}, {1, 1}, u"\n");
  editor_.Repaint();
  EXPECT_FALSE(painted(3));
  EXPECT_TRUE(painted(4));
}

}  // namespace
}  // namespace qm
