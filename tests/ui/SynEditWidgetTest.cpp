/*
 * Drives TSynEditWidget through its public calls and simulated keys, mouse and wheel events. It
 * checks what the engine reports (lines, caret, rows, line breaks, range states, modified flag,
 * history) against what Qt holds (the QTextDocument's blocks, layout formats and painted pixels).
 * The fixture shows a 500×300 enabled editor with word wrap off, and Load feeds raw bytes through
 * a memory stream. ExpectMirrored is the recurring check that engine lines and document blocks
 * agree after an edit. Painting tests grab or render the viewport and look for red pixels at
 * positions from BufferToPixel minus the gutter width.
 */
#include "ui/SynEditWidget.h"

#include "TempDir.h"
#include "engine/SpellCheckPlugin.h"
#include "lexers/LexerHost.h"
#include "lexers/SynCppSyn.h"
#include "streams/MemoryStream.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

using Lines = std::vector<std::u16string>;

class SynEditWidgetTest : public testing::Test {
protected:
  // A fresh widget starts disabled, so it is enabled here; processEvents lets show and resize take
  // effect before rows or pixels are measured.
  SynEditWidgetTest() {
    editor.resize(500, 300);
    editor.SetWordWrap(false);
    editor.setEnabled(true);
    editor.show();
    QApplication::processEvents();
  }

  // The stream is rewound after writing so LoadFromStream reads from the first byte; processEvents
  // then lets the load's updates settle before checks run.
  void Load(const std::string& bytes) {
    TMemoryStream stream;
    stream.WriteString(bytes);
    stream.SetPosition(0, soBeginning);
    editor.LoadFromStream(stream);
    QApplication::processEvents();
  }

  // The document's blocks, which the lines the engine reads must mirror.
  Lines Blocks() const {
    Lines blocks;
    // Walks the blocks in order; an empty QTextDocument still holds one block.
    for (QTextBlock block = editor.document()->firstBlock(); block.isValid(); block = block.next())
      blocks.push_back(block.text().toStdU16String());
    return blocks;
  }

  // The characters a block cannot hold are shown as stand-ins: both sides
  // read them as "?".
  static Lines Masked(Lines lines) {
    // U+2029 and U+FDD0..U+FDEF become '?' on both sides, so a line compares equal whichever
    // character either side holds in their place.
    for (std::u16string& line : lines)
      for (char16_t& ch : line)
        if (ch == u'\u2029' || (ch >= u'\uFDD0' && ch <= u'\uFDEF')) ch = u'?';
    return lines;
  }

  void ExpectMirrored() {
    // With no lines, the document must hold a single empty block; otherwise every engine line must
    // match its block after masking.
    if (editor.LineCount() == 0)
      EXPECT_EQ(Blocks(), Lines{u""});
    else
      EXPECT_EQ(Masked(editor.AllLines()), Masked(Blocks()));
  }

  // Where a buffer position is drawn inside the viewport.
  QPoint ViewportPoint(TBufferCoord position) const {
    // BufferToPixel measures from the widget's left edge, gutter included, while the viewport
    // starts after the gutter.
    const TPoint pixel = editor.BufferToPixel(position);
    return {pixel.X - editor.GutterWidth(), pixel.Y};
  }

  TSynEditWidget editor;
};

// ---- Lines, caret, rows -----------------------------------------------------

TEST_F(SynEditWidgetTest, StartsDisabledWithTheFixedPitchFonts) {
  // A separate widget is needed because the fixture's editor has already been enabled.
  TSynEditWidget fresh;
  EXPECT_FALSE(fresh.isEnabled());
  EXPECT_EQ(fresh.font().pixelSize(), TSynEditWidget::kTextPixelSize);
  // What the user sees: every character takes the same width, whatever the
  // font claims about itself.
  const QFontMetrics metrics(fresh.font());
  // Narrow and wide characters alike must advance exactly as far as 'm'.
  for (const QChar c : QStringLiteral("iWl.0 _@"))
    EXPECT_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('m'))) << QString(c).toStdString();
  EXPECT_EQ(fresh.LineCount(), 0);
  EXPECT_EQ(fresh.CaretXY(), (TBufferCoord{1, 1}));
}

// Typing, keys, ReplaceRange, undo and redo must each emit Changed exactly once and leave the
// blocks mirroring the lines. The spy is created after Load, so the load itself is not counted.
TEST_F(SynEditWidgetTest, LinesFollowEveryKindOfEdit) {
  Load("alpha\nbeta\ngamma\n");
  QSignalSpy changed(&editor, &TSynEditWidget::Changed);
  ASSERT_EQ(editor.LineCount(), 3);
  EXPECT_EQ(changed.count(), 0);

  // clang-format off
  const std::vector<std::function<void()>> edits = {
      [&] { editor.SetCaretXY({3, 2}); QTest::keyClicks(&editor, "x"); },
      [&] { QTest::keyClick(&editor, Qt::Key_Return); },
      [&] { QTest::keyClick(&editor, Qt::Key_Backspace); },
      [&] { editor.SetCaretXY({1, 3}); QTest::keyClick(&editor, Qt::Key_Backspace); },
      [&] { editor.ReplaceRange({2, 1}, {3, 2}, u"one\r\ntwo\nthree\rfour"); },
      [&] { editor.ReplaceRange({1, 1}, {1, 99}, u""); },
      [&] { editor.Undo(); },
      [&] { editor.Undo(); },
      [&] { editor.Redo(); },
      [&] { editor.SelectAll(); editor.DeleteSelection(); },
      [&] { editor.Undo(); },
  };
  // clang-format on
  int step = 0;
  // The step number is traced so a failure names the edit that caused it.
  for (const auto& edit : edits) {
    SCOPED_TRACE(step++);
    const int before = changed.count();
    edit();
    ExpectMirrored();
    EXPECT_EQ(changed.count(), before + 1);
  }
  // Line numbers outside 1..LineCount, here 0 and one past the end, read as empty.
  EXPECT_EQ(editor.LineText(0), u"");
  EXPECT_EQ(editor.LineText(editor.LineCount() + 1), u"");
}

