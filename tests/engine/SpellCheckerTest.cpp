/*
 * Tests how a spell checker attached to a headless editor picks a syntax lexer when it loads a
 * file, and how it moves the caret between recorded misprints. The fixture owns a temporary
 * directory, the editor, and a checker built on that editor. Lexer choice is checked through
 * `LoadFile`, either from a path or from a stream. The file extension is tried first; when it
 * gives no answer, the first line is sniffed. Navigation tests skip the real speller: they write
 * misprint records straight into the plugin's table, then compare caret moves and
 * `HasNext`/`HasPrev` answers.
 */
#include "engine/SpellChecker.h"

#include "engine/HeadlessSynEdit.h"
#include "engine/MisprintRecord.h"
#include "platform/Stream.h"
#include "streams/MemoryStream.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace qm {
namespace {

// ---- Choosing the lexer ----------------------------------------------------------

class SpellCheckerTest : public ::testing::Test {
protected:
  // The language name of the installed lexer; "(fallback)" for the multi-lexer.
  std::string Installed() const {
    // The highlighter is matched to the multi-lexer by pointer identity, not by name; an empty
    // editor reports "(none)".
    TSynCustomHighlighter* lexer = editor_.Highlighter();
    if (!lexer) return "(none)";
    if (lexer == checker_.Lexers().Fallback()) return "(fallback)";
    return lexer->LanguageName();
  }
  // Writes the content to a real file in the temporary directory, so each case goes through the
  // path-based load.
  std::string LoadAndName(const std::string& name, const std::string& content) {
    test::WriteFile(dir_.File(name), content);
    checker_.LoadFile(dir_.File(name));
    return Installed();
  }

