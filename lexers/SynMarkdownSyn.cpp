// Markdown lexer (CommonMark with the GitHub additions: tables, task boxes,
// "~~" strike-through).
//
// Every line starts with a look at its block: the state tells whether it
// lies in front matter, an HTML comment or a fenced block; otherwise its
// indentation and first characters make it blank, indented code, a quote, a
// heading, a thematic break, a setext underline, a table's delimiter row, a
// list item, a reference definition, a fence or a paragraph line. The
// leading tokens are queued and the rest of the line is lexed as inline
// markup.
//
// Special cases:
// - The line state is a number handed out by a table of full states (see
//   MarkdownFences.h), as a fenced block's state holds its body lexer's own
//   32-bit state besides the fence's character, length, indentation and
//   language.
// - A fenced block's body is lexed by the lexer of the language its info
//   string names ("```py", "~~~ {.rust}"), reported with that lexer's
//   attributes and its kinds plus kBodyKindBase. AttributeCount/AttributeAt
//   list the Markdown attributes only: the body lexers are lexers of the set
//   and list their own, and a second "Comment" would make AttributeByName
//   ambiguous. Without a known language the body is "Code".
// - A fence closes with a run of its character at least as long, indented
//   at most three columns past the opening fence (a fence in a list item is
//   indented like the item's text), with nothing after it.
// - Front matter: "---" (YAML, closed by "---" or "...") or "+++" (TOML) as
//   the document's first line, up to the closing line (or the document's
//   end when there is none), all "FrontMatter".
// - Indented code: four columns of indentation after anything but a line of
//   paragraph text (it cannot interrupt a paragraph), outside a list. Once a list item has been seen, indented
//   lines belong to it (and may be nested items or fences) until a line at
//   the left margin starts anything but a list item or a paragraph's lazy
//   continuation; indented code inside list items is not recognised.
// - HTML blocks are not told apart from paragraphs (their tags are "Tag",
//   the text between them "Text"), except <pre>, <script> and <style> opened
//   at a line's start and closed on a later line: the lines up to the
//   closing tag are "Code", or lexed by the JavaScript or style-sheet lexer.
// - A fence may open inside a block quote; its lines then start with the
//   quote's markers, and a line without them ends the quote and the fence.
//   Indented code inside a quote is lexed as prose.
// - A backtick run opens a code span only when a run of the same length
//   follows on the line; otherwise it is literal text. An HTML comment runs
//   over lines; HTML tags, autolinks and link destinations stay on one line.
// - "_" between letters or digits is part of the word (snake_case); "*",
//   "_" and "~~" with blanks on both sides are text.
// - Link titles are "Text"; destinations, reference labels and reference
//   definitions are not checked. Bare URLs stay "Text" (the checker skips
//   URLs itself). Destinations and titles longer than 512 characters are not
//   taken as such, so a long line of brackets lexes in linear time.
#include "lexers/SynMarkdownSyn.h"

#include "lexers/LineScan.h"

#include <algorithm>
#include <array>

