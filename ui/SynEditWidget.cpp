/*
 * A plain-text editor built on QPlainTextEdit that keeps a second copy of its text in lines_, as
 * UTF-16 lines converted through chars_ between stored and displayed characters. On top of it the
 * class offers 1-based line and column coordinates, rows (wrapped screen lines), lexer colouring,
 * a painted gutter and plugin hooks. Document edits reach lines_ through OnContentsChange, which
 * patches the changed span and tells plugins how many lines came or went. ReplaceDocument sets
 * loading_ so that this path is skipped. A break kind that differs from the main style is stored
 * as a property on the block after it and gathered back by LineBreaks for saving. painter_,
 * paintGutterWidth_ and the block tops cached by PaintedRows are valid only inside paintEvent.
 */
#include "ui/SynEditWidget.h"

#include "engine/WordFunctions.h"
#include "lexers/LexerHost.h"
#include "ui/ColorRef.h"
#include "ui/EditorGutter.h"
#include "ui/Fonts.h"
#include "ui/LexerHighlighter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <exception>

namespace qm {

namespace {

// Returned by reference for lines out of range, so it has to outlive every caller; being a
// namespace-scope object, it does.
const std::u16string kNoLine;

// Blocks farther than this from the first visible one are placed by their
// row number instead of by walking the blocks in between.
constexpr int kWalkLimit = 400;
// The angle delta of one standard wheel notch, in eighths of a degree.
constexpr int kWheelNotch = 120;
// Right of the line numbers.
constexpr int kGutterRightPad = 6;
// Gap between the mark area and the line numbers.
constexpr int kGutterNumberGap = 4;

int Length(const std::u16string& text) { return static_cast<int>(text.size()); }

// The block format property that holds the kind of the break before a block.
constexpr int kBreakBeforeProperty = QTextFormat::UserProperty + 0x51;

// Text to insert with every break (CR LF, CR, LF) as the block break.
std::u16string WithBlockBreaks(std::u16string_view text) {
  // Each piece gets a '\n' after it and the last '\n' is then removed, so pieces {"a", "b"} join
  // to "a\nb".
  std::u16string joined;
  joined.reserve(text.size());
  for (const std::u16string& piece : SplitAtLineBreaks(text)) {
    joined += piece;
    joined += u'\n';
  }
  joined.pop_back();
  return joined;
}

// 0 to 9 give 1, 10 gives 2 and 12345 gives 5; a negative value gives 1.
int DecimalDigits(int value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// Runs a handler of the window inside a paint: an error is dropped, as for
// every event handler, instead of ending the program inside Qt.
template <typename Call>
void Guarded(Call&& call) {
  try {
    call();
  } catch (const std::exception&) {
  }
}

}  // namespace

TSynEditWidget::TSynEditWidget(QWidget* parent)
    : QPlainTextEdit(parent), gutterFont_(MonospacedFont(kGutterPixelSize)) {
  setFrameShape(QFrame::NoFrame);
  setFont(MonospacedFont(kTextPixelSize));
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // The gutter takes the palette's button colour until SetGutterColor replaces it.
  gutterColor_ = palette().color(QPalette::Button);

  connect(document(), &QTextDocument::contentsChange, this, &TSynEditWidget::OnContentsChange);
  highlighter_ = std::make_unique<TLexerHighlighter>(document(), chars_);
  highlighter_->SetDefaultColors(palette().color(QPalette::Text), palette().color(QPalette::Base));

  // setFont above already sent a FontChange while gutter_ was still null, so changeEvent skipped
  // it; ApplyFontMetrics and UpdateGutterWidth are called by hand at the end instead.
  gutter_ = new TEditorGutter(*this);
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
  connect(this, &QPlainTextEdit::updateRequest, this, &TSynEditWidget::UpdateGutter);
  // Each time Qt recomputes the range, ExtendScrollRange raises it again. The setMaximum inside
  // emits rangeChanged once more, but by then the maximum is already high enough.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
          [this](int, int maximum) { ExtendScrollRange(maximum); });
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { ExtendScrollRange(verticalScrollBar()->maximum()); });
  // Sideways the range grows by half a page; extendingSideways_ stops the re-emitted rangeChanged
  // from growing it again.
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this,
          [this](int, int maximum) { ExtendSidewaysRange(maximum); });
  // The top-line tooltip follows the thumb only while the user drags it, and the lambda on the
  // next line hides it on release.
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (verticalScrollBar()->isSliderDown()) ShowScrollHint();
  });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });
  ApplyFontMetrics();
  UpdateGutterWidth();
  setEnabled(false);
}

TSynEditWidget::~TSynEditWidget() {
  // The document outlives this part of the object: no more calls from it.
  document()->disconnect(this);
  // Destroyed in the body, before any other member and while the base class still owns the
  // document it was built on.
  highlighter_.reset();
}

// ---- Lines and rows -------------------------------------------------------

const std::u16string& TSynEditWidget::LineText(int line) const {
  // Lines count from 1; zero, negative values and anything past LineCount give the shared empty
  // string.
  if (line < 1 || line > LineCount()) return kNoLine;
  return lines_[static_cast<size_t>(line - 1)];
}

// Rows are layout lines, so a wrapped line counts once for each screen line. An empty editor has 0
// rows although the document still holds one empty block.
int TSynEditWidget::RowCount() const { return lines_.empty() ? 0 : document()->lineCount(); }

