// TypeScript, TSX and JSX lexer.
//
// Special cases:
// - "/**" opens a JSDoc comment, "Documentation" up to "*/", tags and their
//   parameter names included; "/**/" is an empty plain comment.
// - A string whose line ends with a backslash goes on on the next line
//   (states 4 and 5).
// - A template literal is a "String" over lines (state 3); "${" opens code
//   up to its matching "}", after which the literal goes on.
// - "/" starts a regular expression ("RegExp", up to the closing "/" outside
//   a [...] class, then its flags; never past the line's end) wherever an
//   expression may start: after an operator, "(", ",", "{", "}", ";", a
//   keyword other than this/super/true/false/null/undefined, or at the start
//   of the document. After a name, a number, a literal, ")" or "]" it
//   divides, except after the ")" that closes the condition of an if,
//   while, for or with opened on the same line ("if (x) /re/"); "++", "--"
//   and a lone "!" leave the choice as it was before them. Whether an operand ended is carried to the next line.
// - A word right after "." is a name, even when it is a keyword (x.type).
// - "@name" is a "Decorator"; "#name" a name; "#!" on the first line a
//   comment.
// - TSX and JSX: "<" followed by a letter or ">" where an expression may
//   start opens a JSX element. Tag names ("Tag") and attribute names
//   ("Attribute") are not checked, attribute values in quotes are "String"
//   (no escapes, over lines), the text between tags is "Text" and an entity
//   such as "&nbsp;" is "EscapeAmpersand". "{" in the text or in a tag opens
//   code up to its matching "}". In TSX, "<T,", "<T extends", "<T =" and
//   "<const T" open type parameters, not an element, and so does "<T>(" (a
//   generic function type; an element whose text starts with "(" is
//   misread). Comments inside a tag are read; "{/* */}" in the text is code
//   holding a comment.
// - The line state packs: the mode (bits 0-3), whether an operand ended
//   (bit 4), the number of open elements of the innermost run of JSX
//   elements (bits 5-9, saturating at 31), a count of braces beyond the
//   stack's room (bits 10-12, saturating at 7) and a stack of what each open
//   "${" or "{" returns to (bits 13-31, above a leading 1 bit: 2 bits a
//   frame, 6 for a "{" inside JSX, which keeps the element count of its run,
//   saturating at 15). Braces of plain code are only stacked inside such a
//   "{". When the stack is full, a further "{" or "${" is counted as a plain
//   brace: its "}" then stays in code.
#include "lexers/SynTypeScriptSyn.h"

#include "lexers/LineScan.h"
#include "lexers/SynJScriptSyn.h"

#include <algorithm>
#include <bit>