namespace qm {

using namespace scan;
using markdown::TLineState;

namespace {

// The characters that may start inline markup, and the line breaks.
constexpr std::array<bool, 128> kInlineStart = [] {
  std::array<bool, 128> table{};
  for (char ch : std::string_view("\\`*_~[]!<&|\r\n")) table[static_cast<unsigned char>(ch)] = true;
  return table;
}();

constexpr int kLongestLinkPart = 512;

// HTML elements whose content is not Markdown, and the language it is in.
struct TRawTag {
  std::u16string_view name;  // lower case
  markdown::TBlock block;
  std::string_view language;
};
constexpr TRawTag kRawTags[] = {
    {u"pre", markdown::bkRawPre, ""},
    {u"script", markdown::bkRawScript, "JavaScript"},
    {u"style", markdown::bkRawStyle, "CascadingStyleSheet"},
};

const TRawTag& RawTag(markdown::TBlock block) {
  return block == markdown::bkRawScript ? kRawTags[1] : block == markdown::bkRawStyle ? kRawTags[2] : kRawTags[0];
}

// The lower-case name at from, in any letter case.
bool NameAt(std::u16string_view s, int from, std::u16string_view name) {
  for (size_t i = 0; i < name.size(); ++i)
    if ((At(s, from + static_cast<int>(i)) | 0x20) != name[i]) return false;
  return true;
}

// The index of "</name" (any letter case) at or after from and before end;
// -1 when there is none.
int FindClosingTag(std::u16string_view s, int from, int end, std::u16string_view name) {
  for (size_t at = s.find(u"</", static_cast<size_t>(from));
       at != std::u16string_view::npos && static_cast<int>(at) < end; at = s.find(u"</", at + 2))
    if (NameAt(s, static_cast<int>(at) + 2, name)) return static_cast<int>(at);
  return -1;
}

bool IsPlain(char16_t ch) { return ch >= 128 || !kInlineStart[ch]; }
bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }
bool IsAsciiPunctuation(char16_t ch) { return ch > 32 && ch < 127 && !IsLetter(ch) && !IsDigit(ch); }
// A character of a word, for the "_" inside snake_case.
bool IsWordChar(char16_t ch) { return ch >= 128 || IsLetter(ch) || IsDigit(ch); }

int BlankEnd(std::u16string_view s, int from) { return RunEnd(s, from, IsBlank); }
int CharRunEnd(std::u16string_view s, int from, char16_t ch) {
  return RunEnd(s, from, [ch](char16_t c) { return c == ch; });
}
// Nothing but blanks and a line break from from on.
bool RestIsBlank(std::u16string_view s, int from) { return SpaceEnd(s, from) >= static_cast<int>(s.size()); }

// The column at index end, tabs stopping at multiples of four.
int Column(std::u16string_view s, int end) {
  int column = 0;
  for (int i = 0; i < end; ++i) column = s[static_cast<size_t>(i)] == u'\t' ? (column / 4 + 1) * 4 : column + 1;
  return column;
}

// count characters ch from from, then nothing but blanks.
bool IsFenceOnlyLine(std::u16string_view s, int from, char16_t ch, int count) {
  return CharRunEnd(s, from, ch) == from + count && RestIsBlank(s, from + count);
}

// Three or more of the character at from, blanks between them allowed.
bool IsThematicBreak(std::u16string_view s, int from) {
  const char16_t mark = At(s, from);
  int count = 0;
  for (int i = from;; ++i) {
    const char16_t ch = At(s, i);
    if (IsLineEnd(ch)) return count >= 3;
    if (ch == mark) {
      ++count;
    } else if (!IsBlank(ch)) {
      return false;
    }
  }
}

// "|---|:--:|", "--- | ---": pipes, colons, hyphens and blanks only, with at
// least one pipe and one hyphen.
bool IsTableDelimiterRow(std::u16string_view s, int from) {
  bool pipe = false, hyphen = false;
  for (int i = from;; ++i) {
    const char16_t ch = At(s, i);
    if (IsLineEnd(ch)) return pipe && hyphen;
    if (ch == u'|') {
      pipe = true;
    } else if (ch == u'-') {
      hyphen = true;
    } else if (ch != u':' && !IsBlank(ch)) {
      return false;
    }
  }
}

}  // namespace

TSynMarkdownSyn::TSynMarkdownSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, -1, -1, -1, tkSpace, -1, tkSymbol});
  AddKindAttribute(tkText, "Text");
  SetRoleKind(SYN_ATTR_IDENTIFIER, tkText);
  AddKindAttribute(tkAutolink, "Autolink", fsUnderline, 0x00800000);
  AddKindAttribute(tkCode, "Code", 0, 0x00008000);
  AddKindAttribute(tkCodeSpan, "CodeSpan", 0, 0x00008000);
  AddKindAttribute(tkEmphasis, "EmphasisMarker", fsBold, 0x00808080);
  AddKindAttribute(tkEntity, "Entity", 0, 0x00800080);
  AddKindAttribute(tkEscape, "Escape", 0, 0x00800080);
  AddKindAttribute(tkFence, "Fence", fsBold, 0x00008000);
  AddKindAttribute(tkFrontMatter, "FrontMatter", 0, 0x00808000);
  AddKindAttribute(tkHeading, "HeadingMarker", fsBold, 0x00800000);
  AddKindAttribute(tkLink, "LinkDestination", fsUnderline, 0x00800000);
  AddKindAttribute(tkListMarker, "ListMarker", fsBold, 0x00800000);
  AddKindAttribute(tkQuote, "QuoteMarker", fsBold, 0x00808080);
  AddKindAttribute(tkReference, "Reference", 0, 0x00800000);
  AddKindAttribute(tkTable, "TableMarker", 0, 0x00808080);
  AddKindAttribute(tkTag, "Tag", 0, 0x00000080);
  AddKindAttribute(tkThematicBreak, "ThematicBreak", fsBold, 0x00808080);
  SaveAttributeDefaults();

  markdown::AddInfoWords(infoWords_);
  bodyLexers_.assign(markdown::FenceLanguages().size() + 1, nullptr);
  SetDefaultFilter("Markdown Files (*.md;*.markdown;*.mkd;*.mkdn)|*.md;*.markdown;*.mkd;*.mkdn");
}

