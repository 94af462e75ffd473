/*
 * Answers word questions about one editor line. The line and column are first checked against the
 * document, then the line's text goes to a fresh line-word scan. The caret and replace helpers
 * build on those answers, and scrolling only clamps the row.
 */
#include "engine/WordFunctions.h"

#include "engine/LineWordScan.h"

#include <algorithm>

namespace qm {

namespace {

// The line's text when line and column lie inside the document.
const std::u16string* LineAt(const TSynEdit& editor, int line, int column) {
  if (line < 1 || line > editor.LineCount()) return nullptr;
  const std::u16string& text = editor.LineText(line);
  // A column past the last code unit counts as outside, so an empty line never answers.
  if (column < 1 || column > static_cast<int>(text.size())) return nullptr;
  return &text;
}

// The answer of ask on the scan of line; false when line and column lie
// outside the document.
template <typename Ask>
bool AskLine(const TSynEdit& editor, int line, int column, const Ask& ask) {
  const std::u16string* text = LineAt(editor, line, column);
  if (!text) return false;
  TLineWordScan scan;
  scan.Reset(*text);
  return ask(scan);
}

}  // namespace

bool WordBoundsAt(const TSynEdit& editor, int line, int column, int& start, int& end) {
  return AskLine(editor, line, column,
                 [&](const TLineWordScan& scan) { return scan.WordBoundsAt(column, start, end); });
}

bool IsLinkAt(const TSynEdit& editor, int line, int column, int& start, int& end) {
  return AskLine(editor, line, column, [&](const TLineWordScan& scan) { return scan.IsLinkAt(column, start, end); });
}

void WordAt(const TSynEdit& editor, TBufferCoord position, int& start, int& end, std::u16string& word) {
  word.clear();
  // The lambda answers true only to fit AskLine; when the position lies outside, start and end are
  // left as they were and word stays empty.
  AskLine(editor, position.Line, position.Char, [&](const TLineWordScan& scan) {
    scan.WordAt(position.Char, start, end, word);
    return true;
  });
}

void WordAtCaret(const TSynEdit& editor, TBufferCoord& position, std::u16string& word) {
  int start = position.Char;
  int end = position.Char;
  WordAt(editor, position, start, end, word);
  // This is the same bounds check LineAt makes, so position's column moves to the found start
  // exactly when WordAt could set it.
  const bool within = position.Line >= 1 && position.Line <= editor.LineCount() && position.Char >= 1 &&
                      position.Char <= static_cast<int>(editor.LineText(position.Line).size());
  if (within)
    position.Char = start;
  else
    word.clear();
}

void ReplaceWordAtCaret(TSynEdit& editor, const std::u16string& text) {
  const TBufferCoord caret = editor.CaretXY();
  int start = 0;
  int end = 0;
  // Bounds are taken as inclusive here, so end + 1 gives ReplaceRange its exclusive end: a word at
  // columns 3 to 6 is replaced over 3 to 7. A caret outside the trimmed word changes nothing.
  if (WordBoundsAt(editor, caret.Line, caret.Char, start, end) && end >= start)
    editor.ReplaceRange({start, caret.Line}, {end + 1, caret.Line}, text);
}

void ScrollToLine(TSynEdit& editor, int row) {
  // std::max keeps clamp's upper bound at least 1 on an empty document; with 20 rows, row 0
  // becomes 1 and row 50 becomes 20.
  editor.SetTopRow(std::clamp(row, 1, std::max(1, editor.RowCount())));
  editor.Repaint();
}

}  // namespace qm
