// Swift lexer.
//
// Special cases:
// - Block comments nest: "/*" inside one opens another level, and the
//   comment ends at the "*/" that closes the outermost (depth in the line
//   state, saturating at 0xFFFF). "/**" opens a documentation comment except
//   in "/**/"; "///" starts a documentation line, "////" a plain comment.
// - A string is cut into pieces: its text is "String", an interpolation
//   "\(expr)" is "Interpolation" and runs to its matching ")" on the same line
//   (quoted text inside it is skipped), or to the line's end.
// - "..." strings end at the line's end when not closed; """ strings run over
//   lines. "#" marks before the opening quote make a raw string: it closes
//   only at a quote followed by as many "#", and its escapes and
//   interpolations are "\#" and "\#(" with as many "#". The count is kept in
//   the line state, saturating at 255.
// - "#name" ("#if", "#available", "#selector" ...) is "Directive"; "@name" is
//   "Attribute"; `quoted names` and "$0" style names are "Identifier".
// - Letters above code 127 belong to identifiers.
// - Numbers: "0x" hexadecimal (with a fraction and a "p" exponent), "0o"
//   octal, "0b" binary, "_" between digits, a fraction and an exponent.
#include "lexers/SynSwiftSyn.h"

#include "lexers/LineScan.h"
#include "lexers/NestingScan.h"

#include <algorithm>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "associatedtype", "class", "deinit", "enum", "extension", "fileprivate", "func", "import", "init", "inout",
    "internal", "let", "open", "operator", "private", "precedencegroup", "protocol", "public", "rethrows",
    "static", "struct", "subscript", "typealias", "var", "break", "case", "catch", "continue", "default",
    "defer", "do", "else", "fallthrough", "for", "guard", "if", "in", "repeat", "return", "throw", "switch",
    "where", "while", "Any", "as", "await", "false", "is", "nil", "self", "Self", "super", "throws", "true",
    "try", "async", "actor", "some", "any", "macro",
};

// Keywords only in their context.
constexpr std::string_view kContextKeywords[] = {
    "associativity", "borrowing", "consume", "consuming", "convenience", "didSet", "dynamic", "each", "final",
    "get", "indirect", "infix", "isolated", "lazy", "left", "mutating", "none", "nonisolated", "nonmutating",
    "optional", "override", "package", "postfix", "precedence", "prefix", "Protocol", "required", "right",
    "set", "Type", "unowned", "weak", "willSet",
};
// clang-format on

constexpr uint32_t kMaxHashes = 0xFF;

bool IsWordChar(char16_t ch) { return IsIdentChar(ch) || ch > 127; }
bool IsWordStart(char16_t ch) { return IsIdentStart(ch) || ch > 127; }
bool IsOctDigit(char16_t ch) { return (ch >= u'0' && ch <= u'7') || ch == u'_'; }
bool IsBinDigit(char16_t ch) { return ch == u'0' || ch == u'1' || ch == u'_'; }
bool IsDecDigit(char16_t ch) { return IsDigit(ch) || ch == u'_'; }
bool IsHexRun(char16_t ch) { return IsHexDigit(ch) || ch == u'_'; }

}  // namespace

TSynSwiftSyn::TSynSwiftSyn() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkAttribute, "Attribute", 0, 0x808000);
  AddKindAttribute(tkDirective, "Directive", 0, 0x008080);
  AddKindAttribute(tkDocumentation, "Documentation", fsItalic, 0x808000);
  AddKindAttribute(tkInterpolation, "Interpolation", 0, 0x800080);
  AddKindAttribute(tkNonReservedKey, "NonreservedKeyword", fsBold);
  ShowKindAs(tkUnknown, tkSymbol);
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  for (std::string_view word : kContextKeywords) keywords_.Add(word, tkNonReservedKey);
  SetDefaultFilter("Swift Files (*.swift)|*.swift");
}

void TSynSwiftSyn::NextToken() {
  if (!StartCodeToken()) return;
  switch (Mode()) {
    case rsComment:
    case rsDocumentation: return CommentBody();
    case rsString:
    case rsMultiString: {
      const int escape = Cur() == u'\\' ? EscapeEnd(run_) : -1;
      if (escape >= 0 && Ch(escape) == u'(') return InterpolationProc(escape + 1);
      kind_ = tkString;
      return StringBody();
    }
    default: return Dispatch(Cur());
  }
}

void TSynSwiftSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'/': return SlashProc();
    case u'"': return StringProc(0);
    case u'#': return HashProc();
    case u'@': return AttributeProc();
    case u'`': return BacktickProc();
    case u'.':
      if (IsDigit(Ch(run_ + 1))) return NumberProc();
      return Token(tkSymbol, RepeatCount(ScanText(), run_, u'.'));  // ".", "..", "..."
    case u'$':
      if (IsWordChar(Ch(run_ + 1))) return TokenTo(tkIdentifier, RunEnd(ScanText(), run_ + 1, IsWordChar));
      return Token(tkSymbol, 1);
    default: return CodeProc<IsWordStart>(ch);
  }
}

void TSynSwiftSyn::SlashProc() {
  const char16_t third = Ch(run_ + 2);
  switch (Ch(run_ + 1)) {
    case u'/': return LineEndToken(third == u'/' && Ch(run_ + 3) != u'/' ? tkDocumentation : tkComment);
    case u'*':
      range_ = (third == u'*' && Ch(run_ + 3) != u'/' ? rsDocumentation : rsComment) | 1u << 16;
      run_ += 2;
      return CommentBody();
    default: return OperatorProc();
  }
}