int TSynEditWidget::RowToLine(int row) const {
  const int rows = RowCount();
  if (row < 1) return row;
  if (row > rows) return LineCount() + row - rows;
  // findBlockByLineNumber takes a 0-based layout line and returns the block that holds it.
  return document()->findBlockByLineNumber(row - 1).blockNumber() + 1;
}

int TSynEditWidget::LineToRow(int line) const {
  const int lines = LineCount();
  if (line < 1) return line;
  if (line > lines) return RowCount() + line - lines;
  return document()->findBlockByNumber(line - 1).firstLineNumber() + 1;
}

// The scroll bar's value is the 0-based first visible row.
int TSynEditWidget::TopRow() const { return verticalScrollBar()->value() + 1; }

void TSynEditWidget::SetTopRow(int row) {
  // Raised first so that setValue is not cut down to Qt's smaller maximum when the target is one
  // of the last rows.
  ExtendScrollRange(verticalScrollBar()->maximum());
  // A target outside 1..RowCount is clamped into it, and into 1 when the editor is empty.
  verticalScrollBar()->setValue(std::clamp(row, 1, std::max(RowCount(), 1)) - 1);
}

void TSynEditWidget::ExtendScrollRange(int maximum) {
  // The last row may be scrolled up to the top of the text area.
  const int wanted = std::max(document()->lineCount() - 1, 0);
  if (maximum < wanted) verticalScrollBar()->setMaximum(wanted);
}

void TSynEditWidget::ExtendSidewaysRange(int maximum) {
  // Without word wrap the view scrolls half a page past the end of the
  // longest line (when there is anything to scroll sideways at all).
  if (extendingSideways_ || maximum <= 0 || WordWrap()) return;
  extendingSideways_ = true;
  // For example, a maximum of 300 with an 800-pixel viewport becomes 700.
  horizontalScrollBar()->setMaximum(maximum + viewport()->width() / 2);
  extendingSideways_ = false;
}

void TSynEditWidget::ShowScrollHint() {
  const QScrollBar* bar = verticalScrollBar();
  // The tooltip's height follows value/maximum along the bar. The max(…, 1) keeps a zero range
  // from dividing by zero, and -4 places the tip just left of the bar.
  const QPoint at = bar->mapToGlobal(QPoint(-4, bar->height() * bar->value() / std::max(bar->maximum(), 1)));
  // The tooltip shows the source line of the top row, not the row number.
  QToolTip::showText(at, QString("Top Line: %1").arg(RowToLine(TopRow())), this);
}

bool TSynEditWidget::WordWrap() const { return lineWrapMode() == QPlainTextEdit::WidgetWidth; }

void TSynEditWidget::SetWordWrap(bool on) {
  setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// At least 1, so centring and paging still move when the viewport is shorter than a row.
int TSynEditWidget::VisibleRowCount() const { return std::max(viewport()->height() / LineHeight(), 1); }

// ---- Caret and positions --------------------------------------------------

TBufferCoord TSynEditWidget::Clamp(TBufferCoord position) const {
  // In an empty editor every position clamps to 1, 1.
  if (lines_.empty()) return {1, 1};
  TBufferCoord result;
  result.Line = std::clamp(position.Line, 1, LineCount());
  // A column may be one past the end of the line, so for "abc" columns 1 to 4 are valid.
  result.Char = std::clamp(position.Char, 1, Length(LineText(result.Line)) + 1);
  return result;
}

int TSynEditWidget::PositionOf(TBufferCoord position) const {
  const TBufferCoord clamped = Clamp(position);
  return document()->findBlockByNumber(clamped.Line - 1).position() + clamped.Char - 1;
}

TBufferCoord TSynEditWidget::CoordOf(int position) const {
  const QTextBlock block = document()->findBlock(position);
  // The inverse of PositionOf, with no clamping: a position returns the 1-based column and line of
  // the block that holds it.
  return {position - block.position() + 1, block.blockNumber() + 1};
}

TBufferCoord TSynEditWidget::CaretXY() const { return CoordOf(textCursor().position()); }

void TSynEditWidget::SetCaretXY(TBufferCoord position) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(PositionOf(position));
  setTextCursor(cursor);
}

void TSynEditWidget::EnsureCaretCentred() {
  const QTextCursor cursor = textCursor();
  const QTextBlock block = cursor.block();
  document()->documentLayout()->blockBoundingRect(block);  // lays the block out
  const QTextLine line = block.layout()->lineForTextPosition(cursor.positionInBlock());
  // The row of the caret's screen line. With the caret on the second screen line of a block whose
  // firstLineNumber is 39, the row is 39 + 1 + 1 = 41. An unlaid line counts as the first.
  const int row = block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0) + 1;
  // With 21 visible rows the top becomes 41 - 10 = 31, leaving 10 rows above the caret.
  SetTopRow(row - (VisibleRowCount() - 1) / 2);
}

// ---- Lexer ----------------------------------------------------------------

TSynCustomHighlighter* TSynEditWidget::Highlighter() const { return highlighter_->Lexer(); }

void TSynEditWidget::SetHighlighter(TSynCustomHighlighter* lexer) { highlighter_->SetLexer(lexer); }

uint32_t TSynEditWidget::RangeStateBefore(int line) {
  TSynCustomHighlighter* lexer = Highlighter();
  // Without a lexer the state is 0.
  if (!lexer) return 0;
  const int index = std::min(line - 1, LineCount());
  if (index <= 0) {
    lexer->ResetRangeState();
    return lexer->RangeState();
  }
  return highlighter_->StateAfter(document()->findBlockByNumber(index - 1));
}