// Lines clamp to 1..LineCount and columns to 1..length+1 of the resulting line. So {99,1} on "abc"
// gives 4, {5,2} on the empty line gives 1, and {99,99} lands on "longer line" at 12.
TEST_F(SynEditWidgetTest, CaretIsClampedToTheText) {
  Load("abc\n\nlonger line");
  const struct {
    TBufferCoord asked, expected;
  } cases[] = {
      {{2, 1}, {2, 1}}, {{0, 0}, {1, 1}}, {{99, 1}, {4, 1}}, {{5, 2}, {1, 2}}, {{3, 99}, {3, 3}}, {{99, 99}, {12, 3}},
  };
  for (const auto& c : cases) {
    editor.SetCaretXY(c.asked);
    EXPECT_EQ(editor.CaretXY(), c.expected) << c.asked.Char << "," << c.asked.Line;
  }
}

// Without wrapping each line is one row, so RowToLine and LineToRow are the identity.
TEST_F(SynEditWidgetTest, RowsAreLinesWithoutWordWrap) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + " " + std::string(100, 'x') + "\n";
  Load(text);
  EXPECT_EQ(editor.RowCount(), 60);
  for (int row : {1, 2, 30, 60}) {
    EXPECT_EQ(editor.RowToLine(row), row);
    EXPECT_EQ(editor.LineToRow(row), row);
  }
  EXPECT_EQ(editor.RowToLine(63), 63);  // past the end, as the headless editor reads it
  editor.SetTopRow(20);
  EXPECT_EQ(editor.TopRow(), 20);
  // SetTopRow clamps to 1..RowCount, and the last row itself may become the top: 500 gives 60 and
  // -4 gives 1.
  editor.SetTopRow(60);  // the last row can go to the top
  EXPECT_EQ(editor.TopRow(), 60);
  editor.SetTopRow(500);
  EXPECT_EQ(editor.TopRow(), 60);
  editor.SetTopRow(-4);
  EXPECT_EQ(editor.TopRow(), 1);
}

TEST_F(SynEditWidgetTest, WordWrapMakesRowsOfALongLine) {
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  Load("short\n" + words + "\nafter\nend");
  // Repainting after wrap is turned on lays rows out at the viewport width before they are
  // counted.
  editor.SetWordWrap(true);
  QApplication::processEvents();
  editor.Repaint();
  ASSERT_TRUE(editor.WordWrap());

  const int wrappedRows = editor.LineToRow(3) - editor.LineToRow(2);
  EXPECT_GT(wrappedRows, 2);
  EXPECT_EQ(editor.RowCount(), 3 + wrappedRows);
  EXPECT_EQ(editor.LineToRow(2), 2);
  for (int row = 2; row < 2 + wrappedRows; ++row) EXPECT_EQ(editor.RowToLine(row), 2) << row;
  EXPECT_EQ(editor.RowToLine(2 + wrappedRows), 3);
  EXPECT_EQ(editor.RowToLine(editor.RowCount()), 4);

  // A word on the second row of the long line is drawn one row lower.
  const int column = static_cast<int>(words.find("word40")) + 1;
  const TPoint start = editor.BufferToPixel({1, 2});
  const TPoint later = editor.BufferToPixel({column, 2});
  EXPECT_GT(later.Y, start.Y);
  // Wrapped rows stack a whole line height apart, so the vertical offset is a multiple of
  // LineHeight.
  EXPECT_EQ((later.Y - start.Y) % editor.LineHeight(), 0);

  // Turning wrap off returns to one row per line.
  editor.SetWordWrap(false);
  QApplication::processEvents();
  EXPECT_EQ(editor.RowCount(), 4);
}

TEST_F(SynEditWidgetTest, PixelsFollowTheFontAndTheGutter) {
  Load("abcdef\n\tx\nthird");
  const TPoint first = editor.BufferToPixel({1, 1});
  // Text starts right of the gutter, and each following line sits one LineHeight lower.
  EXPECT_GT(first.X, editor.GutterWidth());
  EXPECT_EQ(editor.BufferToPixel({1, 2}).Y - first.Y, editor.LineHeight());
  EXPECT_EQ(editor.BufferToPixel({1, 3}).Y - first.Y, 2 * editor.LineHeight());
  EXPECT_EQ(editor.BufferToPixel({4, 1}).X - first.X, editor.TextWidth(u"abc"));
  // A tab reaches the next stop: 8 blanks.
  EXPECT_EQ(editor.BufferToPixel({2, 2}).X - first.X, editor.TextWidth(u"        "));
  // Past the end, positions keep counting character widths: column 8 is seven widths from column
  // 1.
  EXPECT_EQ(editor.BufferToPixel({8, 1}).X - first.X, editor.TextWidth(u"abcdefg"));  // past the end

  editor.SetTopRow(2);
  EXPECT_EQ(editor.BufferToPixel({1, 2}).Y, 0);
}

