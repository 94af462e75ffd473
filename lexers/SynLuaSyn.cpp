// Lua lexer.
//
// Special cases:
// - "--" comments to the line's end; "---" is an LDoc documentation line,
//   "Documentation". "--" directly before a long bracket ("[[", "[==[")
//   opens a long comment that runs over lines to the closing bracket of the
//   same level ("]]", "]==]"); "--[[--" opens an LDoc documentation
//   comment, "Documentation", that runs the same way.
// - Long brackets outside comments are long strings, "String", over lines.
//   The level ("=" count) is kept in the line state, saturating at 0xFFFF
//   (a saturated level is closed by any bracket at least that long).
// - '...' and "..." strings: a backslash takes the character after it. A
//   backslash as the line's last character, or "\z" followed by nothing but
//   blanks, continues the string on the next line; otherwise a string not
//   closed ends at the line's end.
// - Names of the standard library (print, pairs, string, table ...) are
//   "Library"; letters above code 127 belong to names.
// - Numbers: decimals with a fraction and an exponent, "0x" hexadecimals
//   with a fraction and a "p" exponent.
#include "lexers/SynLuaSyn.h"

#include "lexers/CFamilyScan.h"
#include "lexers/LineScan.h"
#include "lexers/NestingScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if", "in", "local",
    "nil", "not", "or", "repeat", "return", "then", "true", "until", "while",
};

// Global functions and variables, the library tables, and "self".
constexpr std::string_view kLibrary[] = {
    "assert", "collectgarbage", "dofile", "error", "getmetatable", "ipairs", "load", "loadfile", "next",
    "pairs", "pcall", "print", "rawequal", "rawget", "rawlen", "rawset", "require", "select", "setmetatable",
    "tonumber", "tostring", "type", "xpcall", "warn", "unpack", "loadstring", "setfenv", "getfenv", "module",
    "_G", "_VERSION", "_ENV", "coroutine", "debug", "io", "math", "os", "package", "string", "table", "utf8",
    "bit32", "self",
};
// clang-format on

bool IsWordChar(char16_t ch) { return IsIdentChar(ch) || ch > 127; }
bool IsWordStart(char16_t ch) { return IsIdentStart(ch) || ch > 127; }

}  // namespace

TSynLuaSyn::TSynLuaSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkDocumentation, "Documentation", fsItalic, 0x808000);
  AddKindAttribute(tkLibrary, "Library", fsBold, 0x800000);
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  for (std::string_view word : kLibrary) keywords_.Add(word, tkLibrary);
  SetDefaultFilter("Lua Files (*.lua)|*.lua");
}

void TSynLuaSyn::NextToken() {
  if (!StartToken() || BreakToken(tkSpace)) return;
  switch (Mode()) {
    case rsLongComment:
    case rsLongDocumentation:
    case rsLongString: return LongBody();
    case rsSingleString: kind_ = tkString; return StringBody(u'\'');
    case rsDoubleString: kind_ = tkString; return StringBody(u'"');
    default: return Dispatch(Cur());
  }
}

void TSynLuaSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'-': return DashProc();
    case u'[': return BracketProc();
    case u'"':
    case u'\'': return StringProc(ch);
    case u'.':
      if (IsDigit(Ch(run_ + 1))) return NumberProc();
      return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsWordStart(ch)) return IdentProc();
      return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
  }
}

int TSynLuaSyn::LongOpenerLevel(int i) const {
  if (Ch(i) != u'[') return -1;
  const int level = RepeatCount(ScanText(), i + 1, u'=');
  return Ch(i + 1 + level) == u'[' ? level : -1;
}

void TSynLuaSyn::DashProc() {
  if (Ch(run_ + 1) != u'-') return Token(tkSymbol, 1);
  const int level = LongOpenerLevel(run_ + 2);
  if (level < 0) return LineEndToken(Ch(run_ + 2) == u'-' ? tkDocumentation : tkComment);
  run_ += 4 + level;
  const bool documentation = Cur() == u'-' && Ch(run_ + 1) == u'-';
  range_ = (documentation ? rsLongDocumentation : rsLongComment) | SaturatedCount(level) << 16;
  LongBody();
}

void TSynLuaSyn::BracketProc() {
  const int level = LongOpenerLevel(run_);
  if (level < 0) return Token(tkSymbol, 1);
  range_ = rsLongString | SaturatedCount(level) << 16;
  run_ += 2 + level;
  LongBody();
}

// The rest of a long comment or string from the scan position: through "]",
// "=" marks of its level and "]", or to the line's end.
void TSynLuaSyn::LongBody() {
  kind_ = Mode() == rsLongString ? tkString : Mode() == rsLongComment ? tkComment : tkDocumentation;
  const uint32_t level = range_ >> 16;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    ++run_;
    if (ch != u']') continue;
    const int marks = RepeatCount(ScanText(), run_, u'=');
    if (Ch(run_ + marks) == u']' && CountMatches(marks, level)) {
      run_ += marks + 1;
      range_ = rsUnknown;
      return;
    }
  }
}

void TSynLuaSyn::StringProc(char16_t quote) {
  kind_ = tkString;
  ++run_;
  StringBody(quote);
}

// String text from the scan position to the closing quote or the line's
// end; continues the string on the next line after "\" or "\z" at the end.
void TSynLuaSyn::StringBody(char16_t quote) {
  range_ = rsUnknown;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    ++run_;
    if (ch == quote) return;
    if (ch != u'\\') continue;
    if (Cur() == u'z') {
      run_ = RunEnd(ScanText(), run_ + 1, [](char16_t c) { return IsSpace(c) && !IsBreak(c); });
    } else if (!IsLineEnd(Cur())) {
      ++run_;
      continue;
    }
    if (IsLineEnd(Cur())) {
      range_ = quote == u'"' ? rsDoubleString : rsSingleString;
      return;
    }
  }
}

void TSynLuaSyn::IdentProc() {
  run_ = RunEnd(ScanText(), run_, IsWordChar);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

void TSynLuaSyn::NumberProc() {
  kind_ = tkNumber;
  const std::u16string_view s = ScanText();
  const bool hex = Cur() == u'0' && (Ch(run_ + 1) | 0x20) == u'x';
  bool (*digit)(char16_t) = hex ? IsHexDigit : IsDigit;
  run_ = RunEnd(s, hex ? run_ + 2 : run_, digit);
  if (Cur() == u'.' && Ch(run_ + 1) != u'.') run_ = RunEnd(s, run_ + 1, digit);
  const char16_t exponent = Cur() | 0x20;
  if (exponent == (hex ? u'p' : u'e')) {
    const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
    if (IsDigit(Ch(run_ + 1 + sign))) run_ = RunEnd(s, run_ + 1 + sign, IsDigit);
  }
}

}  // namespace qm