bool TSynEditWidget::GetHighlighterAttriAtRowCol(TBufferCoord position, TSynHighlighterAttributes*& attribute) {
  // The attribute is cleared first, so every false return leaves it null.
  attribute = nullptr;
  TSynCustomHighlighter* lexer = Highlighter();
  if (!lexer || position.Line < 1 || position.Line > LineCount()) return false;
  const std::u16string& text = LineText(position.Line);
  // Unlike Clamp, the column must name an existing character; the position one past the end is
  // rejected.
  if (position.Char < 1 || position.Char > Length(text)) return false;
  const uint32_t before = RangeStateBefore(position.Line);
  // AttributeAtColumn takes a 0-based line index.
  attribute = AttributeAtColumn(*lexer, text, position.Line - 1, before, position.Char);
  return attribute != nullptr;
}

// ---- Whole document -------------------------------------------------------

void TSynEditWidget::ReplaceDocument(std::vector<std::u16string> lines, TLineBreaks breaks) {
  // chars_ is set from the incoming lines before any of them is converted with ToDisplay.
  chars_.Choose(lines);
  QString text;
  // One separator per line plus every character, which is one more than the joined text needs.
  size_t size = lines.size();
  for (const std::u16string& line : lines) size += line.size();
  text.reserve(static_cast<qsizetype>(size));
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += QLatin1Char('\n');
    text += chars_.ToDisplay(lines[i]);
  }
  // Pads or cuts the breaks to exactly one per line, filling any gap with the main style.
  breaks.resize(lines.size(), format_.lineBreak);
  // loading_ makes OnContentsChange ignore the edits from setPlainText; lines_ is assigned
  // directly below.
  loading_ = true;
  setPlainText(text);
  // Only the lines whose break is not the main style need a mark; marking
  // them is no edit to undo.
  document()->setUndoRedoEnabled(false);
  // breaks[i] is the break after line i + 1, so it is stored as the break before the next block.
  // The last break has no block after it and goes to lastBreak_.
  QTextBlock block = document()->firstBlock().next();
  for (size_t i = 0; i + 1 < breaks.size() && block.isValid(); ++i, block = block.next())
    if (breaks[i] != format_.lineBreak) SetBreakBefore(block, breaks[i]);
  document()->setUndoRedoEnabled(true);
  loading_ = false;
  // An empty editor falls back to the main style for its final break.
  lastBreak_ = breaks.empty() ? format_.lineBreak : breaks.back();
  lines_ = std::move(lines);
  // The loaded text starts with no undo history and is not marked as modified.
  document()->clearUndoRedoStacks();
  document()->setModified(false);
  SetCaretXY({1, 1});
  SetTopRow(1);
}

void TSynEditWidget::ClearAll() {
  // Reset first because ReplaceDocument pads and marks breaks against format_.lineBreak.
  format_ = TTextFormat{};
  ReplaceDocument({}, {});
}

void TSynEditWidget::LoadFromFile(const std::string& path) { LoadDocument(LoadTextFile(path)); }

void TSynEditWidget::LoadFromStream(TStream& stream) { LoadDocument(DecodeTextFile(stream.ReadRest())); }

void TSynEditWidget::LoadDocument(TTextDocument document) {
  // format_ has to be set before ReplaceDocument, which reads its lineBreak.
  format_ = document.format;
  ReplaceDocument(std::move(document.lines), std::move(document.breaks));
}

void TSynEditWidget::SaveToFile(const std::string& path) {
  // Whatever format SaveTextFile reports becomes the current one.
  format_ = SaveTextFile(path, lines_, format_, LineBreaks());
}

TLineBreaks TSynEditWidget::LineBreaks() const {
  TLineBreaks breaks;
  if (lines_.empty()) return breaks;
  breaks.reserve(lines_.size());
  for (QTextBlock block = document()->firstBlock().next(); block.isValid(); block = block.next()) {
    const QVariant kind = block.blockFormat().property(kBreakBeforeProperty);
    breaks.push_back(kind.isValid() ? static_cast<TLineBreak>(kind.toInt()) : format_.lineBreak);
  }
  breaks.push_back(lastBreak_);
  return breaks;
}

// std::nullopt clears the mark. When there is nothing to clear, the call returns without touching
// the document, so no edit step is recorded.
void TSynEditWidget::SetBreakBefore(const QTextBlock& block, std::optional<TLineBreak> kind) {
  QTextBlockFormat format = block.blockFormat();
  if (kind)
    format.setProperty(kBreakBeforeProperty, static_cast<int>(*kind));
  else if (format.hasProperty(kBreakBeforeProperty))
    format.clearProperty(kBreakBeforeProperty);
  else
    return;
  QTextCursor(block).setBlockFormat(format);
}

void TSynEditWidget::InsertAtCursor(QTextCursor& cursor, const QString& text) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  // The new blocks copy the format of the block they were split from; the
  // breaks before them are new ones.
  QTextBlock block = cursor.block();
  const int first = block.blockNumber();
  cursor.insertText(text);
  const int last = cursor.blockNumber();
  block = block.next();
  // Blocks first+1 to last are the ones the insert created; clearing their copied mark makes their
  // breaks count as the main style. Inserting "x\ny\nz" into block 4 clears blocks 5 and 6, while
  // block 4 keeps its own mark.
  for (int number = first + 1; number <= last && block.isValid(); ++number, block = block.next())
    SetBreakBefore(block, std::nullopt);
  // The removal, the insert and the cleared marks form one undo step.
  cursor.endEditBlock();
}

bool TSynEditWidget::Modified() const { return document()->isModified(); }