// ---- Editing, history, modified flag ----------------------------------------

TEST_F(SynEditWidgetTest, ReplaceRangeIsOneUndoableEdit) {
  Load("first line\nsecond line\nthird line");
  editor.ReplaceRange({7, 1}, {7, 2}, u"A\nB\r\nC");
  EXPECT_EQ(editor.AllLines(), (Lines{u"first A", u"B", u"C line", u"third line"}));
  EXPECT_EQ(editor.CaretXY(), (TBufferCoord{2, 3}));
  EXPECT_TRUE(editor.Modified());
  EXPECT_TRUE(editor.CanUndo());
  EXPECT_FALSE(editor.CanRedo());

  // The flag is cleared first to show that undoing marks the document modified again.
  editor.SetModified(false);
  editor.Undo();
  EXPECT_EQ(editor.AllLines(), (Lines{u"first line", u"second line", u"third line"}));
  EXPECT_TRUE(editor.Modified());
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_TRUE(editor.CanRedo());

  editor.SetModified(false);
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // redo
  EXPECT_EQ(editor.AllLines(), (Lines{u"first A", u"B", u"C line", u"third line"}));
  EXPECT_TRUE(editor.Modified());

  // Reversed positions are swapped; an empty range with no text is no edit.
  editor.ReplaceRange({7, 1}, {1, 1}, u"X");
  // The swapped range {1,1}..{7,1} covers "first ", which X replaces.
  EXPECT_EQ(editor.LineText(1), u"XA");
  // Because this records nothing, the Undo that follows reverts the X replacement.
  editor.ReplaceRange({1, 1}, {1, 1}, u"");
  editor.Undo();
  EXPECT_EQ(editor.LineText(1), u"first A");
}

TEST_F(SynEditWidgetTest, ClearAllForgetsTextHistoryAndFormat) {
  // The loaded bytes carry a byte order mark and CR LF breaks; after ClearAll the format must
  // equal a default TTextFormat.
  Load("\xEF\xBB\xBFone\r\ntwo\r\n");
  editor.ReplaceRange({1, 1}, {1, 1}, u"x");
  ASSERT_TRUE(editor.Modified());
  editor.ClearAll();
  EXPECT_EQ(editor.LineCount(), 0);
  EXPECT_EQ(editor.RowCount(), 0);
  EXPECT_FALSE(editor.Modified());
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.TextFormat(), TTextFormat{});
  ExpectMirrored();

  // The first edit of an empty document makes its first line.
  QTest::keyClicks(&editor, "hi");
  EXPECT_EQ(editor.AllLines(), Lines{u"hi"});
}

TEST_F(SynEditWidgetTest, TypingSetsTheModifiedFlagAndLoadingClearsIt) {
  Load("text");
  EXPECT_FALSE(editor.Modified());
  QTest::keyClicks(&editor, "a");
  EXPECT_TRUE(editor.Modified());
  editor.SetModified(false);
  EXPECT_FALSE(editor.Modified());
  QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(editor.Modified());  // undo counts as a change
  // Loading clears the flag and the history and puts the caret and the top row back at the start.
  Load("other");
  EXPECT_FALSE(editor.Modified());
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
  EXPECT_EQ(editor.TopRow(), 1);
}

// ---- Files --------------------------------------------------------------------

TEST_F(SynEditWidgetTest, SavingWritesBackTheBytesThatWereRead) {
  // clang-format off
  const std::string cases[] = {
      "",
      "\n",
      "no final break",
      "unix\nlines\n",
      "\xEF\xBB\xBF" "dos\r\nlines\r\n\r\n",
      "old\rmac\r",
      std::string("\xFF\xFEu\0t\0f\0\n\0", 10),
      "caf\xE9 1252\n",
      "tab\there \xC3\xA9t\xC3\xA9\n",
      // Characters a text block cannot hold stay inside their line.
      "para\xE2\x80\xA9graph \xEF\xB7\x90 \xEF\xB7\x91 \xEF\xB7\x92 end\n",
      std::string("nul\0inside\n", 11),
      "a\rb\n",  // a lone CR in a script's string
      "mixed\r\nbreaks\nhere\r\n\r\n",
  };
  // clang-format on
  test::TempDir dir;
  // Each case is loaded from one file and saved to another, and the saved bytes must equal the
  // input exactly. The cases cover empty text, a missing final break, mixed and lone breaks, byte
  // order marks, different encodings and embedded NULs.
  for (const std::string& bytes : cases) {
    // PrintToString escapes the bytes so a failing case shows them readably.
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::string in = dir.File("in.txt");
    const std::string out = dir.File("out.txt");
    test::WriteFile(in, bytes);
    editor.LoadFromFile(in);
    ExpectMirrored();
    editor.SaveToFile(out);
    EXPECT_EQ(test::ReadFile(out), bytes);
  }
}

