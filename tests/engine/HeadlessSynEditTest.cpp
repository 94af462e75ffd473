/*
 * Tests a window-less editor end to end. It covers loading and saving, where encoding, byte-order
 * mark and each line's break survive a round trip, and ReplaceRange with undo and redo, caret
 * clamping and top row. It also covers per-line lexer range states that are cached and re-lexed
 * lazily, highlight lookup at a position, and a fixed-metric pixel canvas that calls plugins after
 * each paint. DepthLexer gives a lexer whose state is easy to predict, and LexedLines counts work
 * done, so tests can check how many lines each step lexes.
 */
#include "engine/HeadlessSynEdit.h"

#include "TempDir.h"
#include "lexers/LexerHost.h"
#include "lexers/SynCppSyn.h"
#include "platform/FileStream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qm {
namespace {

using Lines = std::vector<std::u16string>;
using namespace std::string_literals;

// Parentheses nest over lines: the state is the depth (at most 7). Every
// character is a token of its own; inside parentheses it is a comment.
class DepthLexer : public TSynCustomHighlighter {
public:
  // The attributes are registered once and kept, so TokenAttribute can hand back the same pointers
  // for every token.
  DepthLexer() {
    comment_ = AddAttribute("Comment");
    identifier_ = AddAttribute("Identifier");
  }
  std::string LanguageName() const override { return "Depth"; }
  std::u16string FriendlyLanguageName() const override { return u"Depth"; }
  // One character per call. The depth rises before inside_ is set and falls after, so both
  // parentheses count as inside: "(ab" is three comment tokens, and "c)d" started at depth 1 gives
  // comment, comment, identifier.
  void NextToken() override {
    tokenPos_ = run_;
    // Reaching the line's end sets the end-of-line mark instead of a token, which is how callers
    // looping until AtLineEnd stop.
    if (run_ >= len_) return SetLineEnd();
    const char16_t ch = Cur();
    // Depth stops at 7, so an eighth '(' is not counted while every ')' still lowers the depth.
    if (ch == u'(' && range_ < 7) ++range_;
    inside_ = range_ > 0;
    if (ch == u')' && range_ > 0) --range_;
    ++run_;
  }
  TSynHighlighterAttributes* TokenAttribute() const override { return inside_ ? comment_ : identifier_; }
  int TokenKind() const override { return inside_ ? 1 : 0; }
  TSynHighlighterAttributes* DefaultAttribute(int) const override { return identifier_; }

private:
  // Set by the last NextToken and read by TokenAttribute and TokenKind for that token.
  bool inside_ = false;
  TSynHighlighterAttributes *comment_, *identifier_;
};

std::string NameAt(THeadlessSynEdit& editor, int column, int line) {
  // A non-null marker value, so that the check below fails unless a failed lookup writes nullptr
  // into the out parameter.
  TSynHighlighterAttributes* attribute = reinterpret_cast<TSynHighlighterAttributes*>(1);
  const bool found = editor.GetHighlighterAttriAtRowCol({column, line}, attribute);
  EXPECT_EQ(found, attribute != nullptr);
  return found ? attribute->Name() : "none";
}

std::vector<uint32_t> StatesBefore(THeadlessSynEdit& editor) {
  std::vector<uint32_t> states;
  for (int line = 2; line <= editor.LineCount() + 1; ++line) states.push_back(editor.RangeStateBefore(line));
  return states;
}

// ---- Files ------------------------------------------------------------------

TEST(HeadlessSynEditFiles, SavingWritesTheFileBackAsItWasRead) {
  // Each byte string is a case the loader must detect and the saver must reproduce exactly: a
  // single-byte code page, a mark with no final break, UTF-16 in both orders, including a trailing
  // odd byte, an empty file, blank lines, a lone CR and mixed breaks.
  test::TempDir dir;
  // clang-format off
  const std::string files[] = {
      "caf\xE9\r\nsecond\r\n",                        // Windows-1252, CR LF
      "\xEF\xBB\xBF" "one\ntwo",                       // mark, no final break
      "\xFE\xFF\0a\0\r\0b\0\r"s,                       // UTF-16 BE, CR
      "\xFF\xFE" "a\0\n\0!"s,                          // UTF-16 LE with an odd byte
      "",
      "\n\n\n",
      "a\rb\n",                                        // a lone CR in a script's string
      "a\r\nb\nc\rd",                                 // mixed breaks
  };
  // clang-format on
  for (const std::string& bytes : files) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    test::WriteFile(dir.File("in.txt"), bytes);
    THeadlessSynEdit editor;
    editor.LoadFromFile(dir.File("in.txt"));
    editor.SaveToFile(dir.File("out.txt"));
    EXPECT_EQ(test::ReadFile(dir.File("out.txt")), bytes);
  }
}