void TSynEditWidget::SetModified(bool modified) { document()->setModified(modified); }

void TSynEditWidget::OnContentsChange(int position, int /*removed*/, int added) {
  if (loading_) return;
  const QTextDocument* doc = document();
  const int blocks = doc->blockCount();
  if (lines_.empty()) {
    // The empty editor's one empty block does not count as a line yet.
    if (blocks == 1 && doc->firstBlock().length() <= 1) return;  // still without text
    // On the first real text, lines_ gets the one empty line the change applies to.
    lines_.emplace_back();
  }
  // Blocks first .. lastNew hold the change; the blocks after them are the
  // old lines after lastOld.
  const int lastChar = std::max(doc->characterCount() - 1, 0);
  const QTextBlock firstBlock = doc->findBlock(std::clamp(position, 0, lastChar));
  const int first = firstBlock.blockNumber();
  const int lastNew = std::max(first, doc->findBlock(std::clamp(position + added, 0, lastChar)).blockNumber());
  const int oldCount = LineCount();
  const int lastOld = oldCount - blocks + lastNew;
  // A span that does not fit inside the old lines is handled by rebuilding every line from the
  // document.
  if (first > oldCount || lastOld < first - 1 || lastOld >= oldCount) {
    RebuildLines();
    return;
  }

  std::vector<std::u16string> fresh;
  fresh.reserve(static_cast<size_t>(lastNew - first + 1));
  QTextBlock block = firstBlock;
  for (int i = first; i <= lastNew && block.isValid(); ++i, block = block.next())
    fresh.push_back(chars_.FromDisplay(block.text()));
  const int removedLines = lastOld - first + 1;
  const int insertedLines = static_cast<int>(fresh.size());
  const auto begin = lines_.begin() + first;
  // The span's text and line count are unchanged, so nothing is patched and neither the plugins
  // nor the Changed signal hear of it.
  if (removedLines == insertedLines && std::equal(fresh.begin(), fresh.end(), begin)) return;  // colours only

  lines_.erase(begin, begin + removedLines);
  lines_.insert(lines_.begin() + first, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
  // first + 1 turns the 0-based block into the 1-based line.
  NotifyLineCountChange(first + 1, removedLines, insertedLines);
  emit Changed();
}

void TSynEditWidget::RebuildLines() {
  const int oldCount = LineCount();
  lines_.clear();
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
    lines_.push_back(chars_.FromDisplay(block.text()));
  NotifyLineCountChange(1, oldCount, LineCount());
  emit Changed();
}

// For example, (3, 1, 2) gives LinesInserted(4, 1) and (3, 2, 1) gives LinesDeleted(4, 1); equal
// counts call nothing.
void TSynEditWidget::NotifyLineCountChange(int firstLine, int removed, int inserted) {
  // The first line of the block stays; lines come or go after it.
  if (inserted > removed)
    for (TSynEditPlugin* plugin : Plugins()) plugin->LinesInserted(firstLine + removed, inserted - removed);
  else if (removed > inserted)
    for (TSynEditPlugin* plugin : Plugins()) plugin->LinesDeleted(firstLine + inserted, removed - inserted);
}

// ---- Editing --------------------------------------------------------------

void TSynEditWidget::ReplaceRange(TBufferCoord start, TBufferCoord end, const std::u16string& text) {
  if (lines_.empty()) lines_.emplace_back();  // the document's one empty block becomes a line
  int from = PositionOf(start);
  int to = PositionOf(end);
  // The two ends may come in either order.
  if (to < from) std::swap(from, to);
  if (from == to && text.empty()) return;
  QTextCursor cursor(document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  // The text's breaks become block breaks before conversion to display characters, and the new
  // blocks carry no break mark.
  InsertAtCursor(cursor, chars_.ToDisplay(WithBlockBreaks(text)));
  // The caret ends after the inserted text.
  setTextCursor(cursor);
}

bool TSynEditWidget::CanUndo() const { return document()->isUndoAvailable(); }

bool TSynEditWidget::CanRedo() const { return document()->isRedoAvailable(); }

void TSynEditWidget::Undo() {
  if (!CanUndo()) return;
  undo();
  // Any undo or redo leaves the document marked modified, even one that returns to the saved text.
  SetModified(true);
}

void TSynEditWidget::Redo() {
  if (!CanRedo()) return;
  redo();
  SetModified(true);
}

void TSynEditWidget::InsertLineBreak() {
  QTextCursor cursor = textCursor();
  // Together with the edit block inside InsertAtCursor, the break and the copied indent undo as
  // one step.
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  const QString text = cursor.block().text();
  const int column = cursor.positionInBlock();
  // Only the blanks left of the caret are copied: in "    foo" with the caret at column 2, the new
  // line gets two blanks.
  int indent = 0;
  while (indent < column && (text[indent] == u' ' || text[indent] == u'\t')) ++indent;
  InsertAtCursor(cursor, QLatin1Char('\n') + text.left(indent));
  cursor.endEditBlock();
  setTextCursor(cursor);
}

void TSynEditWidget::InsertTabBlanks() {
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  int column = 0;  // on screen, tabs expanded
  // A tab moves the column to the next multiple of kTabWidth. The insert then adds kTabWidth -
  // column % kTabWidth blanks, a full width when the caret is already on a stop. With a width of 4
  // and column 6, that is 2 blanks.
  for (QChar ch : cursor.block().text().left(cursor.positionInBlock()))
    column = ch == u'\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1;
  cursor.insertText(QString(kTabWidth - column % kTabWidth, u' '));
  cursor.endEditBlock();
  setTextCursor(cursor);
}

// ---- Selection and clipboard ----------------------------------------------

bool TSynEditWidget::SelAvail() const { return textCursor().hasSelection(); }

// The length counts document characters, whichever way the selection was made.
int TSynEditWidget::SelectionLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

// Begin and end follow document order, not which end holds the anchor.
TBufferCoord TSynEditWidget::BlockBegin() const { return CoordOf(textCursor().selectionStart()); }

TBufferCoord TSynEditWidget::BlockEnd() const { return CoordOf(textCursor().selectionEnd()); }

void TSynEditWidget::SetSelection(TBufferCoord start, TBufferCoord end) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(PositionOf(start));
  cursor.setPosition(PositionOf(end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

// Built from lines_, so it returns stored characters, and lines are joined with '\n' whatever
// their recorded breaks.
std::u16string TSynEditWidget::SelectedText() const {
  if (!SelAvail()) return {};
  const TBufferCoord from = BlockBegin();
  const TBufferCoord to = BlockEnd();
  const auto piece = [&](int line, int startChar, int endChar) {
    const std::u16string& text = LineText(line);
    // Both ends are capped at the line's length, so a column past the end yields what is there.
    const auto first = static_cast<size_t>(std::min(startChar - 1, Length(text)));
    const auto last = static_cast<size_t>(std::min(endChar - 1, Length(text)));
    return text.substr(first, last - first);
  };
  if (from.Line == to.Line) return piece(from.Line, from.Char, to.Char);
  std::u16string text = piece(from.Line, from.Char, Length(LineText(from.Line)) + 1);
  for (int line = from.Line + 1; line < to.Line; ++line) text += u'\n' + LineText(line);
  return text + u'\n' + piece(to.Line, 1, to.Char);
}

void TSynEditWidget::Cut() { cut(); }

void TSynEditWidget::Copy() { copy(); }

void TSynEditWidget::Paste() { paste(); }

bool TSynEditWidget::CanPaste() const { return canPaste(); }

void TSynEditWidget::DeleteSelection() {
  QTextCursor cursor = textCursor();
  if (!cursor.hasSelection()) return;
  cursor.removeSelectedText();
  setTextCursor(cursor);
}

void TSynEditWidget::SelectAll() { selectAll(); }

QMimeData* TSynEditWidget::createMimeDataFromSelection() const {
  QMimeData* data = QPlainTextEdit::createMimeDataFromSelection();
  if (data && data->hasText()) {
    // The clipboard receives stored characters rather than display ones.
    const std::u16string text = chars_.FromDisplay(data->text());
    data->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  }
  return data;
}

void TSynEditWidget::insertFromMimeData(const QMimeData* source) {
  // Pasting is ignored in read-only mode or when the data has no text.
  if (!source || !source->hasText() || isReadOnly()) return;
  QTextCursor cursor = textCursor();
  // Pasted breaks become block breaks carrying the main style.
  InsertAtCursor(cursor, chars_.ToDisplay(WithBlockBreaks(ViewOf(source->text()))));
  setTextCursor(cursor);
  ensureCursorVisible();
}

// ---- Keyboard, mouse, wheel -----------------------------------------------

void TSynEditWidget::keyPressEvent(QKeyEvent* event) {
  // Undo and redo go through Undo and Redo, so they also mark the document as modified.
  if (event->matches(QKeySequence::Undo)) return Undo();
  if (event->matches(QKeySequence::Redo)) return Redo();
  // Keypad and Shift are ignored here so that Shift+Enter and Shift+End also match. Tab and
  // Backspace test Shift again, which sends their Shift forms on to Qt.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (!isReadOnly() && modifiers == Qt::NoModifier) {
    // Shift+Enter too: Qt would insert a line separator inside the line.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return InsertLineBreak();
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier)) return InsertSmartTab();
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ShiftModifier) && SmartTabDelete()) return;
    // With Shift held, End extends the selection.
    if (event->key() == Qt::Key_End) return EnhancedEnd(event->modifiers() & Qt::ShiftModifier);
  }
  QPlainTextEdit::keyPressEvent(event);
}