// The original's breaks are CR LF, LF, CR LF, CR; each case checks which break a new or joined
// line receives.
TEST_F(SynEditWidgetTest, LineBreaksFollowTheEditsUndoAndRedo) {
  // Main style CR LF (two of four); line 2 ends in LF, the last in CR.
  const std::string original = "a\r\nb\nc\r\nd\r";
  struct Case {
    const char* what;
    std::function<void()> edit;
    std::string saved;
  };
  // clang-format off
  const Case cases[] = {
      {"typing inside a line keeps its break",
       [&] { editor.SetCaretXY({2, 2}); QTest::keyClicks(&editor, "x"); }, "a\r\nbx\nc\r\nd\r"},
      {"joined lines keep the last one's break",
       [&] { editor.SetCaretXY({1, 2}); QTest::keyClick(&editor, Qt::Key_Backspace); }, "ab\nc\r\nd\r"},
      {"a joining selection keeps the last line's break",
       [&] { editor.SetSelection({1, 2}, {1, 4}); editor.DeleteSelection(); }, "a\r\nd\r"},
      {"Enter makes a break in the main style",
       [&] { editor.SetCaretXY({1, 2}); QTest::keyClick(&editor, Qt::Key_Return); }, "a\r\n\r\nb\nc\r\nd\r"},
      {"a pasted text's breaks get the main style",
       [&] {
         QApplication::clipboard()->setText("p\nq\rr");
         editor.SetCaretXY({1, 1});
         editor.Paste();
       },
       "p\r\nq\r\nra\r\nb\nc\r\nd\r"},
      {"a new last line ends as the old one did", [&] { editor.ReplaceRange({2, 4}, {2, 4}, u"\nz"); },
       "a\r\nb\nc\r\nd\r\nz\r"},
      {"a break in the middle of a line with its own break",
       [&] { editor.ReplaceRange({2, 2}, {2, 2}, u"\r\n"); }, "a\r\nb\r\n\nc\r\nd\r"},
  };
  // clang-format on
  test::TempDir dir;
  const std::string path = dir.File("doc.txt");
  const auto saved = [&] {
    editor.SaveToFile(path);
    return test::ReadFile(path);
  };
  // The original is written anew for each case, because the previous case saved its edit over the
  // same path.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(path, original);
    editor.LoadFromFile(path);
    c.edit();
    ExpectMirrored();
    // LineBreaks keeps one entry per line, so its size must track LineCount after every edit.
    EXPECT_EQ(editor.LineBreaks().size(), static_cast<size_t>(editor.LineCount()));
    EXPECT_EQ(saved(), c.saved);
    // Undo must restore the original bytes exactly, breaks included, and Redo the edited ones.
    editor.Undo();
    EXPECT_EQ(saved(), original);
    editor.Redo();
    EXPECT_EQ(saved(), c.saved);
  }
}

TEST_F(SynEditWidgetTest, LineWithAParagraphSeparatorStaysOneLineThroughEdits) {
  Load("a\xE2\x80\xA9z\nnext");
  ASSERT_EQ(editor.LineCount(), 2);
  EXPECT_EQ(editor.LineText(1), u"a\u2029z");
  editor.SetCaretXY({4, 1});
  QTest::keyClicks(&editor, "!");
  EXPECT_EQ(editor.LineText(1), u"a\u2029z!");
  editor.ReplaceRange({1, 2}, {1, 2}, u"\uFDD0");
  EXPECT_EQ(editor.AllLines(), (Lines{u"a\u2029z!", u"\uFDD0next"}));
  EXPECT_EQ(editor.document()->blockCount(), 2);
}

TEST_F(SynEditWidgetTest, FailedLoadLeavesTheEditorAsItWas) {
  Load("kept\ntext");
  editor.ReplaceRange({1, 1}, {1, 1}, u">");
  // The path cannot be opened, so LoadFromFile throws EFileError; the earlier edit, the flag and
  // the history must all survive.
  EXPECT_THROW(editor.LoadFromFile("/nonexistent/folder/file.txt"), EFileError);
  EXPECT_EQ(editor.AllLines(), (Lines{u">kept", u"text"}));
  EXPECT_TRUE(editor.Modified());
  EXPECT_TRUE(editor.CanUndo());
  ExpectMirrored();
}

// ---- Lexer ----------------------------------------------------------------------

std::string NameAt(TSynEditWidget& editor, int column, int line) {
  // The returned flag and whether the out pointer was set must agree; "none" stands for no
  // attribute.
  TSynHighlighterAttributes* attribute = nullptr;
  const bool found = editor.GetHighlighterAttriAtRowCol({column, line}, attribute);
  EXPECT_EQ(found, attribute != nullptr);
  return found ? attribute->Name() : "none";
}

// The state before every line, as lexing the same lines from the top gives it.
void ExpectStatesOfLexDocument(TSynEditWidget& editor, TSynCustomHighlighter& lexer) {
  const Lines lines = editor.AllLines();
  const std::vector<uint32_t> after = LexDocument(lexer, lines);
  // LexDocument leaves the lexer in the last line's state, so it is reset here to read the reset
  // value.
  lexer.ResetRangeState();
  const uint32_t reset = lexer.RangeState();
  for (int line = 1; line <= editor.LineCount() + 1; ++line) {
    const uint32_t expected = line == 1 || after.empty() ? reset : after[static_cast<size_t>(line - 2)];
    ASSERT_EQ(editor.RangeStateBefore(line), expected) << "line " << line;
  }
}