TEST(HeadlessSynEditFiles, AnEditChangesOnlyItsLine) {
  test::TempDir dir;
  test::WriteFile(dir.File("doc.txt"), "caf\xE9\r\nb\r\n");
  THeadlessSynEdit editor;
  editor.LoadFromFile(dir.File("doc.txt"));
  EXPECT_FALSE(editor.Modified());
  // Coordinates are {column, line}, 1-based: {2, 2} is just after "b". The first line is saved
  // with its original encoding and CR LF.
  editor.ReplaceRange({2, 2}, {2, 2}, u"x");
  EXPECT_TRUE(editor.Modified());
  editor.SaveToFile(dir.File("doc.txt"));
  EXPECT_EQ(test::ReadFile(dir.File("doc.txt")), "caf\xE9\r\nbx\r\n");
}

TEST(HeadlessSynEditFiles, LineBreaksFollowTheEdits) {
  // Main style CR LF (two of four); line 2 ends in LF, the last in CR.
  const std::string original = "a\r\nb\nc\r\nd\r";
  struct Case {
    const char* what;
    TBufferCoord start, end;
    std::u16string text;
    std::string saved;
  };
  const Case cases[] = {
      {"an edit inside a line keeps its break", {2, 2}, {2, 2}, u"x", "a\r\nbx\nc\r\nd\r"},
      {"joined lines keep the last one's break", {2, 1}, {1, 2}, u"", "ab\nc\r\nd\r"},
      {"joined over several lines", {1, 2}, {1, 4}, u"", "a\r\nd\r"},
      {"a typed break gets the main style", {1, 2}, {1, 2}, u"\n", "a\r\n\r\nb\nc\r\nd\r"},
      {"so do pasted ones, whatever their kind", {1, 1}, {1, 1}, u"p\nq\rr", "p\r\nq\r\nra\r\nb\nc\r\nd\r"},
      {"a new last line ends as the old one did", {2, 4}, {2, 4}, u"\nz", "a\r\nb\nc\r\nd\r\nz\r"},
  };
  test::TempDir dir;
  const std::string path = dir.File("doc.txt");
  // Every case reloads the original, and undo and redo must restore each line's break byte for
  // byte, not only the text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteFile(path, original);
    THeadlessSynEdit editor;
    editor.LoadFromFile(path);
    editor.ReplaceRange(c.start, c.end, c.text);
    editor.SaveToFile(path);
    EXPECT_EQ(test::ReadFile(path), c.saved);
    editor.Undo();
    editor.SaveToFile(path);
    EXPECT_EQ(test::ReadFile(path), original);
    editor.Redo();
    editor.SaveToFile(path);
    EXPECT_EQ(test::ReadFile(path), c.saved);
  }
}

TEST(HeadlessSynEditFiles, LoadingFromAStreamReadsFromItsPosition) {
  test::TempDir dir;
  test::WriteFile(dir.File("doc.txt"), "skip|a\r\nb");
  TFileStream stream(dir.File("doc.txt"), FileMode::OpenRead);
  // Offset 5 skips "skip|", so loading starts at the stream's position, not at its start; the CR
  // LF style is detected from that point.
  stream.SetPos(5);
  THeadlessSynEdit editor;
  editor.SetCaretXY({1, 1});
  editor.LoadFromStream(stream);
  EXPECT_EQ(editor.AllLines(), (Lines{u"a", u"b"}));
  EXPECT_EQ(editor.TextFormat().lineBreak, TLineBreak::CRLF);
}

TEST(HeadlessSynEditFiles, AFailedLoadLeavesTheEditorAlone) {
  test::TempDir dir;
  THeadlessSynEdit editor;
  editor.SetLines({u"kept"});
  editor.ReplaceRange({1, 1}, {1, 1}, u"still ");
  // A missing file throws EFileError before anything is replaced: the text, including the unsaved
  // edit, and its undo history stay.
  EXPECT_THROW(editor.LoadFromFile(dir.File("missing.txt")), EFileError);
  EXPECT_EQ(editor.AllLines(), Lines{u"still kept"});
  EXPECT_TRUE(editor.CanUndo());
  EXPECT_THROW(editor.SaveToFile(dir.File("no/such/folder.txt")), EFileError);
}