namespace {

// Columns on screen, tabs expanded.
int ScreenColumn(const QString& text, int position, int tabWidth) {
  // With a width of 4, "a\tb" up to position 3 gives 1 after "a", 4 after the tab and 5 after "b".
  int column = 0;
  for (QChar ch : text.left(position)) column = ch == u'\t' ? (column / tabWidth + 1) * tabWidth : column + 1;
  return column;
}

int LeadingBlanks(const QString& text, int tabWidth) {
  int i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  // The width of the leading blanks, counted in screen columns.
  return ScreenColumn(text, i, tabWidth);
}

// True for empty text or text made only of whitespace.
bool IsBlankText(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

// The column where the next word starts in the nearest non-blank line above,
// right of column; -1 when there is none.
int TSynEditWidget::SmartTabColumn(const QTextBlock& block, int column) const {
  // Only the nearest non-blank line above is used. If it has no word start right of column, the
  // search stops there.
  for (QTextBlock above = block.previous(); above.isValid(); above = above.previous()) {
    const QString text = above.text();
    if (IsBlankText(text)) continue;
    // The loop starts at 1, so a word at column 0 never counts as a target.
    for (int i = 1; i < text.size(); ++i) {
      const bool wordStart = text[i] != u' ' && text[i] != u'\t' && (text[i - 1] == u' ' || text[i - 1] == u'\t');
      if (!wordStart) continue;
      const int at = ScreenColumn(text, i, kTabWidth);
      if (at > column) return at;
    }
    return -1;
  }
  return -1;
}

// For example, with "int  value" above and the caret at column 2, the target is 5 and 3 blanks are
// inserted.
void TSynEditWidget::InsertSmartTab() {
  QTextCursor cursor = textCursor();
  // With a selection, the plain tab-stop blanks replace it.
  if (cursor.hasSelection()) return InsertTabBlanks();
  const int column = ScreenColumn(cursor.block().text(), cursor.positionInBlock(), kTabWidth);
  const int target = SmartTabColumn(cursor.block(), column);
  if (target < 0) return InsertTabBlanks();
  cursor.insertText(QString(target - column, u' '));
  setTextCursor(cursor);
}

// Backspace in the leading blanks of a line goes back to the indentation of
// the nearest line above that is indented less; false when it does not apply.
bool TSynEditWidget::SmartTabDelete() {
  QTextCursor cursor = textCursor();
  const QString text = cursor.block().text();
  const int position = cursor.positionInBlock();
  // Applies only when nothing is selected and everything left of the caret is blank.
  if (cursor.hasSelection() || position == 0 || !IsBlankText(text.left(position))) return false;
  const int column = ScreenColumn(text, position, kTabWidth);
  // If no line above is indented less, the target is column 0.
  int target = 0;
  for (QTextBlock above = cursor.block().previous(); above.isValid(); above = above.previous()) {
    if (IsBlankText(above.text())) continue;
    const int indent = LeadingBlanks(above.text(), kTabWidth);
    if (indent < column) {
      target = indent;
      break;
    }
  }
  // Steps back over characters that begin at or right of the target. With 8 blanks, the caret at 8
  // and a line above indented 4, start stops at 4, leaving 4 blanks.
  int start = position;
  while (start > 0 && ScreenColumn(text, start - 1, kTabWidth) >= target) --start;
  // If nothing can be removed, Qt's ordinary backspace runs.
  if (start == position) return false;
  cursor.setPosition(cursor.block().position() + start, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  setTextCursor(cursor);
  return true;
}

// End goes to the end of the line's text, before trailing blanks; pressed
// there, to the very end of the line.
void TSynEditWidget::EnhancedEnd(bool select) {
  QTextCursor cursor = textCursor();
  const QString text = cursor.block().text();
  int textEnd = static_cast<int>(text.size());
  while (textEnd > 0 && (text[textEnd - 1] == u' ' || text[textEnd - 1] == u'\t')) --textEnd;
  // On "abc  ", the first End goes to 3 and the second goes to 5.
  const int target = cursor.positionInBlock() == textEnd ? static_cast<int>(text.size()) : textEnd;
  cursor.setPosition(cursor.block().position() + target, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
}

void TSynEditWidget::mousePressEvent(QMouseEvent* event) {
  // Only a right press is handled here; it is not passed on to QPlainTextEdit.
  if (event->button() != Qt::RightButton) return QPlainTextEdit::mousePressEvent(event);
  // The context menu acts on the word under the caret: put it where the
  // user clicked, unless the click is inside the selection it may act on.
  const QTextCursor clicked = cursorForPosition(event->position().toPoint());
  const QTextCursor current = textCursor();
  const int position = clicked.position();
  // selectionEnd is exclusive, so a click just past the selection moves the caret.
  if (!current.hasSelection() || position < current.selectionStart() || position >= current.selectionEnd())
    setTextCursor(clicked);
  event->accept();
}

void TSynEditWidget::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // A purely sideways scroll goes to Qt; every other scroll is handled in rows.
  if (delta.y() == 0 && delta.x() != 0) return QPlainTextEdit::wheelEvent(event);  // sideways
  event->accept();
  WheelScroll(delta.y());
}

void TSynEditWidget::WheelScroll(int delta) {
  // A positive delta, with the wheel turned away, scrolls up by kWheelRows. Any full notch or more
  // makes exactly one step.
  if (delta == 0) return;
  if (std::abs(delta) < kWheelNotch) {
    // A fine-grained wheel (touch pad): a notch's worth makes one step.
    if ((wheelRest_ < 0) != (delta < 0)) wheelRest_ = 0;
    wheelRest_ += delta;
    if (std::abs(wheelRest_) < kWheelNotch) return;
  }
  wheelRest_ = 0;
  ScrollToLine(*this, TopRow() + (delta < 0 ? kWheelRows : -kWheelRows));
}

// ---- Look -----------------------------------------------------------------

void TSynEditWidget::SetSpecialAttriColorHandler(TSpecialAttriColorHandler handler) {
  highlighter_->SetSpecialColorHandler(std::move(handler));
  // The new handler's colours show at once.
  RefreshSyntaxColors();
}

void TSynEditWidget::RefreshSyntaxColors() {
  // Only the visible blocks are recoloured now; the rest wait until paintEvent finds them in view.
  highlighter_->MarkColorsStale();
  RecolorVisibleBlocks();
  viewport()->update();
}

// The walk runs from the first visible block while its top is within the viewport's height, and
// only blocks whose colours are stale are redone.
void TSynEditWidget::RecolorVisibleBlocks() {
  if (!Highlighter()) return;
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int bottom = viewport()->height();
  for (; block.isValid() && top <= bottom; block = block.next()) {
    if (!highlighter_->ColorsCurrent(block)) highlighter_->Recolor(block);
    top += blockBoundingRect(block).height();
  }
}

void TSynEditWidget::SetGutterPaintHandler(TGutterPaintHandler handler) {
  gutterPaint_ = std::move(handler);
  gutter_->update();
}

void TSynEditWidget::SetGutterColor(const QColor& color) {
  gutterColor_ = color;
  gutter_->update();
}

void TSynEditWidget::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  // This is null only during construction, where setFont triggers a FontChange.
  if (!gutter_) return;  // still being built
  if (event->type() == QEvent::FontChange) {
    ApplyFontMetrics();
    UpdateGutterWidth();
  } else if (event->type() == QEvent::PaletteChange) {
    // A palette change renews the default colours and marks every syntax colour stale.
    highlighter_->SetDefaultColors(palette().color(QPalette::Text), palette().color(QPalette::Base));
    RefreshSyntaxColors();
  }
}

void TSynEditWidget::ApplyFontMetrics() {
  const QFontMetricsF metrics(font());
  spaceWidth_ = metrics.horizontalAdvance(QLatin1Char(' '));
  // The tab stop is kTabWidth spaces wide.
  setTabStopDistance(kTabWidth * spaceWidth_);
  // A row is as high as the text layout makes a line of this font.
  QTextLayout probe(QStringLiteral("x"), font());
  probe.beginLayout();
  QTextLine line = probe.createLine();
  // The wide line keeps "x" on one laid-out line, so its height is that of a single row.
  line.setLineWidth(1e6);
  const qreal height = line.height();
  probe.endLayout();
  // At least 1, so VisibleRowCount never divides by zero.
  lineHeight_ = std::max(qRound(height), 1);
}

int TSynEditWidget::TextWidth(const std::u16string& text) const {
  return qRound(
      QFontMetricsF(font()).horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))));
}

