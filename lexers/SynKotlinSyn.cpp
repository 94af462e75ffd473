// Kotlin lexer.
//
// Special cases:
// - Block comments nest: "/*" inside one opens another level, and the
//   comment ends at the "*/" that closes the outermost. The depth is kept in
//   the line state (saturating at 0xFFFF). "/**" opens a KDoc comment,
//   "Documentation", except in "/**/".
// - A string is cut into pieces: its text is "String", a template "$name" or
//   "${expr}" is "Interpolation". A "${" template runs to its matching "}" on
//   the same line (quoted text and braces inside it are skipped), or to the
//   line's end.
// - "..." strings end at the line's end when not closed. A backslash takes
//   the character after it, so "\$" is text. """...""" raw strings have no
//   escapes, run over lines and end at the last quote of a run of three or
//   more.
// - 'a' and '\n' are "Character"; "@Name" (annotations and labels) is
//   "Annotation"; `quoted names` are "Identifier".
// - Letters above code 127 belong to identifiers.
// - Numbers: "0x" hexadecimal, "0b" binary, "_" between digits, a fraction
//   and an exponent, and any of the suffixes "L", "f", "F", "u", "U".
#include "lexers/SynKotlinSyn.h"

#include "lexers/LineScan.h"
#include "lexers/NestingScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kHardKeywords[] = {
    "as", "break", "class", "continue", "do", "else", "false", "for", "fun", "if", "in", "interface", "is",
    "null", "object", "package", "return", "super", "this", "throw", "true", "try", "typealias", "typeof",
    "val", "var", "when", "while",
};

// Soft keywords (keywords only in their context) and modifiers.
constexpr std::string_view kSoftKeywords[] = {
    "by", "catch", "constructor", "delegate", "dynamic", "field", "file", "finally", "get", "import", "init",
    "param", "property", "receiver", "set", "setparam", "value", "where", "it",
    "abstract", "actual", "annotation", "companion", "const", "crossinline", "data", "enum", "expect",
    "external", "final", "infix", "inline", "inner", "internal", "lateinit", "noinline", "open", "operator",
    "out", "override", "private", "protected", "public", "reified", "sealed", "suspend", "tailrec", "vararg",
};
// clang-format on

// An identifier character, or any character above code 127.
bool IsWordChar(char16_t ch) { return IsIdentChar(ch) || ch > 127; }
bool IsWordStart(char16_t ch) { return IsIdentStart(ch) || ch > 127; }
// What may follow "$" for it to begin a template.
bool IsTemplateStart(char16_t ch) { return IsIdentStart(ch) || ch == u'{'; }
bool IsSuffix(char16_t ch) { return ch == u'L' || ch == u'f' || ch == u'F' || ch == u'u' || ch == u'U'; }

}  // namespace

TSynKotlinSyn::TSynKotlinSyn() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkAnnotation, "Annotation", 0, 0x808000);
  AddKindAttribute(tkCharacter, "Character", 0, 0x000080);
  AddKindAttribute(tkDocumentation, "Documentation", fsItalic, 0x808000);
  AddKindAttribute(tkInterpolation, "Interpolation", 0, 0x800080);
  AddKindAttribute(tkNonReservedKey, "NonreservedKeyword", fsBold);
  ShowKindAs(tkUnknown, tkSymbol);
  SaveAttributeDefaults();

  for (std::string_view word : kHardKeywords) keywords_.Add(word, tkKey);
  for (std::string_view word : kSoftKeywords) keywords_.Add(word, tkNonReservedKey);
  SetDefaultFilter("Kotlin Files (*.kt;*.kts)|*.kt;*.kts");
}

void TSynKotlinSyn::NextToken() {
  if (!StartCodeToken()) return;
  switch (Mode()) {
    case rsComment:
    case rsDocumentation: return CommentBody();
    case rsString:
    case rsRawString:
      if (Cur() == u'$' && IsTemplateStart(Ch(run_ + 1))) return TemplateProc();
      kind_ = tkString;
      return StringBody();
    default: return Dispatch(Cur());
  }
}

void TSynKotlinSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'/': return SlashProc();
    case u'"': return StringProc();
    case u'\'': return CharacterProc();
    case u'@': return AnnotationProc();
    case u'`': return BacktickProc();
    case u'.':
      if (IsDigit(Ch(run_ + 1))) return NumberProc();
      return Token(tkSymbol, RepeatCount(ScanText(), run_, u'.'));  // ".", "..", "..."
    default: return CodeProc<IsWordStart>(ch);
  }
}