namespace qm {

using namespace scan;

namespace {

// Keywords that stand for a value: a "/" after them divides.
constexpr std::string_view kValueKeywords[] = {"this", "super", "true", "false", "null", "undefined"};

// clang-format off
constexpr std::string_view kTypeScriptKeywords[] = {
    "type", "interface", "enum", "namespace", "module", "declare", "readonly", "abstract", "implements", "keyof",
    "infer", "is", "asserts", "satisfies", "as", "any", "unknown", "never", "string", "number", "boolean",
    "bigint", "symbol", "object", "override", "accessor", "global", "unique", "require", "let", "yield", "await",
    "constructor", "private", "protected", "public", "static", "export", "import",
};
// clang-format on

constexpr int kModeBits = 4;
constexpr uint32_t kModeMask = (1u << kModeBits) - 1;
constexpr int kOperandShift = 4;
constexpr int kDepthShift = 5;
constexpr uint32_t kDepthMask = 31;
constexpr int kOverflowShift = 10;
constexpr uint32_t kOverflowMask = 7;
constexpr int kStackShift = 13;

bool IsWordStart(char16_t ch) { return IsIdentStart(ch) || ch == u'$' || ch >= 128; }
bool IsWordChar(char16_t ch) { return IsIdentChar(ch) || ch == u'$' || ch >= 128; }
// JSX names may hold "-", ":" and "." (data-id, svg:rect, Foo.Bar).
bool IsJsxNameChar(char16_t ch) { return IsWordChar(ch) || ch == u'-' || ch == u':' || ch == u'.'; }
bool IsJsxTagStart(char16_t ch) { return IsWordStart(ch) || ch == u'>'; }
bool IsNumberChar(char16_t ch) { return IsDigit(ch) || ch == u'_'; }
bool IsHexNumberChar(char16_t ch) { return IsHexDigit(ch) || ch == u'_'; }

}  // namespace

std::span<const std::string_view> TSynTypeScriptSyn::TypeScriptKeywords() { return kTypeScriptKeywords; }

TSynTypeScriptSyn::TSynTypeScriptSyn(TDialect dialect) : dialect_(dialect) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  ShowKindAs(tkValueKey, tkKey);
  ShowKindAs(tkControlKey, tkKey);
  AddKindAttribute(tkDocumentation, "Documentation", fsItalic, 0x808000);
  AddKindAttribute(tkNonReservedKey, "NonreservedKeyword");
  AddKindAttribute(tkRegExp, "RegExp", 0, 0x008080);
  AddKindAttribute(tkDecorator, "Decorator", 0, 0x808000);
  ShowKindAs(tkUnknown, tkSymbol);
  if (dialect != TDialect::TypeScript) {
    AddKindAttribute(tkText, "Text");
    AddKindAttribute(tkTag, "Tag", fsBold, 0x800000);
    AddKindAttribute(tkAttribute, "Attribute", 0, 0x800080);
    AddKindAttribute(tkEntity, "EscapeAmpersand", 0, 0x008000);
  }
  SaveAttributeDefaults();

  // A word listed twice keeps its first kind.
  for (std::string_view word : kValueKeywords) keywords_.Add(word, tkValueKey);
  keywords_.Add({"if", "while", "for", "with"}, tkControlKey);
  for (std::string_view word : TSynJScriptSyn::ReservedWords()) keywords_.Add(word, tkKey);
  for (std::string_view word : kTypeScriptKeywords) keywords_.Add(word, tkKey);
  for (std::string_view word : TSynJScriptSyn::NonReservedKeywords()) keywords_.Add(word, tkNonReservedKey);
  SetDefaultFilter("TypeScript Files (*.ts;*.mts;*.cts)|*.ts;*.mts;*.cts");
}

TSynTsxSyn::TSynTsxSyn() : TSynTypeScriptSyn(TDialect::Tsx) { SetDefaultFilter("TSX Files (*.tsx)|*.tsx"); }

TSynJsxSyn::TSynJsxSyn() : TSynTypeScriptSyn(TDialect::Jsx) { SetDefaultFilter("JSX Files (*.jsx)|*.jsx"); }

// Line state.

void TSynTypeScriptSyn::ResetRangeState() { SetRangeState(0); }

void TSynTypeScriptSyn::SetRangeState(uint32_t state) {
  range_ = state & kModeMask;
  if (range_ > rsJsxTagComment || (dialect_ == TDialect::TypeScript && range_ >= rsJsxText)) range_ = rsUnknown;
  operand_ = (state >> kOperandShift & 1) != 0;
  depth_ = state >> kDepthShift & kDepthMask;
  overflow_ = state >> kOverflowShift & kOverflowMask;
  stack_ = std::max<uint32_t>(state >> kStackShift, 1);
}

uint32_t TSynTypeScriptSyn::RangeState() const {
  return range_ | (operand_ ? 1u : 0u) << kOperandShift | depth_ << kDepthShift | overflow_ << kOverflowShift |
         (stack_ > 1 ? stack_ : 0) << kStackShift;
}