TEST(HeadlessSynEditFiles, ClearAllForgetsTextHistoryAndFormat) {
  test::TempDir dir;
  // UTF-16 LE with a mark and a CR LF break, so that the format differs from the default and
  // ClearAll must reset it.
  test::WriteFile(dir.File("doc.txt"),
                  "\xFF\xFE"
                  "a\0\r\0\n\0"s);
  THeadlessSynEdit editor;
  editor.LoadFromFile(dir.File("doc.txt"));
  editor.ReplaceRange({1, 1}, {2, 1}, u"b");
  editor.Undo();
  // A new edit after the undo also leaves a redo entry to be dropped; ClearAll must then remove
  // the text, both histories, caret, format and modified flag.
  editor.ReplaceRange({1, 1}, {1, 1}, u"c");
  editor.SetCaretXY({2, 1});
  editor.SetTopRow(1);
  editor.ClearAll();
  EXPECT_EQ(editor.LineCount(), 0);
  EXPECT_FALSE(editor.Modified());
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));
  EXPECT_EQ(editor.TextFormat(), TTextFormat{});
}

// ---- Editing ----------------------------------------------------------------

TEST(HeadlessSynEditEditing, ReplaceRangeUndoAndRedo) {
  struct Case {
    TBufferCoord start, end;
    std::u16string text;
    Lines after;
    TBufferCoord caret;
  };
  const Lines before = {u"alpha", u"beta", u"gamma"};
  // clang-format off
  const Case cases[] = {
      {{3, 1}, {5, 1}, u"XY", {u"alXYa", u"beta", u"gamma"}, {5, 1}},
      {{3, 1}, {3, 2}, u"", {u"alta", u"gamma"}, {3, 1}},                     // join lines
      {{6, 1}, {1, 2}, u"", {u"alphabeta", u"gamma"}, {6, 1}},                 // remove a break
      {{2, 2}, {2, 2}, u"1\r\n2\n3", {u"alpha", u"b1", u"2", u"3eta", u"gamma"}, {2, 4}},
      {{1, 1}, {6, 3}, u"all", {u"all"}, {4, 1}},                              // everything
      {{6, 3}, {1, 1}, u"", {u""}, {1, 1}},                                    // reversed ends
      {{9, 9}, {99, 9}, u"!", {u"alpha", u"beta", u"gamma!"}, {7, 3}},         // clamped to the end
      {{1, 2}, {1, 2}, u"\n", {u"alpha", u"", u"beta", u"gamma"}, {1, 3}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.after));
    THeadlessSynEdit editor;
    editor.SetLines(before);
    // The caret before the edit; undo must put it back there.
    editor.SetCaretXY({2, 3});
    editor.ReplaceRange(c.start, c.end, c.text);
    EXPECT_EQ(editor.AllLines(), c.after);
    EXPECT_EQ(editor.CaretXY(), c.caret);
    EXPECT_TRUE(editor.Modified());
    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_EQ(editor.AllLines(), before);
    EXPECT_EQ(editor.CaretXY(), (TBufferCoord{2, 3}));
    EXPECT_FALSE(editor.CanUndo());
    ASSERT_TRUE(editor.CanRedo());
    editor.Redo();
    EXPECT_EQ(editor.AllLines(), c.after);
    EXPECT_EQ(editor.CaretXY(), c.caret);
    EXPECT_FALSE(editor.CanRedo());
  }
}

TEST(HeadlessSynEditEditing, ANewEditDropsTheRedoHistoryAndNoOpsAreNoEdits) {
  THeadlessSynEdit editor;
  editor.SetLines({u"abc"});
  // Inserting nothing at a point changes nothing, so it records no undo step and does not set
  // Modified.
  editor.ReplaceRange({2, 1}, {2, 1}, u"");
  EXPECT_FALSE(editor.CanUndo());
  EXPECT_FALSE(editor.Modified());
  editor.ReplaceRange({1, 1}, {1, 1}, u"x");
  editor.Undo();
  // A new edit after an undo drops the pending redo step.
  editor.ReplaceRange({1, 1}, {1, 1}, u"y");
  EXPECT_FALSE(editor.CanRedo());
  EXPECT_EQ(editor.AllLines(), Lines{u"yabc"});
}