TEST_F(SynEditWidgetTest, RangeStatesAgreeWithLexingTheDocumentAfterEdits) {
  TSynCppSyn lexer;
  editor.SetHighlighter(&lexer);
  Load("int a; /* open\nstill\n*/ int b;\n\"str\\\nnext\"\n// end\n");
  ExpectStatesOfLexDocument(editor, lexer);

  // A fixed seed makes the 150 random edits the same on every run.
  std::mt19937 random(7);
  const std::u16string pieces[] = {u"/*", u"*/", u"x", u" ", u"\"", u"\\", u"//", u"\n", u"#define a \\\n", u"y\nz"};
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 150; ++step) {
    SCOPED_TRACE(step);
    const int line = 1 + pick(editor.LineCount());
    const int length = static_cast<int>(editor.LineText(line).size());
    const TBufferCoord from{1 + pick(length + 1), line};
    // One edit in four ends at column 1..3 of the next line (or the same line at the end), joining
    // lines; the rest insert at a point.
    const TBufferCoord to = pick(4) == 0 ? TBufferCoord{1 + pick(3), std::min(line + 1, editor.LineCount())} : from;
    // Every tenth step undoes instead, so undone multi-line changes must restore the states too.
    if (step % 10 == 9)
      editor.Undo();
    else
      editor.ReplaceRange(from, to, pieces[pick(10)]);
    ExpectStatesOfLexDocument(editor, lexer);
    // An ASSERT inside the helper ends only the helper; this return stops the loop after the first
    // mismatch.
    if (HasFatalFailure()) return;
  }
  editor.SetCaretXY({1, 1});
  QTest::keyClicks(&editor, "/*");
  ExpectStatesOfLexDocument(editor, lexer);
}

TEST_F(SynEditWidgetTest, AttributeAtAColumnAndALexerInstalledAfterLoading) {
  Load("int count; // a note\n/* spans\nlines */ x");
  EXPECT_EQ(NameAt(editor, 1, 1), "none");  // no lexer yet
  TSynCppSyn lexer;
  // A lexer set after loading must lex the lines already loaded.
  editor.SetHighlighter(&lexer);
  EXPECT_EQ(NameAt(editor, 1, 1), "ReservedWord");
  EXPECT_EQ(NameAt(editor, 5, 1), "Identifier");
  EXPECT_EQ(NameAt(editor, 16, 1), "Comment");
  EXPECT_EQ(NameAt(editor, 3, 3), "Comment");  // inside the comment from line 2
  EXPECT_EQ(NameAt(editor, 10, 3), "Identifier");
  EXPECT_EQ(NameAt(editor, 0, 1), "none");
  EXPECT_EQ(NameAt(editor, 21, 1), "none");  // past the line's end
  EXPECT_EQ(NameAt(editor, 1, 4), "none");
  ExpectStatesOfLexDocument(editor, lexer);
  // With no lexer, every range state reads 0.
  editor.SetHighlighter(nullptr);
  EXPECT_EQ(editor.RangeStateBefore(3), 0u);
}

TEST_F(SynEditWidgetTest, SpecialColourHandlerSeesEveryAttributeAndCanFade) {
  TSynCppSyn lexer;
  editor.SetHighlighter(&lexer);
  Load("int a; // note\nchar* s = \"text\";");
  std::set<std::string> names;
  const QColor faded(1, 2, 3);
  // Installing the handler recolours the lines at once, so names fills before any further call;
  // each call gets valid colours and may change them.
  editor.SetSpecialAttriColorHandler([&](const std::string& name, QColor& foreground, QColor& background) {
    names.insert(name);
    EXPECT_TRUE(foreground.isValid());
    EXPECT_TRUE(background.isValid());
    // Every attribute except Comment gets the faded foreground.
    if (name != "Comment") foreground = faded;
  });
  EXPECT_EQ(names, (std::set<std::string>{"Comment", "Identifier", "ReservedWord", "Space", "String", "Symbol"}));

  const auto foregroundAt = [&](int line, int column) {
    const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (range.start <= column - 1 && column - 1 < range.start + range.length)
        return range.format.foreground().color();
    return QColor();
  };
  EXPECT_EQ(foregroundAt(1, 1), faded);
  EXPECT_NE(foregroundAt(1, 11), faded);
  EXPECT_EQ(foregroundAt(2, 12), faded);

  names.clear();
  editor.ReplaceRange({1, 2}, {1, 2}, u" ");  // an edit colours its line anew
  EXPECT_FALSE(names.empty());
}

TEST_F(SynEditWidgetTest, NewColoursReachTextScrolledIntoViewLater) {
  TSynCppSyn lexer;
  editor.SetHighlighter(&lexer);
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "// comment " + std::to_string(i) + "\n";
  Load(text);
  QColor fade;
  // The handler reads fade when it is called, so a new colour takes effect only after
  // RefreshSyntaxColors.
  editor.SetSpecialAttriColorHandler([&](const std::string&, QColor& foreground, QColor&) {
    if (fade.isValid()) foreground = fade;
  });
  const auto foregroundOf = [&](int line) {
    const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
    const auto formats = block.layout()->formats();
    // A comment line's first format range starts at column 1, so its colour stands for the line; a
    // block with no formats gives an invalid colour.
    return formats.isEmpty() ? QColor() : formats.front().format.foreground().color();
  };
  // A second colour shows that a later refresh also reaches lines first coloured after scrolling.
  for (const QColor& colour : {QColor(10, 20, 30), QColor(40, 50, 60)}) {
    fade = colour;
    editor.RefreshSyntaxColors();
    editor.SetTopRow(1);
    editor.Repaint();
    EXPECT_EQ(foregroundOf(2), colour);
    editor.SetTopRow(250);
    editor.Repaint();
    EXPECT_EQ(foregroundOf(255), colour);
  }
}