void TSynTypeScriptSyn::Push(TFrame frame) {
  const bool jsx = frame == frJsxText || frame == frJsxTag;
  const int bits = jsx ? 6 : 2;
  const uint32_t saved = jsx ? std::min(depth_, kMaxSavedDepth) : 0;
  if (jsx) depth_ = 0;
  if (std::bit_width(stack_) - 1 + bits > kStackBits) {
    overflow_ = std::min(overflow_ + 1, kMaxOverflow);
    return;
  }
  stack_ = stack_ << bits | saved << 2 | frame;
}

TSynTypeScriptSyn::TFrame TSynTypeScriptSyn::Pop() {
  if (stack_ <= 1) return frBrace;
  const auto frame = static_cast<TFrame>(stack_ & 3);
  if (frame == frJsxText || frame == frJsxTag) {
    depth_ = stack_ >> 2 & kMaxSavedDepth;
    stack_ >>= 6;
  } else {
    stack_ >>= 2;
  }
  if (stack_ == 0) stack_ = 1;
  return frame;
}

// Tokens.

void TSynTypeScriptSyn::NextToken() {
  if (!StartCodeToken()) return;
  if (range_ != rsUnknown) return ModeToken();
  Dispatch(Cur());
}

void TSynTypeScriptSyn::ModeToken() {
  switch (range_) {
    case rsComment: return BlockCommentBody(tkComment);
    case rsDocumentation: return BlockCommentBody(tkDocumentation);
    case rsTemplate: return TemplateBody();
    case rsSingleString:
    case rsDoubleString:
      kind_ = tkString;
      operand_ = true;
      return StringBody(range_ == rsDoubleString ? u'"' : u'\'');
    case rsJsxText: return JsxTextToken();
    case rsJsxTag: return JsxTagToken();
    case rsJsxSingle:
    case rsJsxDouble: kind_ = tkString; return JsxAttributeString(range_ == rsJsxDouble ? u'"' : u'\'');
    case rsJsxEndTag: return JsxEndTagBody();
    case rsJsxTagComment: return TagCommentBody();
    default: range_ = rsUnknown; return Dispatch(Cur());
  }
}

void TSynTypeScriptSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'"':
    case u'\'': StringProc(ch); break;
    case u'`':
      kind_ = tkString;
      ++run_;
      range_ = rsTemplate;
      TemplateBody();
      break;
    case u'/': return SlashProc();
    case u'{': OpenBraceProc(); break;
    case u'}': return CloseBraceProc();
    case u'<': return LessProc();
    case u'@': DecoratorProc(); break;
    case u'#':
      if (run_ == 0 && lineIndex_ == 0 && Ch(1) == u'!') return LineEndToken(tkComment);
      if (IsWordStart(Ch(run_ + 1))) {
        TokenTo(tkIdentifier, RunEnd(ScanText(), run_ + 1, IsWordChar));
        break;
      }
      Token(tkUnknown, 1);
      break;
    default: CodeProc<IsWordStart>(ch); break;
  }
  NoteOperand();
}

void TSynTypeScriptSyn::NoteOperand() {
  switch (kind_) {
    case tkSpace:
    case tkComment:
    case tkDocumentation: return;
    case tkControlKey:
      operand_ = false;
      afterControl_ = true;
      return;
    case tkIdentifier:
    case tkValueKey:
    case tkNonReservedKey:
    case tkNumber:
    case tkString:
    case tkRegExp: operand_ = true; break;
    case tkSymbol: SymbolOperand(); break;
    default: operand_ = false; break;
  }
  afterControl_ = false;
}