void TSynMarkdownSyn::SetLexerFinder(const TLexerFinder& finder) {
  const auto languages = markdown::FenceLanguages();
  for (size_t i = 0; i < languages.size(); ++i) {
    TSynCustomHighlighter* lexer = finder ? finder(languages[i]) : nullptr;
    bodyLexers_[i + 1] = lexer == this ? nullptr : lexer;
  }
}

// ---------------------------------------------------------------- states

void TSynMarkdownSyn::ResetRangeState() {
  cur_ = TLineState{};
  range_ = 0;
}

void TSynMarkdownSyn::SetRangeState(uint32_t state) {
  cur_ = states_.At(state);
  // A language whose lexer is gone is plain code from here on.
  if (cur_.language >= bodyLexers_.size() || !bodyLexers_[cur_.language]) cur_.language = 0;
  range_ = state;
}

uint32_t TSynMarkdownSyn::RangeState() const { return states_.Intern(cur_); }

// ---------------------------------------------------------------- lines

void TSynMarkdownSyn::StartLine(std::u16string_view line, int lineIndex) {
  lineBegun_ = false;
  queueHead_ = queueSize_ = 0;
  body_ = nullptr;
  inBody_ = false;
  headingClose_ = -1;
  lastGreater_ = -2;
  tickRunsFound_ = false;
  tickRun_ = 0;
  destinationStopFrom_ = destinationStop_ = -1;
  TSynCustomHighlighter::StartLine(line, lineIndex);
}

void TSynMarkdownSyn::NextToken() {
  if (!lineBegun_) {
    lineBegun_ = true;
    lineEnd_ = LineEnd(ScanText(), 0);
    BeginLine();
  }
  inBody_ = false;
  if (body_) return BodyToken();
  if (!StartToken()) return;
  if (queueHead_ < queueSize_) {
    const TQueued& next = queue_[queueHead_++];
    if (queueHead_ == queueSize_) queueHead_ = queueSize_ = 0;
    return TokenTo(next.kind, next.end);
  }
  if (BreakToken(tkSpace)) return;
  if (run_ == headingClose_) return TokenTo(tkHeading, lineEnd_);
  Inline(Cur());
}

TSynHighlighterAttributes* TSynMarkdownSyn::TokenAttribute() const {
  return inBody_ ? body_->TokenAttribute() : TSynTokenLexer::TokenAttribute();
}

int TSynMarkdownSyn::TokenKind() const { return inBody_ ? kBodyKindBase + body_->TokenKind() : kind_; }

// Tokens queued at the line's start (or after a link's "]") are taken
// before anything else; one that would not move the scan position is
// dropped.
void TSynMarkdownSyn::Queue(int kind, int end) {
  const int from = queueSize_ > 0 ? queue_[queueSize_ - 1].end : run_;
  if (end <= from || queueSize_ == static_cast<int>(std::size(queue_))) return;
  queue_[queueSize_++] = {kind, end};
}

void TSynMarkdownSyn::BeginLine() {
  const TLineState prev = cur_;
  cur_.docStart = false;
  switch (prev.block) {
    case markdown::bkFrontYaml:
    case markdown::bkFrontToml: return FrontMatterLine();
    case markdown::bkFence: return FenceLine();
    case markdown::bkHtmlComment: return HtmlCommentLine();
    case markdown::bkRawPre:
    case markdown::bkRawScript:
    case markdown::bkRawStyle: return RawHtmlLine();
    default: return NormalLine(prev);
  }
}

void TSynMarkdownSyn::FrontMatterLine() {
  const std::u16string_view s = ScanText();
  const bool closes = cur_.block == markdown::bkFrontToml
                          ? IsFenceOnlyLine(s, 0, u'+', 3)
                          : IsFenceOnlyLine(s, 0, u'-', 3) || IsFenceOnlyLine(s, 0, u'.', 3);
  if (closes) cur_.block = markdown::bkNormal;
  Queue(tkFrontMatter, lineEnd_);
}