TEST(HeadlessSynEditEditing, AnEmptyDocumentGetsItsFirstLineOnTheFirstEdit) {
  THeadlessSynEdit editor;
  EXPECT_EQ(editor.LineCount(), 0);
  EXPECT_EQ(editor.LineText(1), u"");
  // {5,5} clamps to the start of the empty document. Undo leaves one empty line, not zero lines,
  // because the edit first created that line.
  editor.ReplaceRange({5, 5}, {5, 5}, u"a\nb");
  EXPECT_EQ(editor.AllLines(), (Lines{u"a", u"b"}));
  editor.Undo();
  EXPECT_EQ(editor.AllLines(), Lines{u""});
}

TEST(HeadlessSynEditEditing, RandomEditsUndoToTheStartAndRedoToTheEnd) {
  // A fixed seed keeps every round the same. Coordinates from 0 to past the text test clamping,
  // and the pieces include CR LF, a lone CR and a surrogate pair.
  std::mt19937 random(7);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const std::u16string pieces[] = {u"", u"a", u"bc", u"\n", u"x\r\ny", u"\r", u"\xD83D\xDE00"};
  for (int round = 0; round < 50; ++round) {
    THeadlessSynEdit editor;
    editor.LoadDocument(DecodeTextFile("first\r\n\nthird line\r"));
    const Lines start = editor.AllLines();
    const TLineBreaks startBreaks = editor.LineBreaks();
    for (int step = 0; step < 20; ++step) {
      const int lines = editor.LineCount();
      editor.ReplaceRange({pick(0, 12), pick(0, lines + 1)}, {pick(0, 12), pick(0, lines + 1)},
                          pieces[pick(0, 6)] + pieces[pick(0, 6)]);
    }
    const Lines end = editor.AllLines();
    const TLineBreaks endBreaks = editor.LineBreaks();
    // One break entry for each line.
    ASSERT_EQ(endBreaks.size(), end.size());
    while (editor.CanUndo()) editor.Undo();
    EXPECT_EQ(editor.AllLines(), start);
    EXPECT_EQ(editor.LineBreaks(), startBreaks);
    while (editor.CanRedo()) editor.Redo();
    EXPECT_EQ(editor.AllLines(), end);
    EXPECT_EQ(editor.LineBreaks(), endBreaks);
  }
}

TEST(HeadlessSynEditEditing, CaretIsClampedToTheText) {
  THeadlessSynEdit editor;
  editor.SetCaretXY({5, 5});
  EXPECT_EQ(editor.CaretXY(), (TBufferCoord{1, 1}));  // empty document
  editor.SetLines({u"abc", u"", u"long line"});
  // clang-format off
  const std::pair<TBufferCoord, TBufferCoord> cases[] = {
      {{2, 1}, {2, 1}}, {{4, 1}, {4, 1}}, {{5, 1}, {4, 1}}, {{0, 0}, {1, 1}},
      {{-3, 2}, {1, 2}}, {{3, 2}, {1, 2}}, {{20, 9}, {10, 3}},
  };
  // clang-format on
  for (const auto& [asked, expected] : cases) {
    editor.SetCaretXY(asked);
    EXPECT_EQ(editor.CaretXY(), expected) << asked.Char << "," << asked.Line;
  }
}

TEST(HeadlessSynEditEditing, TopRowAndCentringStayInTheDocument) {
  THeadlessSynEdit editor;
  editor.SetLines(Lines(100, u"x"));
  editor.SetCaretXY({1, 50});
  editor.EnsureCaretCentred();
  // The expected value implies 40 visible rows by default: 50 - 20 + 1 = 31.
  EXPECT_EQ(editor.TopRow(), 31);  // rows 31..70 show line 50 in the middle
  editor.SetCaretXY({1, 2});
  editor.EnsureCaretCentred();
  // Centring near the start cannot go above row 1.
  EXPECT_EQ(editor.TopRow(), 1);
  editor.SetTopRow(500);
  // A top row past the document clamps to its last line, 100.
  EXPECT_EQ(editor.TopRow(), 100);
  editor.SetFocus();
  EXPECT_TRUE(editor.Focused());
}

// ---- Lexer states -----------------------------------------------------------