// ")" and "]" end an operand, except the ")" closing the condition of if,
// while, for and with (opened on the same line); "++", "--" and "!" leave
// the answer as it was (a++ / b, x! / 2, but = !/re/.test(s)); other symbols
// do not end one.
void TSynTypeScriptSyn::SymbolOperand() {
  const char16_t last = Ch(run_ - 1);
  if (run_ - tokenPos_ == 1) {
    switch (last) {
      case u'!': return;
      case u'(':
        parens_ = parens_ << 1 | (afterControl_ ? 1 : 0);
        ++parenDepth_;
        operand_ = false;
        return;
      case u')': {
        const bool condition = parenDepth_ > 0 && (parens_ & 1) != 0;
        if (parenDepth_ > 0) {
          parens_ >>= 1;
          --parenDepth_;
        }
        operand_ = !condition;
        return;
      }
      default: break;
    }
  } else if ((last == u'+' || last == u'-') && Ch(run_ - 2) == last) {
    return;
  }
  operand_ = last == u']';
}

void TSynTypeScriptSyn::StartLine(std::u16string_view line, int lineIndex) {
  parens_ = 0;
  parenDepth_ = 0;
  afterControl_ = false;
  TSynCFamilyLexer::StartLine(line, lineIndex);
}

void TSynTypeScriptSyn::SlashProc() {
  switch (Ch(run_ + 1)) {
    case u'/': return LineEndToken(tkComment);
    case u'*':
      if (Ch(run_ + 2) == u'*' && Ch(run_ + 3) != u'/') return BlockCommentProc(rsDocumentation);
      return BlockCommentProc(rsComment);
    default:
      if (operand_) {
        OperatorProc();
        operand_ = false;
      } else {
        RegExpProc();
        operand_ = true;
      }
  }
}

void TSynTypeScriptSyn::BlockCommentProc(uint32_t mode) {
  range_ = mode;
  run_ += 2;
  BlockCommentBody(mode == rsDocumentation ? tkDocumentation : tkComment);
}

// A backslash hides the quote after it; one that ends the line continues
// the string.
void TSynTypeScriptSyn::StringProc(char16_t quote) {
  kind_ = tkString;
  ++run_;
  StringBody(quote);
}

void TSynTypeScriptSyn::StringBody(char16_t quote) {
  bool continued = false;
  run_ = EscapedQuotedEnd(ScanText(), run_, quote, &continued);
  range_ = !continued ? rsUnknown : quote == u'"' ? rsDoubleString : rsSingleString;
}

// The text of a template literal from the scan position: up to "${" (taken
// as the next token), through the closing backquote, or to the line's end.
void TSynTypeScriptSyn::TemplateBody() {
  if (run_ == tokenPos_ && Cur() == u'$' && Ch(run_ + 1) == u'{') {
    Token(tkSymbol, 2);
    Push(frTemplate);
    range_ = rsUnknown;
    operand_ = false;
    return;
  }
  kind_ = tkString;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    if (ch == u'\\') {
      run_ += IsLineEnd(Ch(run_ + 1)) ? 1 : 2;
    } else if (ch == u'`') {
      ++run_;
      range_ = rsUnknown;
      operand_ = true;
      return;
    } else if (ch == u'$' && Ch(run_ + 1) == u'{') {
      return;
    } else {
      ++run_;
    }
  }
}

// From the opening "/": a backslash takes the next character, a "/" inside
// [...] does not end it; the flags follow the closing "/".
void TSynTypeScriptSyn::RegExpProc() {
  kind_ = tkRegExp;
  ++run_;
  bool inClass = false;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    ++run_;
    if (ch == u'\\') {
      if (!IsLineEnd(Cur())) ++run_;
    } else if (ch == u'[') {
      inClass = true;
    } else if (ch == u']') {
      inClass = false;
    } else if (ch == u'/' && !inClass) {
      run_ = IdentEnd(ScanText(), run_);
      return;
    }
  }
}