// ---- Painting -------------------------------------------------------------------

class RecordingPlugin : public TSynEditPlugin {
public:
  using TSynEditPlugin::TSynEditPlugin;
  void AfterPaint(const TRect& clip, int firstRow, int lastRow) override {
    calls.push_back({firstRow, lastRow});
    this->clip = clip;
    // A red dot at the top-left corner of line 2's text.
    const TPoint pixel = Owner().BufferToPixel({1, 2});
    // The test reads this value back as red, so its low byte is the red channel.
    Owner().SetPixel(pixel.X, pixel.Y, 0x0000FF);
  }
  std::vector<std::pair<int, int>> calls;
  TRect clip;
};

// A pixel counts as red when its red channel is high and green and blue are low, which allows for
// slight blending.
bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

TEST_F(SynEditWidgetTest, PluginsPaintOverTheVisibleRows) {
  std::string text;
  for (int i = 1; i <= 80; ++i) text += "line " + std::to_string(i) + "\n";
  Load(text);
  RecordingPlugin plugin(editor);
  editor.SetPixel(10, 10, 0x0000FF);  // outside a paint: nothing happens

  editor.SetTopRow(11);
  // Calls from earlier paints are dropped so back() belongs to this repaint.
  plugin.calls.clear();
  editor.Repaint();
  ASSERT_FALSE(plugin.calls.empty());
  EXPECT_EQ(plugin.calls.back().first, 11);
  // The last painted row may be a partly visible one, so it lies between 11+visible-1 and
  // 11+visible.
  const int visible = editor.viewport()->height() / editor.LineHeight();
  EXPECT_GE(plugin.calls.back().second, 11 + visible - 1);
  EXPECT_LE(plugin.calls.back().second, 11 + visible);
  // The clip starts at the gutter's right edge and spans the viewport's width.
  EXPECT_EQ(plugin.clip.Left, editor.GutterWidth());
  EXPECT_EQ(plugin.clip.Right - plugin.clip.Left, editor.viewport()->width());

  editor.SetTopRow(1);
  const QImage image = editor.viewport()->grab().toImage();
  EXPECT_TRUE(IsRed(image.pixel(ViewportPoint({1, 2}))));
  EXPECT_FALSE(IsRed(image.pixel(ViewportPoint({1, 3}))));
}

TEST_F(SynEditWidgetTest, MisprintsAreUnderlinedWhereTheWordIs) {
  TSynCppSyn lexer;
  editor.SetHighlighter(&lexer);
  Load("int qzxvbnm; // qzxvbnm here\n");
  TSpellCheckPlugin plugin(editor);
  plugin.CheckOptions.IgnoreUppercase = true;
  const QImage image = editor.viewport()->grab().toImage();

  // Red pixels in the three lowest pixel rows of the line under each word.
  const auto redUnder = [&](int column, int length) {
    const QPoint at = ViewportPoint({column, 1});
    const int width = editor.TextWidth(std::u16string(static_cast<size_t>(length), u'x'));
    int red = 0;
    for (int x = at.x(); x <= at.x() + width; ++x)
      for (int y = at.y() + editor.LineHeight() - 3; y < at.y() + editor.LineHeight(); ++y)
        red += IsRed(image.pixel(x, y));
    return red;
  };
  // Column 17 is the word inside the comment and column 5 the identifier; more than half the
  // comment word's width must be underlined.
  EXPECT_GT(redUnder(17, 7), editor.TextWidth(u"qzxvbnm") / 2);  // in the comment
  EXPECT_EQ(redUnder(5, 7), 0);                                  // the identifier is out of scope
}

// The widget drawn at a device pixel ratio, as on a screen of that ratio.
QImage RenderedAt(QWidget& widget, qreal ratio) {
  // The pixmap has the device size with the ratio set, so render draws in logical coordinates
  // scaled up; the white fill keeps the background from reading as red.
  QPixmap picture(widget.size() * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::white);
  widget.render(&picture);
  return picture.toImage();
}