TEST(HeadlessSynEditLexing, OpeningABlockCommentChangesTheStatesBelow) {
  TSynCppSyn cpp;
  THeadlessSynEdit editor;
  editor.SetLines({u"int a; // note", u"int b;", u"int c;", u"", u"int d; */ int e;"});
  editor.SetHighlighter(&cpp);
  // A // comment ends with its line, so every line ends in state 0.
  EXPECT_EQ(StatesBefore(editor), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(NameAt(editor, 1, 3), "ReservedWord");

  editor.ReplaceRange({7, 2}, {7, 2}, u" /* open");
  const uint32_t c = TSynCppSyn::rsAnsiC;
  EXPECT_EQ(StatesBefore(editor), (std::vector<uint32_t>{0, c, c, c, 0}));
  EXPECT_EQ(NameAt(editor, 1, 3), "Comment");
  EXPECT_EQ(NameAt(editor, 1, 5), "Comment");
  EXPECT_EQ(NameAt(editor, 11, 5), "ReservedWord");  // after the closer

  editor.Undo();
  EXPECT_EQ(StatesBefore(editor), (std::vector<uint32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(NameAt(editor, 1, 3), "ReservedWord");
}

TEST(HeadlessSynEditLexing, AnotherLexerStartsAfresh) {
  TSynCppSyn cpp;
  DepthLexer depth;
  THeadlessSynEdit editor;
  editor.SetLines({u"/* (", u"x"});
  editor.SetHighlighter(&cpp);
  EXPECT_EQ(editor.RangeStateBefore(2), uint32_t{TSynCppSyn::rsAnsiC});
  editor.SetHighlighter(&depth);
  EXPECT_EQ(editor.RangeStateBefore(2), 1u);
  editor.SetHighlighter(nullptr);
  EXPECT_EQ(editor.RangeStateBefore(2), 0u);
  TSynHighlighterAttributes* attribute = nullptr;
  // With no highlighter no attribute is found.
  EXPECT_FALSE(editor.GetHighlighterAttriAtRowCol({1, 1}, attribute));
}

TEST(HeadlessSynEditLexing, ReLexingStopsWhereTheOldStatesResume) {
  DepthLexer lexer;
  THeadlessSynEdit editor;
  Lines lines(1000, u"a (b) c");
  lines[500] = u"(";
  lines[900] = u")";
  editor.SetLines(lines);
  editor.SetHighlighter(&lexer);
  // Asking for the state past the last line lexes all 1000 lines; LexedLines keeps adding up over
  // the test.
  editor.RangeStateBefore(1001);
  EXPECT_EQ(editor.RangeStates().LexedLines(), 1000);

  // An edit that keeps the line's end state costs that line only.
  editor.ReplaceRange({1, 200}, {1, 200}, u"text ");
  editor.RangeStateBefore(1001);
  EXPECT_EQ(editor.RangeStates().LexedLines(), 1001);

  // Closing the open parenthesis early re-lexes down to the line that
  // closed it before (lines 600..901), and no further.
  editor.ReplaceRange({1, 600}, {1, 600}, u")");
  EXPECT_EQ(editor.RangeStateBefore(1001), 0u);
  EXPECT_EQ(editor.RangeStates().LexedLines(), 1001 + 302);
  // Both answers come from the cache; the count is not checked again here.
  EXPECT_EQ(editor.RangeStateBefore(700), 0u);
  EXPECT_EQ(editor.RangeStateBefore(550), 1u);

  // Only what is asked for is lexed.
  editor.ReplaceRange({1, 10}, {1, 10}, u"(");
  EXPECT_EQ(editor.RangeStateBefore(20), 1u);
  EXPECT_EQ(editor.RangeStates().LexedLines(), 1001 + 302 + 10);
}

// A caller that lexes every line in order (the spell checker does) hands
// each end state back, so no line is lexed twice; a state handed back for a
// line that is not the next unknown one is ignored.
TEST(HeadlessSynEditLexing, StatesHandedBackAreKept) {
  DepthLexer lexer;
  THeadlessSynEdit editor;
  Lines lines(300, u"a (b) c");
  lines[100] = u"((";
  lines[200] = u")";
  editor.SetLines(lines);
  editor.SetHighlighter(&lexer);
  editor.RangeStateLexed(50, 7);
  for (int line = 1; line <= 300; ++line) {
    // The lexer starts each line from the state the editor has for it, given the line's text and
    // zero-based index, and its end state goes back to the editor.
    BeginLine(lexer, lines[static_cast<size_t>(line - 1)], line - 1, editor.RangeStateBefore(line));
    while (!lexer.AtLineEnd()) lexer.NextToken();
    editor.RangeStateLexed(line, lexer.RangeState());
  }
  // Every state came from the caller, so the editor lexed nothing itself.
  EXPECT_EQ(editor.RangeStates().LexedLines(), 0);
  EXPECT_EQ(editor.RangeStateBefore(51), 0u);
  EXPECT_EQ(editor.RangeStateBefore(150), 2u);
  EXPECT_EQ(editor.RangeStateBefore(301), 1u);
  EXPECT_EQ(editor.RangeStates().LexedLines(), 0);
}

TEST(HeadlessSynEditLexing, IncrementalStatesEqualLexingTheWholeDocument) {
  std::mt19937 random(11);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const std::u16string pieces[] = {u"(", u")", u"a", u"\n", u"(\n", u")\n)", u"", u"\n\n"};
  // A second lexer for the full-document reference, so that it shares no state with the editor's.
  DepthLexer lexer, reference;
  for (int round = 0; round < 40; ++round) {
    THeadlessSynEdit editor;
    Lines lines;
    // Zero to thirty lines built from the first three pieces only, so no line break is inserted
    // yet.
    for (int i = pick(0, 30); i > 0; --i) lines.push_back(pieces[pick(0, 2)] + pieces[pick(0, 2)]);
    editor.SetLines(lines);
    editor.SetHighlighter(&lexer);
    for (int step = 0; step < 60; ++step) {
      const int count = editor.LineCount();
      const int action = pick(0, 9);
      if (action == 0) {
        editor.Undo();
      } else if (action == 1) {
        editor.Redo();
      } else {
        editor.ReplaceRange({pick(1, 4), pick(1, count + 1)}, {pick(1, 4), pick(1, count + 1)},
                            pieces[pick(0, 7)] + pieces[pick(0, 7)]);
      }
      // Ask for a few states only, so that unknown stretches and stale tails
      // pile up between the full comparisons.
      const int line = pick(1, editor.LineCount() + 1);
      const std::vector<uint32_t> whole = LexDocument(reference, editor.AllLines());
      EXPECT_EQ(editor.RangeStateBefore(line), line == 1 ? 0u : whole[static_cast<size_t>(line - 2)]);
      // Every seventh step compares the state of every line.
      if (step % 7 == 6) {
        ASSERT_EQ(StatesBefore(editor), whole) << "round " << round << " step " << step;
      }
    }
  }
}

TEST(HeadlessSynEditLexing, AttributeAtTheEdgesOfTheText) {
  DepthLexer lexer;
  THeadlessSynEdit editor;
  editor.SetLines({u"(ab", u"c)d"});
  editor.SetHighlighter(&lexer);
  EXPECT_EQ(NameAt(editor, 1, 1), "Comment");
  // "(ab" is inside the parentheses from its first character, so its last column is a comment too.
  EXPECT_EQ(NameAt(editor, 3, 1), "Comment");  // last column
  EXPECT_EQ(NameAt(editor, 1, 2), "Comment");  // lexed from the state before the line
  EXPECT_EQ(NameAt(editor, 3, 2), "Identifier");
  EXPECT_EQ(NameAt(editor, 0, 1), "none");  // column 0
  EXPECT_EQ(NameAt(editor, 4, 1), "none");  // past the end of the line
  EXPECT_EQ(NameAt(editor, 1, 0), "none");
  EXPECT_EQ(NameAt(editor, 1, 3), "none");  // a line past the document
  // A line past the document starts in the state after the last line.
  editor.ReplaceRange({4, 2}, {4, 2}, u"(");
  EXPECT_EQ(editor.RangeStateBefore(3), 1u);
  EXPECT_EQ(editor.RangeStateBefore(10), 1u);
  EXPECT_EQ(editor.RangeStateBefore(1), 0u);
}

// ---- Painting ---------------------------------------------------------------

class PaintRecorder : public TSynEditPlugin {
public:
  using TSynEditPlugin::TSynEditPlugin;
  // Records the rows and clip of each paint, then sets one pixel so the test can tell which paint
  // left marks on the canvas.
  void AfterPaint(const TRect& clip, int firstRow, int lastRow) override {
    calls.push_back({firstRow, lastRow});
    lastClip = clip;
    // Mark the top-left pixel of the first character of the first row.
    const TPoint at = Owner().BufferToPixel({1, Owner().RowToLine(firstRow)});
    Owner().SetPixel(at.X, at.Y, 0xFF);
  }
  void LinesInserted(int firstLine, int count) override { changes.push_back({firstLine, count}); }
  // Deletions are stored as negative counts so that one list keeps both kinds in order.
  void LinesDeleted(int firstLine, int count) override { changes.push_back({firstLine, -count}); }

  std::vector<std::pair<int, int>> calls;
  std::vector<std::pair<int, int>> changes;
  TRect lastClip;
};

TEST(HeadlessSynEditPainting, RepaintCallsThePluginsForTheVisibleRows) {
  THeadlessSynEdit editor;
  editor.SetLines(Lines(10, u"text"));
  PaintRecorder plugin(editor);
  editor.SetVisibleRows(5);
  editor.SetClipWidth(300);
  editor.SetTopRow(3);
  editor.Repaint();
  // Five visible rows from top row 3 paint rows 3 to 7.
  ASSERT_EQ(plugin.calls, (std::vector<std::pair<int, int>>{{3, 7}}));
  EXPECT_EQ(plugin.lastClip.Right, 300);
  // Height 5 rows × 16 pixels = 80; the width is the clip width set above.
  EXPECT_EQ(plugin.lastClip.Bottom, 80);
  // x 40 is the gutter's width and y 0 is the top row, where the plugin set its pixel.
  EXPECT_EQ(editor.PixelAt(40, 0), 0xFFu);
  EXPECT_EQ(editor.PixelCount(), 1u);

  // Each paint starts from a clean canvas; rows below the text are painted too.
  editor.SetTopRow(8);
  editor.Repaint();
  // Rows 8 to 12 are painted although only 10 lines exist; a single pixel shows the canvas was
  // cleared first.
  EXPECT_EQ(plugin.calls.back(), (std::pair<int, int>{8, 12}));
  EXPECT_EQ(editor.PixelCount(), 1u);
}

TEST(HeadlessSynEditPainting, MetricsAreFixed) {
  THeadlessSynEdit editor;
  editor.SetLines(Lines(10, u"text"));
  editor.SetTopRow(3);
  EXPECT_EQ(editor.BufferToPixel({1, 3}).X, 40);
  EXPECT_EQ(editor.BufferToPixel({1, 3}).Y, 0);
  EXPECT_EQ(editor.BufferToPixel({5, 4}).X, 40 + 4 * 8);
  EXPECT_EQ(editor.BufferToPixel({5, 4}).Y, 16);
  EXPECT_EQ(editor.BufferToPixel({1, 1}).Y, -32);  // above the top row
  // Width counts UTF-16 units, so the surrogate pair counts as two: 4 × 8 = 32.
  EXPECT_EQ(editor.TextWidth(u"\xD83D\xDE00"
                             u"ab"),
            32);
  EXPECT_EQ(editor.LineHeight(), 16);
  EXPECT_EQ(editor.GutterWidth(), 40);
  editor.SetWordWrap(true);
  EXPECT_TRUE(editor.WordWrap());
  // Word wrap keeps one row per line, and rows past the end map to the same line number.
  EXPECT_EQ(editor.RowCount(), 10);
  EXPECT_EQ(editor.RowToLine(12), 12);
}

TEST(HeadlessSynEditPainting, PluginsHearOfLinesComingAndGoing) {
  THeadlessSynEdit editor;
  editor.SetLines({u"a", u"b", u"c"});
  {
    PaintRecorder plugin(editor);
    editor.ReplaceRange({2, 1}, {2, 1}, u"\n\n");
    editor.ReplaceRange({1, 2}, {1, 5}, u"");
    editor.ReplaceRange({1, 1}, {1, 1}, u"no change in count");
    EXPECT_EQ(plugin.changes, (std::vector<std::pair<int, int>>{{2, 2}, {3, -3}}));
  }
  // The plugin leaves the editor's list when it goes out of scope.
  EXPECT_TRUE(editor.Plugins().empty());
  editor.Repaint();  // no plugin left to call
}

}  // namespace
}  // namespace qm