// "0x", "0o" and "0b" numbers, decimals with a fraction and an exponent; "_"
// separates digits and a final "n" makes a bigint.
void TSynTypeScriptSyn::NumberProc() {
  kind_ = tkNumber;
  const char16_t second = Ch(run_ + 1) | 0x20;
  if (Cur() == u'0' && (second == u'x' || second == u'o' || second == u'b')) {
    run_ = RunEnd(ScanText(), run_ + 2, IsHexNumberChar);
  } else {
    run_ = RunEnd(ScanText(), run_, IsNumberChar);
    if (Cur() == u'.' && Ch(run_ + 1) != u'.') run_ = RunEnd(ScanText(), run_ + 1, IsNumberChar);
    if ((Cur() | 0x20) == u'e') {
      const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
      if (IsDigit(Ch(run_ + 1 + sign))) run_ = RunEnd(ScanText(), run_ + 1 + sign, IsNumberChar);
    }
  }
  if (Cur() == u'n') ++run_;
}

void TSynTypeScriptSyn::IdentProc() {
  run_ = RunEnd(ScanText(), run_, IsWordChar);
  kind_ = Ch(tokenPos_ - 1) == u'.' ? tkIdentifier : keywords_.Find(TokenScanText(), tkIdentifier);
}

// "@" and a dotted name.
void TSynTypeScriptSyn::DecoratorProc() {
  if (!IsWordStart(Ch(run_ + 1))) return Token(tkUnknown, 1);
  TokenTo(tkDecorator, RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return IsWordChar(ch) || ch == u'.'; }));
}

// Braces of plain code matter only inside "${" or a JSX "{".
void TSynTypeScriptSyn::OpenBraceProc() {
  Token(tkSymbol, 1);
  if (!StackEmpty()) Push(frBrace);
}

void TSynTypeScriptSyn::CloseBraceProc() {
  Token(tkSymbol, 1);
  operand_ = false;
  if (overflow_ > 0) {
    --overflow_;
    return;
  }
  switch (Pop()) {
    case frBrace: return;
    case frTemplate: range_ = rsTemplate; return;
    case frJsxText: range_ = rsJsxText; return;
    case frJsxTag: range_ = rsJsxTag; return;
  }
}

void TSynTypeScriptSyn::LessProc() {
  if (dialect_ != TDialect::TypeScript && !operand_ && IsJsxTagStart(Ch(run_ + 1)) && !IsTypeParameterList())
    return JsxStartTagProc();
  OperatorProc();
  operand_ = false;
}

// TSX: at "<", whether type parameters follow: a name and ",", "=" or the
// word "extends", a name, ">" and "(", or "const" and a name.
bool TSynTypeScriptSyn::IsTypeParameterList() const {
  if (dialect_ != TDialect::Tsx || !IsWordStart(Ch(run_ + 1))) return false;
  const std::u16string_view text = ScanText();
  const int nameEnd = RunEnd(text, run_ + 1, IsWordChar);
  const int i = SpaceEnd(text, nameEnd);
  if (Ch(i) == u',' || (Ch(i) == u'=' && Ch(i + 1) != u'>') || (Ch(i) == u'>' && Ch(i + 1) == u'(')) return true;
  const auto word = [text](int from, int to) {
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
  };
  if (word(run_ + 1, nameEnd) == u"const" && i > nameEnd && IsWordStart(Ch(i))) return true;
  return word(i, RunEnd(text, i, IsWordChar)) == u"extends";
}

// JSX.

// At "<" and a name or ">": "<name" and the tag's attributes follow, "<>"
// opens a fragment.
void TSynTypeScriptSyn::JsxStartTagProc() {
  if (Ch(run_ + 1) == u'>') {
    Token(tkTag, 2);
    depth_ = std::min(depth_ + 1, kMaxDepth);
    range_ = rsJsxText;
    return;
  }
  TokenTo(tkTag, RunEnd(ScanText(), run_ + 1, IsJsxNameChar));
  range_ = rsJsxTag;
}

// Closes the innermost open element: back to code after the run's last one.
void TSynTypeScriptSyn::JsxCloseElement() {
  if (depth_ > 0) --depth_;
  if (depth_ > 0) {
    range_ = rsJsxText;
  } else {
    range_ = rsUnknown;
    operand_ = true;
  }
}

