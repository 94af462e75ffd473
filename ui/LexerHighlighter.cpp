/*
 * Lexes each block with the current lexer, starting from the state the previous block left, and
 * turns each token's attribute into a character format. Colours pass through AttributeColors (the
 * attribute's own colours, made readable and cached), then ApplyToken (the optional handler), then
 * FormatFor (cached per attribute). Two counters drive invalidation: paletteGeneration_ makes the
 * readable-colour cache stale, and colorGeneration_ makes the per-block stamps that ColorsCurrent
 * checks stale.
 */
#include "ui/LexerHighlighter.h"

#include "lexers/LexerHost.h"
#include "ui/ColorRef.h"
#include "ui/ReadableColor.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>

#include <exception>

namespace qm {

namespace {

// Which colouring a block was last coloured with.
struct TColorStamp : QTextBlockUserData {
  int generation = 0;
};

}  // namespace

TLexerHighlighter::TLexerHighlighter(QTextDocument* document, const TBlockCharMap& chars)
    : QSyntaxHighlighter(static_cast<QObject*>(nullptr)), chars_(chars) {
  // Owned by the editor, not by the document it colours.
  setDocument(document);
}

void TLexerHighlighter::SetLexer(TSynCustomHighlighter* lexer) {
  if (lexer == lexer_) return;
  lexer_ = lexer;
  // Both caches are keyed by attribute pointers, which belong to the old lexer, so they are
  // dropped before every block is re-lexed.
  formats_.clear();
  readable_.clear();
  rehighlight();
}

void TLexerHighlighter::SetDefaultColors(const QColor& foreground, const QColor& background) {
  defaultForeground_ = foreground;
  defaultBackground_ = background;
  // Only the readable-colour cache goes stale here; nothing is re-highlighted, so blocks keep
  // their old colours until they are lexed again.
  ++paletteGeneration_;
}

bool TLexerHighlighter::ColorsCurrent(const QTextBlock& block) const {
  const auto* stamp = static_cast<const TColorStamp*>(block.userData());
  // Without a lexer every block counts as current; a block that was never lexed has no stamp and
  // counts as stale.
  return !lexer_ || (stamp && stamp->generation == colorGeneration_);
}

uint32_t TLexerHighlighter::StateAfter(const QTextBlock& block) {
  if (!lexer_ || !block.isValid()) return 0;
  // -1 is Qt's state for a block not yet lexed; rehighlight lexes the whole document so that the
  // state read below is real.
  if (block.userState() == -1) rehighlight();
  return DecodeState(block.userState());
}

void TLexerHighlighter::highlightBlock(const QString& text) {
  if (!lexer_) {
    // State 0 is stored (encoded as 1) so that plain-text blocks never read as unlexed.
    setCurrentBlockState(EncodeState(0));
    return;
  }
  auto* stamp = static_cast<TColorStamp*>(currentBlockUserData());
  if (!stamp) setCurrentBlockUserData(stamp = new TColorStamp);
  stamp->generation = colorGeneration_;
  const int index = currentBlock().blockNumber();
  const int previous = previousBlockState();
  // The first block, or one whose predecessor is unlexed, starts from state 0.
  const uint32_t before = index == 0 || previous == -1 ? 0 : DecodeState(previous);
  const std::u16string line = chars_.FromDisplay(text);
  BeginLine(*lexer_, line, index, before);
  while (!lexer_->AtLineEnd()) {
    const int length = static_cast<int>(lexer_->TokenText().size());
    // Tokens without an attribute, or of zero length, get no format.
    if (const TSynHighlighterAttributes* attribute = lexer_->TokenAttribute(); attribute && length > 0)
      ApplyToken(lexer_->TokenStart(), length, *attribute);
    lexer_->NextToken();
  }
  setCurrentBlockState(EncodeState(lexer_->RangeState()));
}

TLexerHighlighter::TTokenColors TLexerHighlighter::AttributeColors(const TSynHighlighterAttributes& attribute) const {
  // Measured once per attribute and palette, not once per token.
  TReadableColors& cached = readable_[&attribute];
  // The cached value is reused only while the attribute's raw colour values and the palette
  // generation are unchanged since it was measured.
  if (cached.built && cached.foreground == attribute.Foreground() && cached.background == attribute.Background() &&
      cached.generation == paletteGeneration_)
    return cached.colors;
  TTokenColors colors{QColorFromColorRef(attribute.Foreground()), QColorFromColorRef(attribute.Background())};
  // The editor's own pair is the palette's business; a colour of the
  // attribute's is made readable on what it is drawn on.
  if (colors.Foreground.isValid() || colors.Background.isValid()) {
    const QColor foreground = colors.Foreground.isValid() ? colors.Foreground : defaultForeground_;
    const QColor background = colors.Background.isValid() ? colors.Background : defaultBackground_;
    const QColor readable = ReadableOn(foreground, background);
    // Only the foreground is ever adjusted; the background stays as the attribute gives it.
    if (readable != foreground) colors.Foreground = readable;
  }
  cached = {attribute.Foreground(), attribute.Background(), paletteGeneration_, true, colors};
  return colors;
}

void TLexerHighlighter::ApplyToken(int start, int length, const TSynHighlighterAttributes& attribute) {
  const auto [ownForeground, ownBackground] = AttributeColors(attribute);
  QColor foreground = ownForeground.isValid() ? ownForeground : defaultForeground_;
  QColor background = ownBackground.isValid() ? ownBackground : defaultBackground_;
  if (specialColor_) {
    const QColor givenForeground = foreground;
    const QColor givenBackground = background;
    try {
      specialColor_(attribute.Name(), foreground, background);
    } catch (const std::exception&) {
      // An error in the window's handler leaves the colours as they were.
    }
    // A colour the handler left alone stays the editor's own when it was.
    if (!ownForeground.isValid() && foreground == givenForeground) foreground = QColor();
    // Resetting to invalid means that such a token, when it has no style either, gets no format at
    // all further down.
    if (!ownBackground.isValid() && background == givenBackground) background = QColor();
  } else {
    // Without a handler only the attribute's own colours are set; the editor's colours are left to
    // the palette.
    foreground = ownForeground;
    background = ownBackground;
  }
  // A token with nothing to set is skipped and keeps the block's default format.
  if (!foreground.isValid() && !background.isValid() && attribute.Style() == 0) return;
  setFormat(start, length, FormatFor(attribute, foreground, background));
}

const QTextCharFormat& TLexerHighlighter::FormatFor(const TSynHighlighterAttributes& attribute,
                                                    const QColor& foreground, const QColor& background) {
  // Only the last colour pair is kept per attribute, so tokens of one attribute painted in
  // alternating pairs rebuild the format at every change.
  TCachedFormat& cached = formats_[&attribute];
  if (cached.built && cached.foreground == foreground && cached.background == background &&
      cached.style == attribute.Style())
    return cached.format;
  QTextCharFormat format;
  if (foreground.isValid()) format.setForeground(foreground);
  if (background.isValid()) format.setBackground(background);
  const uint8_t style = attribute.Style();
  if (style & fsBold) format.setFontWeight(QFont::Bold);
  if (style & fsItalic) format.setFontItalic(true);
  if (style & fsUnderline) format.setFontUnderline(true);
  if (style & fsStrikeOut) format.setFontStrikeOut(true);
  cached = {foreground, background, style, true, format};
  return cached.format;
}

}  // namespace qm