void TSynMarkdownSyn::FenceLine() {
  const std::u16string_view s = ScanText();
  int start = 0;
  if (cur_.quoted) {
    // Each line of a quoted fence starts with the quote's markers, each
    // taking one blank after it; a line without them ends the quote.
    const int indentEnd = BlankEnd(s, 0);
    if (At(s, indentEnd) != u'>') {
      CloseFence();
      return NormalLine(cur_);
    }
    start = indentEnd;
    while (At(s, start) == u'>') start += IsBlank(At(s, start + 1)) ? 2 : 1;
    Queue(tkSpace, indentEnd);
    Queue(tkQuote, start);
  }
  const int indentEnd = BlankEnd(s, start);
  const int runEnd = CharRunEnd(s, indentEnd, cur_.tilde ? u'~' : u'`');
  if (runEnd - indentEnd >= cur_.fenceLength && RestIsBlank(s, runEnd) &&
      Column(s, indentEnd) - Column(s, start) <= cur_.fenceIndent + 3) {
    Queue(tkSpace, indentEnd);
    Queue(tkFence, lineEnd_);
    CloseFence();
    return;
  }
  if (TSynCustomHighlighter* lexer = bodyLexers_[cur_.language]) return StartBody(lexer, start, len_);
  Queue(tkCode, lineEnd_);
}

void TSynMarkdownSyn::StartBody(TSynCustomHighlighter* lexer, int start, int end) {
  body_ = lexer;
  bodyStarted_ = false;
  bodyStart_ = start;
  bodyEnd_ = end;
  lexer->SetRangeState(cur_.subState);
  lexer->StartLine(std::u16string_view(Line()).substr(static_cast<size_t>(start), static_cast<size_t>(end - start)),
                   lineIndex_);
}

// A line inside <pre>, <script> or <style>: code (a script or style sheet
// lexed by its lexer) up to the closing tag, which ends the block.
void TSynMarkdownSyn::RawHtmlLine() {
  const int close = FindClosingTag(ScanText(), 0, lineEnd_, RawTag(cur_.block).name);
  const int end = close < 0 ? lineEnd_ : close;
  if (TSynCustomHighlighter* lexer = bodyLexers_[cur_.language])
    StartBody(lexer, 0, end);
  else
    Queue(tkCode, end);
  if (close >= 0) {
    cur_.block = markdown::bkNormal;
    cur_.language = 0;
    cur_.subState = 0;
  }
  cur_.prevBlank = cur_.prevPara = false;
}

// "<pre", "<script" or "<style" at pos (any letter case): when the closing
// tag is not on the line the block goes on over the next lines. The line
// itself is lexed as inline markup.
bool TSynMarkdownSyn::OpensRawHtml(int pos) {
  const std::u16string_view s = ScanText();
  for (const TRawTag& tag : kRawTags) {
    const int nameEnd = pos + 1 + static_cast<int>(tag.name.size());
    if (!NameAt(s, pos + 1, tag.name) || !(IsSpace(At(s, nameEnd)) || At(s, nameEnd) == u'>' || nameEnd == len_))
      continue;
    if (FindClosingTag(s, pos, lineEnd_, tag.name) >= 0) return false;
    const int language = tag.language.empty() ? 0 : markdown::LanguageIndex(tag.language);
    TSynCustomHighlighter* lexer = bodyLexers_[static_cast<size_t>(language)];
    cur_.block = tag.block;
    cur_.language = lexer ? static_cast<uint8_t>(language) : 0;
    cur_.subState = 0;
    if (lexer) {
      lexer->ResetRangeState();
      cur_.subState = lexer->RangeState();
    }
    return true;
  }
  return false;
}

void TSynMarkdownSyn::CloseFence() {
  TLineState closed;
  closed.docStart = closed.prevBlank = false;
  closed.inList = cur_.inList;
  cur_ = closed;
}

// One token of a fenced block's body: the body lexer's current token, or,
// when that lexer has finished the line, the end of the line.
void TSynMarkdownSyn::BodyToken() {
  if (queueHead_ < queueSize_) {
    // The quote markers before the body.
    StartToken();
    const TQueued& next = queue_[queueHead_++];
    return TokenTo(next.kind, next.end);
  }
  if (bodyStarted_) body_->NextToken();
  bodyStarted_ = true;
  if (body_->AtLineEnd()) {
    // A block closed on this line keeps no body state.
    if (cur_.block != markdown::bkNormal) cur_.subState = body_->RangeState();
    body_ = nullptr;
    run_ = bodyEnd_;
    return NextToken();  // the rest of the line after a closing tag, or its end
  }
  tokenPos_ = bodyStart_ + body_->TokenStart();
  run_ = tokenPos_ + static_cast<int>(body_->TokenText().size());
  inBody_ = true;
}

void TSynMarkdownSyn::HtmlCommentLine() {
  const size_t close = ScanText().find(u"-->");
  if (close != std::u16string_view::npos && static_cast<int>(close) < lineEnd_) {
    cur_.block = markdown::bkNormal;
    Queue(tkComment, static_cast<int>(close) + 3);
  } else {
    Queue(tkComment, lineEnd_);
  }
  cur_.prevBlank = cur_.prevPara = false;
}