  test::TempDir dir_;
  THeadlessSynEdit editor_;
  // Must stay declared after `editor_`: members are built in declaration order, so the checker
  // gets a reference to an editor that already exists.
  TSpellChecker checker_{editor_};
};

TEST_F(SpellCheckerTest, LanguageByExtensionElseByTheFirstLine) {
  const std::string xml = "<?xml version=\"1.0\"?>\n<a/>\n";
  struct Case {
    const char* name;
    std::string content;
    const char* language;
  };
  // clang-format off
  const Case cases[] = {
      {"main.CPP", "int x;\n", "CandCPlusPlus"},
      {"lib.hs", "x\n", "CandCPlusPlus"},
      {"page.phtml", "x\n", "PHP"},
      {"page.php4", "x\n", "PHP"},
      {"A.class", "x\n", "Java"},
      {"a.javascript", "x\n", "Java"},
      {"a.py", "x\n", "Python"},
      {"a.dfm", "x\n", "BorlandForms"},
      {"a.css", "x\n", "CascadingStyleSheet"},
      {"a.vbs", xml, "(fallback)"},  // in the table without a lexer: no sniff
      {"a.bsh", xml, "(fallback)"},
      {"a.txt", "   <?XML VERSION=\"1.0\"?>\r\n<a/>", "XML"},
      {"a.txt", "\t<root xmlns=\"urn:x\">\n", "XML"},
      {"a.txt", "<root XMLNS=\"urn:x\">\n", "XML"},
      {"a.txt", "<root xmlns='urn:x'>\n", "(fallback)"},
      {"a.txt", "<root xmlns =\"urn:x\">\n", "(fallback)"},
      {"a.txt", "text\n<?xml version=\"1.0\"?>\n", "(fallback)"},  // line 1 only
      {"a.txt", "see <?xml\n", "(fallback)"},                       // at the start only
      {"a.xml", "plain words\n", "XML"},
      {"README", "ordinary text\n", "(fallback)"},
      {"tool", "#!/usr/bin/env python3\nprint(1)\n", "Python"},
      {"tool.txt", "  #!/usr/bin/perl -w\n", "Perl"},
      {"a.vbs", "#!/usr/bin/perl\n", "(fallback)"},
      {"empty.txt", "", "(fallback)"},
      {"empty", "", "(fallback)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.content);
    EXPECT_EQ(LoadAndName(c.name, c.content), c.language);
    if (c.content == "int x;\n") {
      EXPECT_EQ(editor_.LineText(1), u"int x;");
    }
  }
}

// "candcplusplus" differs only in case, yet it falls back. An empty name after a real match also
// resets to the fallback, not to the last lexer.
TEST_F(SpellCheckerTest, SelectLanguageComparesNamesExactly) {
  checker_.SelectLanguage("Foxpro");
  EXPECT_EQ(Installed(), "Foxpro");
  checker_.SelectLanguage("candcplusplus");
  EXPECT_EQ(Installed(), "(fallback)");
  checker_.SelectLanguage("CandCPlusPlus");
  checker_.SelectLanguage("");
  EXPECT_EQ(Installed(), "(fallback)");
}

TEST_F(SpellCheckerTest, LoadFileFromAStreamUsesTheNameOnlyForTheExtension) {
  TMemoryStream stream;
  const std::string text = "<a>text</a>\n";
  stream.Write(text.data(), static_cast<int64_t>(text.size()));
  // `Write` leaves the position at the end, so it is rewound; otherwise the load would read
  // nothing.
  stream.SetPos(0);
  // The path is never opened: only its ".xml" extension picks the lexer, and the text comes from
  // the stream.
  checker_.LoadFile("/nowhere/virtual.xml", &stream);
  EXPECT_EQ(Installed(), "XML");
  EXPECT_EQ(editor_.LineText(1), u"<a>text</a>");
}

TEST_F(SpellCheckerTest, LoadFileStartsAFreshDocument) {
  LoadAndName("a.c", "one\n");
  editor_.ReplaceRange({1, 1}, {1, 1}, u"x");
  ASSERT_TRUE(editor_.Modified());
  LoadAndName("b.c", "two\n");
  EXPECT_FALSE(editor_.Modified());
  EXPECT_FALSE(editor_.CanUndo());
  EXPECT_EQ(editor_.AllLines(), std::vector<std::u16string>{u"two"});
}

// A missing file and a directory given as a file both surface as `EFileError`, not as an empty
// document.
TEST_F(SpellCheckerTest, ReadErrorsReachTheCaller) {
  EXPECT_THROW(checker_.LoadFile(dir_.File("missing.c")), EFileError);
  std::filesystem::create_directory(dir_.Path() / "folder.txt");
  EXPECT_THROW(checker_.LoadFile(dir_.File("folder.txt")), EFileError);
}

// ---- Misprint navigation ------------------------------------------------------

class MisprintNavigation : public SpellCheckerTest {
protected:
  void SetUp() override {
    editor_.SetLines({u"first line", u"second", u"abc tset more", u"", u"an ordinary word", u"", u"tset at start", u"",
                      u"", u"last"});
    // Three visible rows let the centring test see which line ends up on top.
    editor_.SetVisibleRows(3);
  }
  void Record(int line, int column, int length) {
    // Field order is column, line, length. The record is copied byte for byte into the slot that
    // `Add` hands back for the (line, column) key.
    const MisprintRecord record{column, line, length};
    std::memcpy(checker_.Plugin().Misprints.Add(MisprintKey(line, column)), &record, sizeof record);
  }
  // Caret at (line, column); where Next and Prev move it ("-" when they
  // stay), and what the queries answer.
  std::string Navigate(int line, int column) {
    // The caret is reset before each move, so Next and Prev both start from the given spot.
    // Results read "line,char".
    auto moved = [&](void (TSpellChecker::*move)()) {
      editor_.SetCaretXY({column, line});
      (checker_.*move)();
      const TBufferCoord caret = editor_.CaretXY();
      return caret == TBufferCoord{column, line} ? std::string("-")
                                                 : std::to_string(caret.Line) + "," + std::to_string(caret.Char);
    };
    editor_.SetCaretXY({column, line});
    // The queries are asked before any move, from the starting caret.
    const std::string queries =
        std::string(checker_.HasNextMisprint() ? "N" : "n") + (checker_.HasPrevMisprint() ? "P" : "p");
    return "next " + moved(&TSpellChecker::NextMisprint) + " prev " + moved(&TSpellChecker::PrevMisprint) + " " +
           queries;
  }
};

TEST_F(MisprintNavigation, StepsOverTheMisprintAtTheCaret) {
  // Length 4 covers chars 5–8 of "abc tset more", so char 7 lies inside this misprint.
  Record(3, 5, 4);
  Record(7, 1, 4);
  struct Case {
    int line, column;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {3, 5, "next 7,1 prev - Np"},     // at a misprint: skipped both ways
      {3, 7, "next 7,1 prev - Np"},     // inside one: as at its start
      {5, 2, "next 7,1 prev 3,5 NP"},   // on an ordinary word
      {7, 1, "next - prev 3,5 nP"},
      {7, 3, "next - prev 3,5 nP"},
      {1, 1, "next 3,5 prev - Np"},
      {10, 5, "next - prev 7,1 nP"},    // after the last line's end
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Navigate(c.line, c.column), c.expected) << c.line << "," << c.column;
  // Navigation neither adds nor removes records.
  EXPECT_EQ(checker_.Plugin().Misprints.Count(), 2);
}

TEST_F(MisprintNavigation, AMoveCentresTheCaretLineAndFocuses) {
  Record(7, 1, 4);
  editor_.SetCaretXY({1, 1});
  ASSERT_FALSE(editor_.Focused());
  checker_.NextMisprint();
  EXPECT_EQ(editor_.CaretXY(), (TBufferCoord{1, 7}));
  EXPECT_EQ(editor_.TopRow(), 6);
  EXPECT_TRUE(editor_.Focused());
}

TEST_F(MisprintNavigation, NothingRecordedNothingHappens) {
  for (const TBufferCoord caret : {TBufferCoord{5, 3}, TBufferCoord{1, 1}, TBufferCoord{4, 10}})
    EXPECT_EQ(Navigate(caret.Line, caret.Char), "next - prev - np");
  // With no records there is no move, so focus and scrolling stay as they were.
  EXPECT_FALSE(editor_.Focused());
  EXPECT_EQ(editor_.TopRow(), 1);
}

}  // namespace
}  // namespace qm
