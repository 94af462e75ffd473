/*
 * A windowless editor: lines_ holds the text, breaks_ holds each line's break, and states_ caches
 * the lexer's range state per line. ReplaceRange, Undo and Redo all go through Splice, which swaps
 * a block of lines, keeps breaks and lexer states in step, and tells plugins how the line count
 * changed. Painting only records pixels in a map and hands the visible rows to NotifyAfterPaint.
 */
#include "engine/HeadlessSynEdit.h"

#include "lexers/LexerHost.h"

#include <algorithm>

namespace qm {

namespace {

// Returned by reference for out-of-range lines, so it has to outlive every caller.
const std::u16string kNoLine;

int Length(const std::u16string& text) { return static_cast<int>(text.size()); }

}  // namespace

THeadlessSynEdit::THeadlessSynEdit() { states_.Reset(0); }

// ---- Lines and rows -------------------------------------------------------

int THeadlessSynEdit::LineCount() const { return static_cast<int>(lines_.size()); }

const std::u16string& THeadlessSynEdit::LineText(int line) const {
  if (line < 1 || line > LineCount()) return kNoLine;
  return lines_[static_cast<size_t>(line - 1)];
}

std::vector<std::u16string> THeadlessSynEdit::AllLines() const { return lines_; }

int THeadlessSynEdit::RowCount() const { return LineCount(); }

// The upper bound is at least 1, so std::clamp still gets lo <= hi when the document is empty.
void THeadlessSynEdit::SetTopRow(int row) { topRow_ = std::clamp(row, 1, std::max(RowCount(), 1)); }

void THeadlessSynEdit::SetCaretXY(TBufferCoord position) { caret_ = Clamp(position); }

// Puts the caret row in the middle: with 21 visible rows and the caret on row 50, the top row
// becomes 50 - 10 = 40.
void THeadlessSynEdit::EnsureCaretCentred() { SetTopRow(LineToRow(caret_.Line) - (visibleRows_ - 1) / 2); }

TBufferCoord THeadlessSynEdit::Clamp(TBufferCoord position) const {
  // An empty document has only position 1,1. Char may go one past the line's end, which is the
  // append position.
  if (lines_.empty()) return {1, 1};
  TBufferCoord result;
  result.Line = std::clamp(position.Line, 1, LineCount());
  result.Char = std::clamp(position.Char, 1, Length(LineText(result.Line)) + 1);
  return result;
}

// ---- Lexer ----------------------------------------------------------------

void THeadlessSynEdit::SetHighlighter(TSynCustomHighlighter* lexer) {
  if (lexer == highlighter_) return;
  highlighter_ = lexer;
  // Cached states belong to the previous lexer, so all of them are dropped.
  states_.Reset(LineCount());
}

uint32_t THeadlessSynEdit::RangeStateBefore(int line) {
  if (!highlighter_) return 0;
  // states_ counts lines from 0, while the editor counts from 1.
  return states_.StateBefore(*highlighter_, lines_, line - 1);
}

void THeadlessSynEdit::RangeStateLexed(int line, uint32_t state) {
  if (highlighter_) states_.Lexed(line - 1, state);
}

bool THeadlessSynEdit::GetHighlighterAttriAtRowCol(TBufferCoord position, TSynHighlighterAttributes*& attribute) {
  attribute = nullptr;
  if (!highlighter_ || position.Line < 1 || position.Line > LineCount()) return false;
  const std::u16string& text = LineText(position.Line);
  // A column past the last character, such as the append position, has no attribute.
  if (position.Char < 1 || position.Char > Length(text)) return false;
  const uint32_t before = RangeStateBefore(position.Line);
  attribute = AttributeAtColumn(*highlighter_, text, position.Line - 1, before, position.Char);
  return attribute != nullptr;
}

// ---- Whole document -------------------------------------------------------

void THeadlessSynEdit::ReplaceDocument(std::vector<std::u16string> lines, TLineBreaks breaks) {
  // Missing breaks are filled with the format's default, so breaks_ is as long as lines_.
  breaks.resize(lines.size(), format_.lineBreak);
  lines_ = std::move(lines);
  breaks_ = std::move(breaks);
  undo_.clear();
  redo_.clear();
  modified_ = false;
  caret_ = {1, 1};
  topRow_ = 1;
  states_.Reset(LineCount());
}

void THeadlessSynEdit::ClearAll() {
  // The format is reset first, so text typed afterwards takes the default line break.
  format_ = TTextFormat{};
  ReplaceDocument({}, {});
}

void THeadlessSynEdit::SetLines(std::vector<std::u16string> lines) { ReplaceDocument(std::move(lines), {}); }

void THeadlessSynEdit::LoadFromFile(const std::string& path) { LoadDocument(LoadTextFile(path)); }

void THeadlessSynEdit::LoadFromStream(TStream& stream) { LoadDocument(DecodeTextFile(stream.ReadRest())); }

void THeadlessSynEdit::LoadDocument(TTextDocument document) {
  format_ = document.format;
  ReplaceDocument(std::move(document.lines), std::move(document.breaks));
}

void THeadlessSynEdit::SaveToFile(const std::string& path) { format_ = SaveTextFile(path, lines_, format_, breaks_); }

// ---- Editing --------------------------------------------------------------

void THeadlessSynEdit::ReplaceRange(TBufferCoord start, TBufferCoord end, const std::u16string& text) {
  // An empty document first gets one empty line, so Splice always has a line to work in.
  if (lines_.empty()) {
    lines_.emplace_back();
    breaks_.push_back(format_.lineBreak);
    states_.LinesReplaced(0, 0, 1);
  }
  TBufferCoord from = Clamp(start);
  TBufferCoord to = Clamp(end);
  // Positions given end first are swapped.
  if (to.Line < from.Line || (to.Line == from.Line && to.Char < from.Char)) std::swap(from, to);
  if (from == to && text.empty()) return;

  TEditStep step;
  step.start = from;
  step.inserted.lines = SplitAtLineBreaks(text);
  // The inserted text gets one break per line boundary: text with one line break splits into two
  // lines and gets one break.
  step.inserted.breaks.assign(step.inserted.lines.size() - 1, format_.lineBreak);
  step.caretBefore = caret_;
  // The removed text is kept in the step, so Undo can put it back.
  step.removed = Splice(from, to, step.inserted);
  caret_ = EndOf(from, step.inserted);
  undo_.push_back(std::move(step));
  redo_.clear();
  modified_ = true;
}

void THeadlessSynEdit::Undo() {
  if (undo_.empty()) return;
  TEditStep step = std::move(undo_.back());
  undo_.pop_back();
  // Takes out the span the step inserted, which ends where EndOf says, and puts the removed pieces
  // back. Redo does the reverse.
  Splice(step.start, EndOf(step.start, step.inserted), step.removed);
  caret_ = Clamp(step.caretBefore);
  redo_.push_back(std::move(step));
  modified_ = true;
}

void THeadlessSynEdit::Redo() {
  if (redo_.empty()) return;
  TEditStep step = std::move(redo_.back());
  redo_.pop_back();
  Splice(step.start, EndOf(step.start, step.removed), step.inserted);
  caret_ = EndOf(step.start, step.inserted);
  undo_.push_back(std::move(step));
  modified_ = true;
}

THeadlessSynEdit::TPieces THeadlessSynEdit::Splice(TBufferCoord start, TBufferCoord end, const TPieces& pieces) {
  const auto first = static_cast<size_t>(start.Line - 1);
  const auto last = static_cast<size_t>(end.Line - 1);
  const auto startChar = static_cast<size_t>(start.Char - 1);
  const auto endChar = static_cast<size_t>(end.Char - 1);
  const auto at = [](size_t index) { return static_cast<std::ptrdiff_t>(index); };

  TPieces removed;
  if (first == last) {
    removed.lines.push_back(lines_[first].substr(startChar, endChar - startChar));
  } else {
    removed.lines.push_back(lines_[first].substr(startChar));
    for (size_t i = first + 1; i < last; ++i) removed.lines.push_back(lines_[i]);
    removed.lines.push_back(lines_[last].substr(0, endChar));
  }
  // Only the breaks between the removed lines are removed; the last line's break goes to the line
  // that replaces it.
  removed.breaks.assign(breaks_.begin() + at(first), breaks_.begin() + at(last));

  std::vector<std::u16string> replacement = pieces.lines;
  // The boundary lines keep their text before start and after end. Replacing "abcdef" from column
  // 3 to column 5 with "X" gives "ab" + "X" + "ef" = "abXef".
  replacement.front().insert(0, lines_[first], 0, startChar);
  replacement.back() += std::u16string_view(lines_[last]).substr(endChar);
  // The last new line ends where the old last line did, with its break.
  TLineBreaks replacementBreaks = pieces.breaks;
  replacementBreaks.push_back(breaks_[last]);
  breaks_.erase(breaks_.begin() + at(first), breaks_.begin() + at(last + 1));
  breaks_.insert(breaks_.begin() + at(first), replacementBreaks.begin(), replacementBreaks.end());

  const int removedLines = static_cast<int>(last - first + 1);
  const int insertedLines = static_cast<int>(replacement.size());
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
               lines_.begin() + static_cast<std::ptrdiff_t>(last + 1));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(replacement.begin()),
                std::make_move_iterator(replacement.end()));
  states_.LinesReplaced(static_cast<int>(first), removedLines, insertedLines);
  NotifyLineCountChange(start.Line, removedLines, insertedLines);
  return removed;
}