// The rest of a comment from the scan position, at the depth in the state
// (a state without a depth counts as one level).
void TSynSwiftSyn::CommentBody() {
  kind_ = Mode() == rsDocumentation ? tkDocumentation : tkComment;
  uint32_t depth = std::max(range_ >> 16, 1u);
  run_ = NestedCommentEnd(ScanText(), run_, depth);
  range_ = depth == 0 ? rsUnknown : Mode() | depth << 16;
}

// "#" marks before a quote open a raw string; "#name" is a directive.
void TSynSwiftSyn::HashProc() {
  const int hashes = RepeatCount(ScanText(), run_, u'#');
  if (Ch(run_ + hashes) == u'"') {
    run_ += hashes;
    return StringProc(hashes);
  }
  if (hashes == 1 && IsWordStart(Ch(run_ + 1))) return TokenTo(tkDirective, RunEnd(ScanText(), run_ + 1, IsWordChar));
  Token(tkSymbol, hashes);
}

// At the opening quote, after hashes "#" marks: three quotes open a
// multi-line string.
void TSynSwiftSyn::StringProc(int hashes) {
  kind_ = tkString;
  const bool multi = Ch(run_ + 1) == u'"' && Ch(run_ + 2) == u'"';
  range_ = (multi ? rsMultiString : rsString) | std::min(static_cast<uint32_t>(hashes), kMaxHashes) << 8;
  run_ += multi ? 3 : 1;
  StringBody();
}

int TSynSwiftSyn::EscapeEnd(int i) const {
  const int hashes = static_cast<int>(Hashes());
  if (hashes == 0) return i + 1;
  return RepeatCount(ScanText(), i + 1, u'#') >= hashes ? i + 1 + hashes : -1;
}

// Whether the quote at i closes the string: three quotes for a multi-line
// one, then the string's "#" marks.
bool TSynSwiftSyn::ClosesString(int i) const {
  if (Mode() == rsMultiString) {
    if (Ch(i + 1) != u'"' || Ch(i + 2) != u'"') return false;
    i += 2;
  }
  return Hashes() == 0 || RepeatCount(ScanText(), i + 1, u'#') >= static_cast<int>(Hashes());
}

// String text from the scan position up to an interpolation, the closing
// quote or the line's end.
void TSynSwiftSyn::StringBody() {
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return EndLineString();
    if (ch == u'\\') {
      const int escape = EscapeEnd(run_);
      if (escape >= 0) {
        if (Ch(escape) == u'(') return;
        run_ = IsLineEnd(Ch(escape)) ? escape : escape + 1;
        continue;
      }
    } else if (ch == u'"' && ClosesString(run_)) {
      run_ += (Mode() == rsMultiString ? 3 : 1) + static_cast<int>(Hashes());
      range_ = rsUnknown;
      return;
    }
    ++run_;
  }
}

// "\(" (or "\#(" in a raw string) up to its matching ")" on this line; from
// is the index after "(".
void TSynSwiftSyn::InterpolationProc(int from) {
  kind_ = tkInterpolation;
  run_ = BalancedEnd(ScanText(), from, u'(', u')');
  EndLineString();
}

// A "..." string does not go on to the next line.
void TSynSwiftSyn::EndLineString() {
  if (Mode() == rsString && IsLineEnd(Cur())) range_ = rsUnknown;
}

void TSynSwiftSyn::AttributeProc() {
  if (!IsWordStart(Ch(run_ + 1))) return Token(tkSymbol, 1);
  TokenTo(tkAttribute, RunEnd(ScanText(), run_ + 1, IsWordChar));
}

void TSynSwiftSyn::BacktickProc() { TokenTo(tkIdentifier, PlainQuotedEnd(ScanText(), run_ + 1, u'`')); }

void TSynSwiftSyn::IdentProc() {
  run_ = RunEnd(ScanText(), run_, IsWordChar);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

void TSynSwiftSyn::NumberProc() {
  kind_ = tkNumber;
  const std::u16string_view s = ScanText();
  const char16_t radix = Cur() == u'0' ? Ch(run_ + 1) : u'\0';
  if (radix == u'x') {
    run_ = RunEnd(s, run_ + 2, IsHexRun);
    if (Cur() == u'.' && IsHexDigit(Ch(run_ + 1))) run_ = RunEnd(s, run_ + 1, IsHexRun);
    if ((Cur() | 0x20) != u'p') return;
  } else if (radix == u'o') {
    run_ = RunEnd(s, run_ + 2, IsOctDigit);
    return;
  } else if (radix == u'b') {
    run_ = RunEnd(s, run_ + 2, IsBinDigit);
    return;
  } else {
    run_ = RunEnd(s, run_, IsDecDigit);
    if (Cur() == u'.' && IsDigit(Ch(run_ + 1))) run_ = RunEnd(s, run_ + 1, IsDecDigit);
    if ((Cur() | 0x20) != u'e') return;
  }
  // An exponent ("e" or "p"), taken only with its digits.
  const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
  if (IsDigit(Ch(run_ + 1 + sign))) run_ = RunEnd(s, run_ + 1 + sign, IsDecDigit);
}

}  // namespace qm