// ---- Gutter ---------------------------------------------------------------

int TSynEditWidget::GutterWidth() const {
  // At least three digits, so the gutter does not change width below 1000 lines. It counts blocks
  // (lines), not rows: 12345 lines give 5 digits.
  const int digits = std::max(3, DecimalDigits(document()->blockCount()));
  const int numbers = qCeil(QFontMetricsF(gutterFont_).horizontalAdvance(QLatin1Char('9')) * digits);
  return kGutterMarkLeft + kGutterMarkWidth + kGutterNumberGap + numbers + kGutterRightPad;
}

void TSynEditWidget::UpdateGutterWidth() {
  const int width = GutterWidth();
  // The margins are set only when the width changes, because setting them lays the viewport out
  // again.
  if (viewportMargins().left() != width) setViewportMargins(width, 0, 0, 0);
  const QRect area = contentsRect();
  // The gutter fills the left margin strip of the contents area.
  gutter_->setGeometry(area.left(), area.top(), width, area.height());
}

void TSynEditWidget::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  UpdateGutterWidth();
}

void TSynEditWidget::UpdateGutter(const QRect& rect, int dy) {
  // A scroll moves the gutter by the same dy; any other update repaints the same horizontal band
  // of it.
  if (dy != 0)
    gutter_->scroll(0, dy);
  else
    gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void TSynEditWidget::PaintGutter(QPaintEvent& event) {
  QPainter painter(gutter_);
  const QRect area = event.rect();
  painter.fillRect(area, gutterColor_);
  // An empty editor shows just the background.
  if (lines_.empty()) return;
  painter.setFont(gutterFont_);
  const int width = gutter_->width();
  const int rowHeight = LineHeight();
  QTextBlock block = firstVisibleBlock();
  qreal top = BlockTop(block);
  while (block.isValid() && top <= area.bottom()) {
    const qreal height = blockBoundingRect(block).height();
    // Blocks wholly above the exposed area are skipped.
    if (top + height >= area.top()) {
      const int line = block.blockNumber() + 1;
      // The handler's rect spans every wrapped row of the block, while the number sits in its
      // first row.
      const QRect rect(0, qRound(top), width, qRound(height));
      painter.setPen(palette().color(QPalette::WindowText));
      painter.drawText(QRect(0, rect.top(), width - kGutterRightPad, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(line));
      // Exceptions from the handler are dropped so that painting goes on.
      if (gutterPaint_) Guarded([&] { gutterPaint_(line, painter, rect); });
    }
    top += height;
    block = block.next();
  }
}

// ---- Painting -------------------------------------------------------------

qreal TSynEditWidget::BlockTop(const QTextBlock& block) const {
  // During a paint, the tops cached by PaintedRows are used. Otherwise the code walks from the
  // first visible block.
  const int number = block.blockNumber();
  if (painter_ && number >= paintFirstBlock_ && number - paintFirstBlock_ < static_cast<int>(paintTops_.size()))
    return paintTops_[static_cast<size_t>(number - paintFirstBlock_)];
  QTextBlock walker = firstVisibleBlock();
  qreal top = blockBoundingGeometry(walker).translated(contentOffset()).top();
  const int distance = number - walker.blockNumber();
  // Beyond kWalkLimit blocks, the top is estimated by row difference times LineHeight. From block
  // 100 to block 1000 that is (LineToRow(1001) - LineToRow(101)) rows, exact only when every row
  // is LineHeight high.
  if (std::abs(distance) > kWalkLimit)
    return top + (LineToRow(number + 1) - LineToRow(walker.blockNumber() + 1)) * LineHeight();
  // Walking down adds the heights of the blocks passed; walking up subtracts them.
  for (; distance > 0 && walker.blockNumber() < number; walker = walker.next())
    top += blockBoundingRect(walker).height();
  for (; distance < 0 && walker.blockNumber() > number;) {
    walker = walker.previous();
    top -= blockBoundingRect(walker).height();
  }
  return top;
}

// x includes the gutter width and y is relative to the viewport's top. During a paint the cached
// gutter width is used.
TPoint TSynEditWidget::BufferToPixel(TBufferCoord position) const {
  const int gutter = painter_ ? paintGutterWidth_ : GutterWidth();
  const QTextBlock block = document()->findBlockByNumber(position.Line - 1);
  if (lines_.empty() || position.Line < 1 || !block.isValid()) {
    // Off the text: where the row would be, at the column's width in blanks.
    const qreal x = document()->documentMargin() + (position.Char - 1) * spaceWidth_;
    const int row = LineToRow(position.Line);
    return {gutter + qRound(x + contentOffset().x()), (row - TopRow()) * LineHeight()};
  }
  const qreal top = BlockTop(block);
  document()->documentLayout()->blockBoundingRect(block);  // lays the block out
  const QTextLayout* layout = block.layout();
  const int length = block.length() - 1;
  const int index = std::clamp(position.Char - 1, 0, length);
  const QTextLine line = layout->lineForTextPosition(index);
  // An unlaid line gives the left edge of the text area at the block's top.
  if (!line.isValid()) return {gutter, qRound(top)};
  qreal x = line.cursorToX(index);
  // Columns past the line's end add blank widths: column 10 on a 6-character line is the end plus
  // 3 blanks.
  if (position.Char - 1 > length) x += (position.Char - 1 - length) * spaceWidth_;
  return {gutter + qRound(x + contentOffset().x()), qRound(top + line.y())};
}

// Records the top of each visible block in paintTops_ for BlockTop, and finds the 1-based first
// and last rows whose layout lines meet the area. It is false when the editor is empty or no row
// meets the area.
bool TSynEditWidget::PaintedRows(const QRect& area, int& firstRow, int& lastRow) {
  firstRow = lastRow = 0;
  if (lines_.empty()) return false;
  QTextBlock block = firstVisibleBlock();
  paintFirstBlock_ = block.blockNumber();
  paintTops_.clear();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int bottom = viewport()->height();
  for (; block.isValid() && top <= bottom; block = block.next()) {
    paintTops_.push_back(top);
    const QTextLayout* layout = block.layout();
    const int rowBase = block.firstLineNumber() + 1;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const qreal y = top + line.y();
      // Lines that end above the area or start below it are skipped.
      if (y + line.height() <= area.top() || y > area.bottom()) continue;
      if (firstRow == 0) firstRow = rowBase + i;
      lastRow = rowBase + i;
    }
    top += blockBoundingRect(block).height();
  }
  return firstRow > 0;
}

void TSynEditWidget::paintEvent(QPaintEvent* event) {
  // Recolouring before the base paint makes the base draw the current formats.
  RecolorVisibleBlocks();  // blocks scrolled into view since the colours changed
  QPlainTextEdit::paintEvent(event);
  // With no plugins there is no after-paint work.
  if (Plugins().empty()) return;
  QPainter painter(viewport());
  // painter_ tells BlockTop, BufferToPixel and SetPixel that a paint is under way.
  painter_ = &painter;
  paintGutterWidth_ = GutterWidth();
  const QRect area = event->rect();
  int firstRow = 0;
  int lastRow = 0;
  if (PaintedRows(area, firstRow, lastRow)) {
    // Plugins work in coordinates that include the gutter, so the area's x edges are shifted right
    // by the gutter width; SetPixel shifts them back.
    const TRect clip{area.left() + paintGutterWidth_, area.top(), area.left() + area.width() + paintGutterWidth_,
                     area.top() + area.height()};
    Guarded([&] { NotifyAfterPaint(clip, firstRow, lastRow); });
    // The pixels are drawn after every plugin has run, one batch per colour.
    FlushPixels();
  }
  // Cleared so that later calls outside a paint neither use the finished painter nor read stale
  // tops.
  painter_ = nullptr;
  paintTops_.clear();
}

void TSynEditWidget::SetPixel(int x, int y, uint32_t color) {
  // Ignored outside a paint and for values that IsColorRef rejects.
  if (!painter_ || !IsColorRef(color)) return;
  // Points are grouped by colour, so each colour is drawn with one brush and one drawRects call.
  auto batch = std::find_if(pixels_.begin(), pixels_.end(), [&](const TPixelBatch& b) { return b.color == color; });
  if (batch == pixels_.end()) batch = pixels_.insert(pixels_.end(), TPixelBatch{color, {}});
  batch->points.emplace_back(x - paintGutterWidth_, y);
}

void TSynEditWidget::FlushPixels() {
  // A pixel is a square of one unit, so the plugins' drawing (the misprints'
  // wave) grows with the screen's pixel ratio instead of thinning out.
  painter_->setPen(Qt::NoPen);
  // The square buffer is reused across batches.
  std::vector<QRect> squares;
  for (const TPixelBatch& batch : pixels_) {
    squares.clear();
    for (const QPoint& point : batch.points) squares.emplace_back(point, QSize(1, 1));
    painter_->setBrush(QColorFromColorRef(batch.color));
    painter_->drawRects(squares.data(), static_cast<int>(squares.size()));
  }
  // Emptied so that the next paint starts with no pixels.
  pixels_.clear();
}

void TSynEditWidget::Repaint() {
  // Marked first, the gutter is painted in the same pass as the text.
  gutter_->update();
  viewport()->repaint();
}

}  // namespace qm
