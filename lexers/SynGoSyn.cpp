// Go lexer.
//
// Special cases:
// - "/* ... */" comments do not nest and run over lines (state 1). Doc
//   comments are ordinary comments. A line comment that is a directive to
//   the tools ("//go:build linux", "//nolint:errcheck", "// +build amd64",
//   "//line a.go:10", "//export Name", "//sys Fchdir(fd int)") is
//   "Directive", not checked.
// - "..." strings and '...' runes end at the line's end when not closed; a
//   backslash takes the quote or backslash after it. Runes are "Character".
// - A back-quoted string takes no escapes and runs over lines (state 2) up
//   to the next backquote. One that closes on its line and holds only
//   key:"value" pairs separated by blanks is a struct tag
//   (`json:"name,omitempty" xml:"name"`), "StructTag", which is not checked.
// - Predeclared types, constants and functions (int, nil, len, make ...)
//   are "Predefined".
// - Numbers take "_" separators, a base prefix (0x, 0o, 0b), a fraction, an
//   exponent ("p" in hexadecimal) and the imaginary "i"; ".5" is a number.
// - Characters above code 127 are taken as identifier characters.
#include "lexers/SynGoSyn.h"

#include "lexers/CFamilyScan.h"
#include "lexers/LineScan.h"

#include <algorithm>
#include <iterator>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "break", "case", "chan", "const", "continue", "default", "defer", "else", "fallthrough", "for", "func", "go",
    "goto", "if", "import", "interface", "map", "package", "range", "return", "select", "struct", "switch",
    "type", "var",
};

constexpr std::string_view kPredeclared[] = {
    // Types.
    "any", "bool", "byte", "comparable", "complex64", "complex128", "error", "float32", "float64", "int",
    "int8", "int16", "int32", "int64", "rune", "string", "uint", "uint8", "uint16", "uint32", "uint64",
    "uintptr",
    // Constants and the zero value.
    "true", "false", "iota", "nil",
    // Functions.
    "append", "cap", "clear", "close", "complex", "copy", "delete", "imag", "len", "make", "max", "min", "new",
    "panic", "print", "println", "real", "recover",
};
// clang-format on

bool IsWordChar(char16_t ch) { return IsIdentChar(ch) || ch > 127; }

// Whether s[from, to) is a struct tag: one or more key:"value" pairs
// separated by blanks, keys of printable characters other than blank, ":"
// and '"', values interpreted strings.
bool IsStructTag(std::u16string_view s, int from, int to) {
  const auto at = [&s](int i) { return s[static_cast<size_t>(i)]; };
  bool pairs = false;
  int i = from;
  for (;;) {
    while (i < to && at(i) == u' ') ++i;
    if (i == to) return pairs;
    const int key = i;
    while (i < to && at(i) > u' ' && at(i) < 0x7F && at(i) != u':' && at(i) != u'"') ++i;
    if (i == key || i + 1 >= to || at(i) != u':' || at(i + 1) != u'"') return false;
    // The value, through its closing quote.
    for (i += 2; i < to && at(i) != u'"'; ++i)
      if (at(i) == u'\\') ++i;
    if (i >= to) return false;
    ++i;
    if (i < to && at(i) != u' ') return false;
    pairs = true;
  }
}

// The line comments that are directives to the tools; the text just after
// "//".
constexpr std::u16string_view kDirectiveStarts[] = {
    u"go:", u" +build", u"nolint", u"lint:", u"line ", u"export ", u"extern ", u"sys ", u"sys\t", u"sysnb ", u"sysnb\t",
};

}  // namespace

TSynGoSyn::TSynGoSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkCharacter, "Character", 0, 0x800080);
  AddKindAttribute(tkDirective, "Directive", 0, 0x008080);
  AddKindAttribute(tkPredefined, "Predefined", 0, 0x800000);
  AddKindAttribute(tkStructTag, "StructTag", 0, 0x808000);
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  for (std::string_view word : kPredeclared) keywords_.Add(word, tkPredefined);
  SetDefaultFilter("Go Files (*.go)|*.go");
}

void TSynGoSyn::NextToken() {
  if (!StartToken() || BreakToken(tkSpace)) return;
  switch (range_) {
    case rsComment: return CommentBody();
    case rsRawString: return RawStringBody();
    default: return Dispatch(Cur());
  }
}

void TSynGoSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'/': return SlashProc();
    case u'"': return TokenTo(tkString, EscapedQuotedEnd(ScanText(), run_ + 1, u'"'));
    case u'\'': return TokenTo(tkCharacter, EscapedQuotedEnd(ScanText(), run_ + 1, u'\''));
    case u'`': return BackquoteProc();
    case u'.':
      if (IsDigit(Ch(run_ + 1))) return NumberProc();
      return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch) || ch > 127) return IdentProc();
      return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
  }
}

void TSynGoSyn::SlashProc() {
  switch (Ch(run_ + 1)) {
    case u'/': return LineEndToken(IsDirectiveComment() ? tkDirective : tkComment);
    case u'*':
      run_ += 2;
      range_ = rsComment;
      return CommentBody();
    default: return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
  }
}

bool TSynGoSyn::IsDirectiveComment() const {
  const std::u16string_view text = ScanText().substr(static_cast<size_t>(run_ + 2));
  return std::any_of(std::begin(kDirectiveStarts), std::end(kDirectiveStarts),
                     [text](std::u16string_view start) { return text.starts_with(start); });
}

void TSynGoSyn::CommentBody() {
  kind_ = tkComment;
  if (RunToCloser(u"*/")) range_ = rsNormal;
}

void TSynGoSyn::BackquoteProc() {
  const int close = CloseEnd(ScanText(), run_ + 1, u"`");
  if (close >= 0 && IsStructTag(ScanText(), run_ + 1, close - 1)) return TokenTo(tkStructTag, close);
  ++run_;
  range_ = rsRawString;
  RawStringBody();
}

void TSynGoSyn::RawStringBody() {
  kind_ = tkString;
  if (RunToCloser(u"`")) range_ = rsNormal;
}

void TSynGoSyn::IdentProc() {
  run_ = RunEnd(ScanText(), run_, IsWordChar);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

// Digits of the number's base with "_" between them; "." and an exponent
// ("e", or "p" after "0x") with its sign; any letters and digits after that
// ("i", or a malformed tail) stay in the number.
void TSynGoSyn::NumberProc() {
  kind_ = tkNumber;
  const char16_t base = Ch(run_ + 1) | 0x20;
  const bool hex = Cur() == u'0' && base == u'x';
  if (Cur() == u'0' && (hex || base == u'o' || base == u'b')) run_ += 2;
  const auto digits = [hex](char16_t ch) { return IsDigit(ch) || ch == u'_' || (hex && IsHexDigit(ch)); };
  run_ = RunEnd(ScanText(), run_, digits);
  if (Cur() == u'.' && Ch(run_ + 1) != u'.') run_ = RunEnd(ScanText(), run_ + 1, digits);
  const char16_t exponent = Cur() | 0x20;
  if (exponent == (hex ? u'p' : u'e')) {
    const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
    if (IsDigit(Ch(run_ + 1 + sign))) run_ = RunEnd(ScanText(), run_ + 1 + sign, digits);
  }
  run_ = IdentEnd(ScanText(), run_);
}

}  // namespace qm