void TSynMarkdownSyn::NormalLine(const TLineState& prev) {
  const std::u16string_view s = ScanText();
  const int indentEnd = BlankEnd(s, 0);
  if (indentEnd >= lineEnd_) {
    Queue(tkSpace, lineEnd_);
    cur_.prevBlank = true;
    cur_.prevPara = false;
    return;
  }
  cur_.prevBlank = false;
  Queue(tkSpace, indentEnd);
  if (Column(s, indentEnd) >= 4) {
    if (!prev.prevPara && !prev.inList) {
      cur_.prevPara = false;
      Queue(tkCode, lineEnd_);
    }
    // Else the continuation of a paragraph or the text of a list item,
    // which may hold a nested item or a fence.
    if (prev.inList) {
      const char16_t ch = s[static_cast<size_t>(indentEnd)];
      if (!(ch == u'`' || ch == u'~') || !OpensFence(indentEnd, false)) ListItem(indentEnd, false);
    }
    return;
  }
  if (prev.docStart && indentEnd == 0 && (IsFenceOnlyLine(s, 0, u'-', 3) || IsFenceOnlyLine(s, 0, u'+', 3))) {
    cur_.block = s[0] == u'-' ? markdown::bkFrontYaml : markdown::bkFrontToml;
    Queue(tkFrontMatter, lineEnd_);
    return;
  }
  int pos = indentEnd;
  const bool quoted = s[static_cast<size_t>(pos)] == u'>';
  if (quoted) {
    pos = RunEnd(s, pos, [](char16_t ch) { return ch == u'>' || IsBlank(ch); });
    Queue(tkQuote, pos);
  }
  const bool listItem = LeafBlock(pos, quoted, prev);
  // Only a paragraph's lazy continuation line at the margin stays in a list.
  if (indentEnd == 0 && !listItem && (prev.prevBlank || !cur_.prevPara)) cur_.inList = false;
}

// Answers whether the line is a list item.
bool TSynMarkdownSyn::LeafBlock(int pos, bool quoted, const TLineState& prev) {
  const std::u16string_view s = ScanText();
  const char16_t ch = At(s, pos);
  if (pos >= lineEnd_) {
    cur_.prevBlank = true;
    cur_.prevPara = false;
    return false;
  }
  cur_.prevPara = false;
  switch (ch) {
    case u'#': {
      const int hashes = CharRunEnd(s, pos, u'#') - pos;
      const char16_t after = At(s, pos + hashes);
      if (hashes <= 6 && (IsBlank(after) || IsLineEnd(after))) {
        AtxHeading(pos, hashes);
        return false;
      }
      break;
    }
    case u'=':
    case u'-':
      // A setext underline below a paragraph line.
      if (!quoted && prev.prevPara && RestIsBlank(s, CharRunEnd(s, pos, ch))) {
        Queue(tkHeading, lineEnd_);
        return false;
      }
      if (ch == u'=') break;
      [[fallthrough]];
    case u'*':
    case u'_':
      if (IsThematicBreak(s, pos)) {
        Queue(tkThematicBreak, lineEnd_);
        return false;
      }
      break;
    case u'`':
    case u'~':
      if (OpensFence(pos, quoted)) return false;
      break;
    case u'[':
      if (ReferenceDefinition(pos)) return false;
      break;
    case u'<':
      if (!quoted && OpensRawHtml(pos)) return false;
      break;
    default: break;
  }
  if ((ch == u'|' || ch == u':' || ch == u'-') && IsTableDelimiterRow(s, pos)) {
    Queue(tkTable, lineEnd_);
    return false;
  }
  if (ListItem(pos, quoted)) {
    cur_.inList = true;
    return true;
  }
  cur_.prevPara = true;
  return false;
}

// "-", "+", "*" or one to nine digits and "." or ")", then a blank or the
// line's end; a task box "[ ]", "[x]" may follow.
bool TSynMarkdownSyn::ListItem(int pos, bool quoted) {
  const std::u16string_view s = ScanText();
  const char16_t ch = At(s, pos);
  int end = pos + 1;
  if (ch != u'-' && ch != u'+' && ch != u'*') {
    const int digitsEnd = RunEnd(s, pos, IsDigit);
    if (digitsEnd == pos || digitsEnd - pos > 9) return false;
    if (At(s, digitsEnd) != u'.' && At(s, digitsEnd) != u')') return false;
    end = digitsEnd + 1;
  }
  if (!IsBlank(At(s, end)) && end < lineEnd_) return false;
  Queue(tkListMarker, end);
  int content = BlankEnd(s, end);
  Queue(tkSpace, content);
  const char16_t box = At(s, content + 1);
  if (At(s, content) == u'[' && (box == u' ' || box == u'x' || box == u'X') && At(s, content + 2) == u']' &&
      IsBlank(At(s, content + 3))) {
    Queue(tkListMarker, content + 3);
    Queue(tkSpace, BlankEnd(s, content + 3));
  } else if (At(s, content) == u'`' || At(s, content) == u'~') {
    OpensFence(content, quoted);
  }
  return true;
}