void TSynTypeScriptSyn::EnterJsxCode(TFrame frame) {
  Token(tkSymbol, 1);
  Push(frame);
  range_ = rsUnknown;
  operand_ = false;
}

void TSynTypeScriptSyn::JsxTextToken() {
  const char16_t ch = Cur();
  if (ch <= 32) return SpaceToken(tkSpace);
  if (ch == u'{') return EnterJsxCode(frJsxText);
  if (ch == u'<') {
    const char16_t next = Ch(run_ + 1);
    if (next == u'/') {
      TokenTo(tkTag, RunEnd(ScanText(), run_ + 2, IsJsxNameChar));
      range_ = rsJsxEndTag;
      if (Cur() == u'>') {
        ++run_;
        JsxCloseElement();
      }
      return;
    }
    if (IsJsxTagStart(next)) return JsxStartTagProc();
  } else if (ch == u'&') {
    const int from = run_ + 1 + (Ch(run_ + 1) == u'#' ? 1 : 0);
    const int end = RunEnd(ScanText(), from, IsIdentChar);
    if (end > from && Ch(end) == u';') return TokenTo(tkEntity, end + 1);
  }
  // Text up to the next tag, "{", entity or the line's end.
  TokenTo(tkText, RunEnd(ScanText(), run_ + 1,
                         [](char16_t c) { return c != u'<' && c != u'{' && c != u'&' && !IsLineEnd(c); }));
}

void TSynTypeScriptSyn::JsxTagToken() {
  const char16_t ch = Cur();
  switch (ch) {
    case u'>':
      Token(tkTag, 1);
      depth_ = std::min(depth_ + 1, kMaxDepth);
      range_ = rsJsxText;
      return;
    case u'/':
      if (Ch(run_ + 1) == u'>') {
        Token(tkTag, 2);
        ++depth_;  // the element opens and closes at once
        return JsxCloseElement();
      }
      if (Ch(run_ + 1) == u'/') return LineEndToken(tkComment);
      if (Ch(run_ + 1) == u'*') {
        range_ = rsJsxTagComment;
        run_ += 2;
        return TagCommentBody();
      }
      return Token(tkSymbol, 1);
    case u'{': return EnterJsxCode(frJsxTag);
    case u'"':
    case u'\'':
      kind_ = tkString;
      ++run_;
      return JsxAttributeString(ch);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsWordStart(ch)) return TokenTo(tkAttribute, RunEnd(ScanText(), run_, IsJsxNameChar));
      return Token(tkSymbol, 1);
  }
}

// A block comment inside a start tag: back in the tag after "*/".
void TSynTypeScriptSyn::TagCommentBody() {
  kind_ = tkComment;
  if (RunToCloser(u"*/")) range_ = rsJsxTag;
}

// An attribute value from the scan position: no escapes, over lines.
void TSynTypeScriptSyn::JsxAttributeString(char16_t quote) {
  run_ = RunEnd(ScanText(), run_, [quote](char16_t ch) { return ch != quote && !IsLineEnd(ch); });
  if (Cur() == quote) {
    ++run_;
    range_ = rsJsxTag;
  } else {
    range_ = quote == u'"' ? rsJsxDouble : rsJsxSingle;
  }
}

// Inside an end tag whose ">" is on a later line.
void TSynTypeScriptSyn::JsxEndTagBody() {
  const char16_t ch = Cur();
  if (ch <= 32) return SpaceToken(tkSpace);
  if (ch == u'>') {
    Token(tkTag, 1);
    return JsxCloseElement();
  }
  if (IsJsxNameChar(ch)) return TokenTo(tkTag, RunEnd(ScanText(), run_, IsJsxNameChar));
  Token(tkSymbol, 1);
}

}  // namespace qm