// The device rows with red in them, and the longest vertical run of red in
// one device column.
std::pair<int, int> RedRowsAndThickness(const QImage& image) {
  // Columns are scanned top to bottom, so run measures vertical runs, while top and bottom collect
  // the red span over all columns.
  int top = image.height(), bottom = -1, thickest = 0;
  for (int x = 0; x < image.width(); ++x) {
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
      run = IsRed(image.pixel(x, y)) ? run + 1 : 0;
      thickest = std::max(thickest, run);
      if (run > 0) top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  return {bottom - top + 1, thickest};
}

TEST_F(SynEditWidgetTest, TheWaveScalesWithTheDevicePixelRatio) {
  TSynCppSyn lexer;
  editor.SetHighlighter(&lexer);
  Load("// qzxvbnm\n");
  TSpellCheckPlugin plugin(editor);
  // At ratio 1 the wave spans 3 device rows with strokes 1 pixel thick; at ratio 2 both double, to
  // 6 and 2.
  const auto [height, thickness] = RedRowsAndThickness(RenderedAt(*editor.viewport(), 1));
  EXPECT_EQ(height, 3);
  EXPECT_EQ(thickness, 1);
  const auto [height2, thickness2] = RedRowsAndThickness(RenderedAt(*editor.viewport(), 2));
  EXPECT_EQ(height2, 6);
  EXPECT_EQ(thickness2, 2);
}

TEST_F(SynEditWidgetTest, GutterHandlerPaintsEveryVisibleLine) {
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "line\n";
  Load(text);
  editor.SetTopRow(5);
  std::vector<std::pair<int, QRect>> painted;
  // Clearing after installing drops any calls made before this Repaint.
  editor.SetGutterPaintHandler([&](int line, QPainter&, const QRect& rect) { painted.emplace_back(line, rect); });
  painted.clear();
  editor.Repaint();
  // The last pass over the gutter.
  const auto last = std::find_if(painted.rbegin(), painted.rend(), [](const auto& p) { return p.first == 5; });
  ASSERT_NE(last, painted.rend());
  // last.base() points one past the found entry, so std::prev gives the entry itself and
  // everything before it is erased.
  painted.erase(painted.begin(), std::prev(last.base()));
  EXPECT_EQ(painted.front().first, 5);
  const int visible = editor.viewport()->height() / editor.LineHeight();
  EXPECT_GE(painted.back().first, 5 + visible - 1);
  for (size_t i = 0; i < painted.size(); ++i) {
    // The final pass must list consecutive lines from 5, each rect at its line's Y and one
    // LineHeight tall.
    EXPECT_EQ(painted[i].first, 5 + static_cast<int>(i));
    EXPECT_EQ(painted[i].second.top(), editor.BufferToPixel({1, painted[i].first}).Y);
    EXPECT_EQ(painted[i].second.height(), editor.LineHeight());
  }
  // Room for the window's mark left of the numbers.
  EXPECT_GE(editor.GutterWidth(), TSynEditWidget::kGutterMarkLeft + TSynEditWidget::kGutterMarkWidth);
}

// ---- Keyboard and mouse -----------------------------------------------------------

TEST_F(SynEditWidgetTest, RightClickMovesTheCaretOutsideTheSelection) {
  Load("first line\nsecond line\nthird line");
  editor.SetCaretXY({1, 1});
  // The point is one pixel right of column 5 and half a line down, inside that character's cell.
  const QPoint target = ViewportPoint({5, 2}) + QPoint(1, editor.LineHeight() / 2);
  QTest::mouseClick(editor.viewport(), Qt::RightButton, {}, target);
  EXPECT_EQ(editor.CaretXY(), (TBufferCoord{5, 2}));

  // A right-click inside a selection keeps it; one outside clears it and moves the caret.
  editor.SetSelection({1, 2}, {8, 2});
  QTest::mouseClick(editor.viewport(), Qt::RightButton, {}, target);
  EXPECT_EQ(editor.SelectionLength(), 7);  // kept for Cut and Copy
  QTest::mouseClick(editor.viewport(), Qt::RightButton, {}, ViewportPoint({3, 3}) + QPoint(1, 4));
  EXPECT_FALSE(editor.SelAvail());
  EXPECT_EQ(editor.CaretXY(), (TBufferCoord{3, 3}));
}

// Each event moves the top row by three whatever its size, so -960 moves as far as -120. Positive
// deltas scroll up and stop at row 1, and three events of -40 add up to one step.
TEST_F(SynEditWidgetTest, EveryWheelEventScrollsThreeRows) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "row\n";
  Load(text);
  // The event carries only an angle delta at viewport point (20,20) and is sent straight to the
  // viewport.
  const auto wheel = [&](int delta) {
    const QPointF at(20, 20);
    QWheelEvent event(at, editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor.viewport(), &event);
    return editor.TopRow();
  };
  const struct {
    int delta, topAfter;
    // clang-format off
  } steps[] = {
      {-120, 4}, {-360, 7}, {-960, 10}, {120, 7}, {480, 4}, {240, 1}, {120, 1},
      {-40, 1}, {-40, 1}, {-40, 4},  // a fine wheel: one step per notch's worth
      {0, 4},
  };
  // clang-format on
  for (const auto& step : steps) EXPECT_EQ(wheel(step.delta), step.topAfter) << step.delta;
  editor.SetTopRow(99);
  EXPECT_EQ(wheel(-120), 100);  // at most the last row
}

// Blanks run to the next multiple of 8 display columns, and an existing tab counts to its stop. In
// "\tx" the tab fills the first 8 columns and x the ninth, so 7 blanks reach 16.
TEST_F(SynEditWidgetTest, TabInsertsBlanksToTheNextStop) {
  const struct {
    const char* line;
    int column;
    const char16_t* expected;
    // clang-format off
  } cases[] = {
      {"", 1, u"        "},
      {"ab", 3, u"ab      "},
      {"abcdefgh", 9, u"abcdefgh        "},
      {"\tx", 3, u"\tx       "},
      {"ab", 1, u"        ab"},
  };
  // clang-format on
  for (const auto& c : cases) {
    Load(c.line);
    editor.SetCaretXY({c.column, 1});
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.LineText(1), c.expected) << c.line;
  }
  Load("select me");
  // Tab replaces a selection: {1,1}..{8,1} covers "select ", so 8 blanks and "me" remain.
  editor.SetSelection({1, 1}, {8, 1});
  QTest::keyClick(&editor, Qt::Key_Tab);
  EXPECT_EQ(editor.LineText(1), u"        me");
}