// Three or more "`" or "~"; an info string after "`" must hold no "`".
bool TSynMarkdownSyn::OpensFence(int pos, bool quoted) {
  const std::u16string_view s = ScanText();
  const char16_t ch = At(s, pos);
  const int runEnd = CharRunEnd(s, pos, ch);
  if (runEnd - pos < 3) return false;
  if (ch == u'`' && s.substr(static_cast<size_t>(runEnd), static_cast<size_t>(lineEnd_ - runEnd)).find(u'`') !=
                        std::u16string_view::npos)
    return false;
  Queue(tkFence, lineEnd_);
  cur_.block = markdown::bkFence;
  cur_.tilde = ch == u'~';
  cur_.quoted = quoted;
  // Inside a quote the indentation counts from the quote's markers.
  cur_.fenceIndent = quoted ? 0 : static_cast<uint8_t>(std::min(Column(s, pos), TLineState::kMaxFenceIndent));
  cur_.fenceLength = static_cast<uint16_t>(std::min(runEnd - pos, TLineState::kMaxFenceLength));
  const int language = markdown::InfoLanguage(infoWords_, s.substr(0, static_cast<size_t>(lineEnd_)), runEnd);
  TSynCustomHighlighter* lexer = bodyLexers_[static_cast<size_t>(language)];
  cur_.language = lexer ? static_cast<uint8_t>(language) : 0;
  cur_.subState = 0;
  if (lexer) {
    lexer->ResetRangeState();
    cur_.subState = lexer->RangeState();
  }
  cur_.prevPara = false;
  return true;
}

// "[label]: destination" (the title after it is prose), or a footnote's
// "[^label]:" followed by its text.
bool TSynMarkdownSyn::ReferenceDefinition(int pos) {
  const std::u16string_view s = ScanText();
  const int close = RunEnd(s, pos + 1, [](char16_t ch) { return ch != u'[' && ch != u']' && !IsLineEnd(ch); });
  if (At(s, close) != u']' || close == pos + 1 || At(s, close + 1) != u':') return false;
  Queue(tkReference, close + 2);
  if (At(s, pos + 1) == u'^') return true;
  const int destination = BlankEnd(s, close + 2);
  Queue(tkSpace, destination);
  Queue(tkReference, RunEnd(s, destination, [](char16_t ch) { return ch > 32; }));
  return true;
}

// "#" to "######"; a closing run of "#" after a blank is a marker too.
void TSynMarkdownSyn::AtxHeading(int pos, int hashes) {
  const std::u16string_view s = ScanText();
  const int textStart = pos + hashes;
  Queue(tkHeading, textStart);
  Queue(tkSpace, BlankEnd(s, textStart));
  int end = lineEnd_;
  while (end > textStart && IsBlank(s[static_cast<size_t>(end - 1)])) --end;
  int close = end;
  while (close > textStart && s[static_cast<size_t>(close - 1)] == u'#') --close;
  if (close < end && close > textStart && IsBlank(s[static_cast<size_t>(close - 1)])) headingClose_ = close;
}

// ---------------------------------------------------------------- inline

void TSynMarkdownSyn::Inline(char16_t ch) {
  switch (ch) {
    case u'\\':
      if (IsAsciiPunctuation(Ch(run_ + 1))) return Token(tkEscape, 2);
      return Token(tkText, 1);
    case u'`': return CodeSpan();
    case u'*':
    case u'_':
    case u'~': return Emphasis(ch);
    case u'[': return Token(tkSymbol, 1);
    case u'!':
      if (Ch(run_ + 1) == u'[') return Token(tkSymbol, 2);
      return Token(tkText, 1);
    case u']': return LinkClose();
    case u'<': return AngleBracket();
    case u'&': return EntityRef();
    case u'|': return Token(tkTable, 1);
    default: return TextRun();
  }
}

// Prose up to the next character that may start markup (or a heading's
// closing "#"s).
void TSynMarkdownSyn::TextRun() {
  int end = RunEnd(ScanText(), run_ + 1, IsPlain);
  if (headingClose_ > run_ && end > headingClose_) end = headingClose_;
  TokenTo(tkText, end);
}