TBufferCoord THeadlessSynEdit::EndOf(TBufferCoord start, const TPieces& pieces) {
  const int breaks = static_cast<int>(pieces.lines.size()) - 1;
  // For a one-line insert the end moves right by its length: "ab" inserted at column 4 ends at
  // column 6. Otherwise the end lies just past the last inserted line.
  if (breaks == 0) return {start.Char + Length(pieces.lines.front()), start.Line};
  return {Length(pieces.lines.back()) + 1, start.Line + breaks};
}

void THeadlessSynEdit::NotifyLineCountChange(int firstLine, int removed, int inserted) {
  // The first line of the block stays; lines come or go after it.
  if (inserted > removed)
    for (TSynEditPlugin* plugin : Plugins()) plugin->LinesInserted(firstLine + removed, inserted - removed);
  else if (removed > inserted)
    for (TSynEditPlugin* plugin : Plugins()) plugin->LinesDeleted(firstLine + inserted, removed - inserted);
}

// ---- Painting -------------------------------------------------------------

TPoint THeadlessSynEdit::BufferToPixel(TBufferCoord position) const {
  // y is measured from the top row, so rows above it get a negative y.
  return {kGutterWidth + (position.Char - 1) * kCharWidth, (LineToRow(position.Line) - topRow_) * kLineHeight};
}

int THeadlessSynEdit::TextWidth(const std::u16string& text) const { return kCharWidth * Length(text); }

// Only the pixels drawn are stored; PixelAt gives nullopt for every other pixel.
void THeadlessSynEdit::SetPixel(int x, int y, uint32_t color) { pixels_[{x, y}] = color; }

std::optional<uint32_t> THeadlessSynEdit::PixelAt(int x, int y) const {
  const auto found = pixels_.find({x, y});
  if (found == pixels_.end()) return std::nullopt;
  return found->second;
}

void THeadlessSynEdit::SetVisibleRows(int rows) { visibleRows_ = std::max(rows, 1); }

void THeadlessSynEdit::Repaint() {
  // A paint draws the whole client area afresh, the rows below the text
  // included.
  pixels_.clear();
  const TRect clip{0, 0, clipWidth_, visibleRows_ * kLineHeight};
  // Plugins get every visible row from topRow_ on, including rows past the end of the document.
  NotifyAfterPaint(clip, topRow_, topRow_ + visibleRows_ - 1);
}

}  // namespace qm