// Tab lines up with the words of the nearest non-blank line above; Backspace
// in the leading blanks goes back one indentation level; End stops at the
// end of the text before going to the end of the line.
TEST_F(SynEditWidgetTest, SmartTabsSmartTabDeleteAndTheEnhancedEndKey) {
  const struct {
    const char* text;
    TBufferCoord caret;
    Qt::Key key;
    std::u16string line;  // the caret's line afterwards
    int column;           // the caret's column afterwards
    // clang-format off
  } cases[] = {
      {"int  value = 1;\n\nx", {2, 3}, Qt::Key_Tab, u"x    ", 6},               // under "value"
      {"int  value = 1;\nx", {2, 2}, Qt::Key_Tab, u"x    ", 6},
      {"int  value = 1;\nxxxxxxxxxxxxxxxx", {17, 2}, Qt::Key_Tab, u"xxxxxxxxxxxxxxxx        ", 25},  // no word: next stop
      {"a b\n  \n        x", {9, 3}, Qt::Key_Backspace, u"x", 1},                // back to column 0
      {"if (a) {\n    if (b) {\n        x", {9, 3}, Qt::Key_Backspace, u"    x", 5},
      {"    x\n    y", {3, 2}, Qt::Key_Backspace, u"  y", 1},                    // unindent from inside
      {"text\n ab", {3, 2}, Qt::Key_Backspace, u" b", 2},                      // not in the blanks
      {"code;   ", {1, 1}, Qt::Key_End, u"code;   ", 6},
      {"code;   ", {6, 1}, Qt::Key_End, u"code;   ", 9},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case reloads its text, so the previous key's edit does not carry over.
    Load(c.text);
    editor.SetCaretXY(c.caret);
    QTest::keyClick(&editor, c.key);
    EXPECT_EQ(editor.LineText(c.caret.Line), c.line);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{c.column, c.caret.Line}));
  }
}

TEST_F(SynEditWidgetTest, SidewaysScrollingGoesPastTheLongestLine) {
  editor.resize(300, 200);
  editor.show();
  editor.SetWordWrap(false);
  Load(std::string(200, 'x') + "\nshort");
  QApplication::processEvents();
  QScrollBar* bar = editor.horizontalScrollBar();
  const int longest = QFontMetrics(editor.font()).horizontalAdvance(QString(200, 'x'));
  // The range must reach about half a viewport past the end of the longest line, allowing 10
  // pixels of slack.
  EXPECT_GE(bar->maximum(), longest - editor.viewport()->width() + editor.viewport()->width() / 2 - 10);
}

TEST_F(SynEditWidgetTest, DraggingTheScrollBarShowsTheTopLine) {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "row\n";
  editor.resize(300, 200);
  editor.show();
  Load(text);
  QApplication::processEvents();
  QScrollBar* bar = editor.verticalScrollBar();
  // While the slider is down, the tooltip names the top line; after release it must hide within
  // five seconds.
  bar->setSliderDown(true);
  bar->setValue(40);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QString("Top Line: %1").arg(editor.RowToLine(editor.TopRow())));
  EXPECT_GT(editor.TopRow(), 1);
  bar->setSliderDown(false);
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

// The new line copies the leading blanks and tabs, and Shift+Enter does the same. Splitting "
// code" at column 3 gives "  " and "    code".
TEST_F(SynEditWidgetTest, EnterKeepsTheIndentation) {
  const struct {
    const char* line;
    int column;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"    code", 9, {}, {u"    code", u"    "}},
      {"  \tmixed", 9, Qt::ShiftModifier, {u"  \tmixed", u"  \t"}},
      {"    code", 3, {}, {u"  ", u"    code"}},
      {"none", 3, {}, {u"no", u"ne"}},
  };
  for (const auto& c : cases) {
    Load(c.line);
    editor.SetCaretXY({c.column, 1});
    QTest::keyClick(&editor, Qt::Key_Return, c.modifiers);
    EXPECT_EQ(editor.AllLines(), c.expected) << c.line;
  }
}

TEST_F(SynEditWidgetTest, EditCommandsWorkOnTheSelection) {
  Load("one two three");
  EXPECT_FALSE(editor.SelAvail());
  EXPECT_EQ(editor.SelectionLength(), 0);
  // {5,1}..{8,1} spans "two"; BlockBegin and BlockEnd report the selection's two ends.
  editor.SetSelection({5, 1}, {8, 1});
  EXPECT_EQ(editor.SelectedText(), u"two");
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{5, 1}));
  EXPECT_EQ(editor.BlockEnd(), (TBufferCoord{8, 1}));
  editor.Copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "two");
  editor.Cut();
  // Cut removes "two" but leaves the blanks on both sides.
  EXPECT_EQ(editor.LineText(1), u"one  three");
  editor.SetCaretXY({1, 1});
  ASSERT_TRUE(editor.CanPaste());
  editor.Paste();
  EXPECT_EQ(editor.LineText(1), u"twoone  three");
  editor.SelectAll();
  // "twoone  three" has 13 characters.
  EXPECT_EQ(editor.SelectionLength(), 13);
  editor.DeleteSelection();
  EXPECT_EQ(editor.LineText(1), u"");
  editor.Undo();
  EXPECT_EQ(editor.LineText(1), u"twoone  three");

  Load("a\xE2\x80\xA9z\nb");  // the clipboard gets the real characters
  editor.SelectAll();
  editor.Copy();
  // U+2029 reaches the clipboard as it is, and lines are joined with LF.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf16(u"a\u2029z\nb"));
  EXPECT_EQ(editor.SelectedText(), u"a\u2029z\nb");
}

}  // namespace
}  // namespace qm