// The backtick runs of the line are found once, each with the next run of
// its length, so a line full of unmatched runs lexes in linear time.
void TSynMarkdownSyn::CodeSpan() {
  const std::u16string_view s = ScanText();
  if (!tickRunsFound_) {
    tickRunsFound_ = true;
    tickRuns_.clear();
    for (size_t i = s.find(u'`'); i != std::u16string_view::npos; i = s.find(u'`', i)) {
      const int end = CharRunEnd(s, static_cast<int>(i), u'`');
      tickRuns_.push_back({static_cast<int>(i), end - static_cast<int>(i), -1});
      i = static_cast<size_t>(end);
    }
    lastRunOfLength_.clear();
    for (size_t k = tickRuns_.size(); k-- > 0;) {
      auto [at, added] = lastRunOfLength_.try_emplace(tickRuns_[k].length, static_cast<int>(k));
      if (!added) {
        tickRuns_[k].closer = at->second;
        at->second = static_cast<int>(k);
      }
    }
  }
  while (tickRun_ < tickRuns_.size() && tickRuns_[tickRun_].start < run_) ++tickRun_;
  // Past an escaped first backtick the rest of its run is literal.
  if (tickRun_ == tickRuns_.size() || tickRuns_[tickRun_].start != run_)
    return TokenTo(tkText, CharRunEnd(s, run_, u'`'));
  const TTickRun& opener = tickRuns_[tickRun_];
  if (opener.closer < 0) return Token(tkText, opener.length);
  const TTickRun& closer = tickRuns_[static_cast<size_t>(opener.closer)];
  TokenTo(tkCodeSpan, closer.start + closer.length);
}

// A run of "*", "_" or "~" (at most two) that touches a non-blank on a side.
void TSynMarkdownSyn::Emphasis(char16_t ch) {
  const int end = CharRunEnd(ScanText(), run_, ch);
  const char16_t before = Ch(run_ - 1);
  const char16_t after = Ch(end);
  bool marker = !((before == 0 || IsSpace(before)) && (after == 0 || IsSpace(after)));
  if (ch == u'_' && IsWordChar(before) && IsWordChar(after)) marker = false;
  if (ch == u'~' && end - run_ > 2) marker = false;
  TokenTo(marker ? tkEmphasis : tkText, end);
}

// "]" then "(destination "title")" or a reference label "[label]".
void TSynMarkdownSyn::LinkClose() {
  const char16_t next = Ch(run_ + 1);
  Token(tkSymbol, 1);
  if (next == u'(') {
    LinkDestination(run_);
  } else if (next == u'[') {
    const int close =
        RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return ch != u'[' && ch != u']' && !IsLineEnd(ch); });
    if (Ch(close) == u']') Queue(tkReference, close + 1);
  }
}

// Queues "(destination", the title and ")" when the line holds them.
int TSynMarkdownSyn::NextDestinationStop(std::u16string_view s, int from) {
  if (from < destinationStopFrom_ || from > destinationStop_) {
    destinationStopFrom_ = from;
    destinationStop_ = RunEnd(s, from, [](char16_t ch) { return ch > 32 && ch != u')' && ch != u'\\'; });
  }
  return destinationStop_;
}

bool TSynMarkdownSyn::LinkDestination(int open) {
  const std::u16string_view s = ScanText();
  const int limit = open + kLongestLinkPart;
  int i = BlankEnd(s, open + 1);
  if (At(s, i) == u'<') {
    i = RunEnd(s, i + 1, [](char16_t ch) { return ch != u'>' && ch != u'<' && !IsLineEnd(ch); });
    if (At(s, i) != u'>') return false;
    ++i;
  } else {
    // Nothing but "(" and plain characters up to the bound: no destination
    // (known at once on lines of many openers, "[a]([a]([a](...").
    if (NextDestinationStop(s, i) >= limit) return false;
    for (int depth = 0;; ++i) {
      const char16_t ch = At(s, i);
      if (ch <= 32 || i >= limit) break;
      if (ch == u'\\' && IsAsciiPunctuation(At(s, i + 1))) {
        ++i;
      } else if (ch == u'(') {
        ++depth;
      } else if (ch == u')') {
        if (depth == 0) break;
        --depth;
      }
    }
    if (i >= limit) return false;
  }
  const int destinationEnd = i;
  int j = BlankEnd(s, i);
  int titleStart = -1;
  int titleEnd = -1;
  const char16_t quote = At(s, j);
  if (j > destinationEnd && (quote == u'"' || quote == u'\'' || quote == u'(')) {
    const char16_t closer = quote == u'(' ? u')' : quote;
    int k = j + 1;
    for (; At(s, k) != closer; ++k) {
      if (IsLineEnd(At(s, k)) || k - j > kLongestLinkPart) return false;
      if (At(s, k) == u'\\' && !IsLineEnd(At(s, k + 1))) ++k;
    }
    titleStart = j;
    titleEnd = k + 1;
    j = BlankEnd(s, titleEnd);
  }
  if (At(s, j) != u')') return false;
  if (titleStart >= 0) {
    Queue(tkLink, titleStart);
    Queue(tkText, titleEnd);
  }
  Queue(tkLink, j + 1);
  return true;
}