void TSynKotlinSyn::SlashProc() {
  switch (Ch(run_ + 1)) {
    case u'/': return LineEndToken(tkComment);
    case u'*':
      range_ = Ch(run_ + 2) == u'*' && Ch(run_ + 3) != u'/' ? rsDocumentation : rsComment;
      range_ |= 1u << 16;
      run_ += 2;
      return CommentBody();
    default: return OperatorProc();
  }
}

// The rest of a comment from the scan position, at the depth in the state
// (a state without a depth counts as one level).
void TSynKotlinSyn::CommentBody() {
  kind_ = Mode() == rsDocumentation ? tkDocumentation : tkComment;
  uint32_t depth = range_ >> 16;
  if (depth == 0) depth = 1;
  run_ = NestedCommentEnd(ScanText(), run_, depth);
  range_ = depth == 0 ? rsUnknown : Mode() | depth << 16;
}

// At the opening quote: three open a raw string.
void TSynKotlinSyn::StringProc() {
  kind_ = tkString;
  const bool raw = Ch(run_ + 1) == u'"' && Ch(run_ + 2) == u'"';
  range_ = raw ? rsRawString : rsString;
  run_ += raw ? 3 : 1;
  StringBody();
}

// String text from the scan position up to a template, the closing quote or
// the line's end.
void TSynKotlinSyn::StringBody() {
  const bool raw = Mode() == rsRawString;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch) || (ch == u'$' && IsTemplateStart(Ch(run_ + 1)))) return EndLineString();
    if (ch == u'\\' && !raw) {
      run_ += IsLineEnd(Ch(run_ + 1)) ? 1 : 2;
      continue;
    }
    if (ch == u'"' && (!raw || (Ch(run_ + 1) == u'"' && Ch(run_ + 2) == u'"'))) {
      run_ = raw ? run_ + RepeatCount(ScanText(), run_, u'"') : run_ + 1;
      range_ = rsUnknown;
      return;
    }
    ++run_;
  }
}

// "$name", or "${" up to its matching "}" on this line.
void TSynKotlinSyn::TemplateProc() {
  kind_ = tkInterpolation;
  ++run_;
  if (Cur() != u'{') {
    run_ = RunEnd(ScanText(), run_, IsWordChar);
    return EndLineString();
  }
  run_ = BalancedEnd(ScanText(), run_ + 1, u'{', u'}');
  EndLineString();
}

// A "..." string does not go on to the next line.
void TSynKotlinSyn::EndLineString() {
  if (Mode() == rsString && IsLineEnd(Cur())) range_ = rsUnknown;
}

void TSynKotlinSyn::CharacterProc() { TokenTo(tkCharacter, EscapedQuotedEnd(ScanText(), run_ + 1, u'\'')); }

void TSynKotlinSyn::AnnotationProc() {
  if (!IsWordStart(Ch(run_ + 1))) return Token(tkSymbol, 1);
  TokenTo(tkAnnotation, RunEnd(ScanText(), run_ + 1, IsWordChar));
}

void TSynKotlinSyn::BacktickProc() { TokenTo(tkIdentifier, PlainQuotedEnd(ScanText(), run_ + 1, u'`')); }

void TSynKotlinSyn::IdentProc() {
  run_ = RunEnd(ScanText(), run_, IsWordChar);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

void TSynKotlinSyn::NumberProc() {
  kind_ = tkNumber;
  const std::u16string_view s = ScanText();
  const char16_t radix = Ch(run_ + 1) | 0x20;
  if (Cur() == u'0' && radix == u'x') {
    run_ = RunEnd(s, run_ + 2, [](char16_t ch) { return IsHexDigit(ch) || ch == u'_'; });
  } else if (Cur() == u'0' && radix == u'b') {
    run_ = RunEnd(s, run_ + 2, [](char16_t ch) { return ch == u'0' || ch == u'1' || ch == u'_'; });
  } else {
    const auto digits = [](char16_t ch) { return IsDigit(ch) || ch == u'_'; };
    run_ = RunEnd(s, run_, digits);
    if (Cur() == u'.' && IsDigit(Ch(run_ + 1))) run_ = RunEnd(s, run_ + 1, digits);
    if ((Cur() | 0x20) == u'e') {
      const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
      if (IsDigit(Ch(run_ + 1 + sign))) run_ = RunEnd(s, run_ + 1 + sign, digits);
    }
  }
  run_ = RunEnd(s, run_, IsSuffix);
}

}  // namespace qm