void TSynMarkdownSyn::AngleBracket() {
  if (Ch(run_ + 1) == u'!' && Ch(run_ + 2) == u'-' && Ch(run_ + 3) == u'-') return HtmlComment();
  if (Autolink() || HtmlTag()) return;
  Token(tkText, 1);
}

// "<!--" to "-->", or to the line's end and on over the next lines.
void TSynMarkdownSyn::HtmlComment() {
  const size_t close = ScanText().find(u"-->", static_cast<size_t>(run_ + 4));
  if (close != std::u16string_view::npos && static_cast<int>(close) < lineEnd_)
    return TokenTo(tkComment, static_cast<int>(close) + 3);
  cur_.block = markdown::bkHtmlComment;
  TokenTo(tkComment, lineEnd_);
}

// "<scheme:anything without blanks or angle brackets>" or "<name@host>".
bool TSynMarkdownSyn::Autolink() {
  const std::u16string_view s = ScanText();
  const int from = run_ + 1;
  auto isLinkChar = [](char16_t ch) { return ch > 32 && ch != u'<' && ch != u'>'; };
  if (IsLetter(At(s, from))) {
    const int schemeEnd = RunEnd(
        s, from, [](char16_t ch) { return IsLetter(ch) || IsDigit(ch) || ch == u'+' || ch == u'.' || ch == u'-'; });
    if (schemeEnd - from >= 2 && schemeEnd - from <= 32 && At(s, schemeEnd) == u':') {
      const int end = RunEnd(s, schemeEnd + 1, isLinkChar);
      if (At(s, end) == u'>') {
        TokenTo(tkAutolink, end + 1);
        return true;
      }
    }
  }
  auto isMailChar = [](char16_t ch) { return ch > 32 && ch != u'<' && ch != u'>' && ch != u'@'; };
  const int at = RunEnd(s, from, isMailChar);
  if (at == from || At(s, at) != u'@') return false;
  const int end = RunEnd(s, at + 1, isMailChar);
  if (end == at + 1 || At(s, end) != u'>') return false;
  TokenTo(tkAutolink, end + 1);
  return true;
}

// "<name ...>", "</name>", "<!DOCTYPE ...>", "<?xml ...?>" on one line.
bool TSynMarkdownSyn::HtmlTag() {
  const std::u16string_view s = ScanText();
  int from = run_ + 1;
  if (At(s, from) == u'/' || At(s, from) == u'!' || At(s, from) == u'?') ++from;
  if (!IsLetter(At(s, from))) return false;
  if (lastGreater_ == -2) {
    const size_t last = s.substr(0, static_cast<size_t>(lineEnd_)).rfind(u'>');
    lastGreater_ = last == std::u16string_view::npos ? -1 : static_cast<int>(last);
  }
  if (lastGreater_ < from) return false;
  const int nameEnd = RunEnd(s, from, [](char16_t ch) { return IsIdentChar(ch) || ch == u'-' || ch == u':'; });
  const char16_t after = At(s, nameEnd);
  if (!IsSpace(after) && after != u'>' && after != u'/') return false;
  TokenTo(tkTag, static_cast<int>(s.find(u'>', static_cast<size_t>(nameEnd))) + 1);
  return true;
}

// "&name;", "&#123;", "&#x1F;".
void TSynMarkdownSyn::EntityRef() {
  const std::u16string_view s = ScanText();
  const int from = run_ + 1;
  int end = from;
  bool named = false;
  if (At(s, from) == u'#') {
    const bool hex = At(s, from + 1) == u'x' || At(s, from + 1) == u'X';
    const int digits = from + (hex ? 2 : 1);
    end = RunEnd(s, digits, hex ? IsHexDigit : IsDigit);
    named = end > digits && end - digits <= 7;
  } else if (IsLetter(At(s, from))) {
    end = RunEnd(s, from, [](char16_t ch) { return IsLetter(ch) || IsDigit(ch); });
    named = end - from <= 32;
  }
  if (named && At(s, end) == u';') return TokenTo(tkEntity, end + 1);
  Token(tkText, 1);
}

}  // namespace qm
