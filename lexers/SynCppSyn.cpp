// C/C++ lexer.
//
// Design notes:
// - "asm", "_asm" and "__asm" open an assembler statement (state 4, up to
//   ";"); a "{" right after it opens an assembler block (state 5, up to "}").
//   Inside them every token except comments and blanks is reported as
//   "Assembler", so strings there are not checked but comments are. The
//   token that opens the region keeps its own kind (asmStart_).
// - A preprocessor line stops before "//" and "/*"; a block comment opened in
//   it (state 7) hands the rest of its closing line back to the preprocessor
//   (state 11). A final backslash continues the line (state 11) and a string
//   (state 10).
#include "lexers/SynCppSyn.h"

#include "lexers/LineScan.h"
#include "platform/CaseMap.h"

namespace qm {

using namespace scan;

namespace {

constexpr int kAsmKeyword = 100;  // keyword-table kind of the assembler keywords

// clang-format off
constexpr std::string_view kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq", "_asm", "__asm",
    "restrict",
};
// clang-format on

}  // namespace

std::span<const std::string_view> TSynCppSyn::Keywords() { return kKeywords; }

TSynCppSyn::TSynCppSyn() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkAsm, "Assembler");
  AddKindAttribute(tkDirective, "Preprocessor", 0, 0x008000);
  AddKindAttribute(tkUnknown, "IllegalChar");
  AddKindAttribute(tkChar, "Character");
  AddKindAttribute(tkFloat, "Float");
  AddKindAttribute(tkHex, "Hexadecimal");
  AddKindAttribute(tkOctal, "Octal");
  SaveAttributeDefaults();

  keywords_.Add({"asm", "_asm", "__asm"}, kAsmKeyword);  // first: a word keeps the kind it was added with
  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  SetDefaultFilter(
      "C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|"
      "*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu");
}

// Notes once per line whether it is a preprocessor line: whether its first
// character above code 32 is "#" (a NUL counts as a character, as it does in
// the scan copy).
void TSynCppSyn::StartLine(std::u16string_view line, int lineIndex) {
  size_t i = 0;
  while (i < line.size() && line[i] != u'\0' && line[i] <= 32) ++i;
  hashLine_ = i < line.size() && line[i] == u'#';
  TSynCFamilyLexer::StartLine(line, lineIndex);
}

void TSynCppSyn::NextToken() {
  asmStart_ = false;
  const bool opener = TakeOpener();
  if (!StartCodeToken() || ContinuedLineProc()) return;
  switch (range_) {
    case rsAnsiC:
    case rsAnsiCAsm:
    case rsAnsiCAsmBlock:
    case rsDirectiveComment:
      kind_ = tkComment;
      if (opener) run_ += 2;  // the "/*" the preprocessor token stopped at: "/*/" does not close
      return CommentBody();
    default: return Dispatch(Cur());
  }
}

void TSynCppSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'"': return ContinuedStringProc();
    case u'\'': return TokenTo(tkChar, EscapedQuotedEnd(ScanText(), run_ + 1, u'\''));
    case u'#':
      if (!hashLine_) return Token(tkUnknown, 1);
      return DirectiveProc();
    case u'/': return SlashProc();
    case u';':
      Token(tkSymbol, 1);
      if (range_ == rsAsm) range_ = rsUnknown;
      return;
    case u'{':
      Token(tkSymbol, 1);
      if (range_ == rsAsm) {
        range_ = rsAsmBlock;
        asmStart_ = true;
      }
      return;
    case u'}':
      Token(tkSymbol, 1);
      if (range_ == rsAsmBlock) range_ = rsUnknown;
      return;
    default: return CodeProc(ch);  // unknown: "@", "$", backslash, backquote, codes above 126
  }
}

// A block comment opened in an assembler region returns to it when it closes.
void TSynCppSyn::SlashProc() {
  if (Ch(run_ + 1) == u'/') return LineEndToken(tkComment);
  if (Ch(run_ + 1) != u'*') return OperatorProc();
  range_ = range_ == rsAsm ? rsAnsiCAsm : range_ == rsAsmBlock ? rsAnsiCAsmBlock : rsAnsiC;
  kind_ = tkComment;
  run_ += 2;
  CommentBody();
}

// The rest of a block comment from the scan position: through "*/", or to the
// line's end with the state kept.
void TSynCppSyn::CommentBody() {
  if (!RunToCloser(u"*/")) return;
  switch (range_) {
    case rsAnsiCAsm: range_ = rsAsm; break;
    case rsAnsiCAsmBlock: range_ = rsAsmBlock; break;
    case rsDirectiveComment: range_ = run_ < len_ ? rsMultiLineDirective : rsUnknown; break;
    default: range_ = rsUnknown;
  }
}

void TSynCppSyn::IdentProc() {
  run_ = IdentEnd(ScanText(), run_);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
  if (kind_ == kAsmKeyword) {
    kind_ = tkKey;
    range_ = rsAsm;
    asmStart_ = true;
  }
}

bool TSynCppSyn::Occurs(int from, int to, char16_t lower) const {
  for (int i = from; i < to; ++i)
    if (AsciiLower(Ch(i)) == lower) return true;
  return false;
}

// Numbers: decimal, octal ("0" and a digit 0 to 7), hexadecimal ("0x" and a
// hexadecimal digit), floats with "." or an exponent, and the suffixes "u",
// "l", "ll" and "f". A malformed number becomes "IllegalChar"; the rules fix
// where the next token begins.
void TSynCppSyn::NumberProc() {
  const int start = tokenPos_;
  kind_ = tkNumber;
  run_ = start + 1;
  for (;;) {
    const char16_t ch = Cur();
    const char16_t prev = AsciiLower(Ch(run_ - 1));
    const char16_t next = Ch(run_ + 1);
    switch (AsciiLower(ch)) {
      case u'+':
      case u'-':
        if (kind_ != tkFloat || prev != u'e') return;
        ++run_;
        if (next != u'+' && next != u'-' && !IsDigit(next)) {
          kind_ = tkUnknown;
          return;
        }
        continue;
      case u'.':
        if (next == u'.') return;
        if (kind_ == tkHex) {
          kind_ = tkUnknown;
          return;
        }
        kind_ = tkFloat;
        ++run_;
        continue;
      // clang-format off
      case u'0': case u'1': case u'2': case u'3': case u'4': case u'5': case u'6': case u'7':
        if (run_ == start + 1 && Ch(start) == u'0') kind_ = tkOctal;
        // clang-format on
        ++run_;
        continue;
      case u'8':
      case u'9':
        if (Ch(start) == u'0' && kind_ != tkHex && kind_ != tkFloat) kind_ = tkUnknown;
        ++run_;
        continue;
      // clang-format off
      case u'a': case u'b': case u'c': case u'd':
        if (kind_ == tkHex) {
          // clang-format on
          ++run_;
          continue;
        }
        break;
      case u'e':
        if (kind_ == tkHex) {
          ++run_;
          continue;
        }
        if (!IsDigit(Ch(run_ - 1))) break;
        if (Occurs(start, run_, u'e')) {
          kind_ = tkUnknown;
          break;
        }
        if (next == u'+' || next == u'-' || IsDigit(next)) {
          kind_ = tkFloat;
          ++run_;
          continue;
        }
        break;
      case u'f':
        if (kind_ == tkHex) {
          ++run_;
          continue;
        }
        if (Occurs(start, run_, u'f')) {
          kind_ = tkUnknown;
          break;
        }
        if (kind_ == tkFloat && prev == u'l') break;
        kind_ = tkFloat;
        ++run_;
        continue;
      case u'l':
        if (Occurs(start, run_ - 1, u'l')) {  // "ll" is allowed, "lul" is not
          kind_ = tkUnknown;
          break;
        }
        if (kind_ == tkFloat && prev == u'f') break;
        ++run_;
        continue;
      case u'u':
        if (kind_ == tkFloat) break;
        if (Occurs(start, run_, u'u')) {
          kind_ = tkUnknown;
          break;
        }
        ++run_;
        continue;
      case u'x':
        if (run_ == start + 1 && Ch(start) == u'0' && IsHexDigit(next)) {
          kind_ = tkHex;
          ++run_;
          continue;
        }
        if (!IsIdentChar(next) && AsciiLower(Ch(start + 1)) == u'x') {
          ++run_;
          kind_ = tkUnknown;
        }
        break;
      default: break;
    }
    // The number ends here; a letter or "_" glued to it makes it malformed.
    if (IsIdentStart(Cur())) kind_ = tkUnknown;
    return;
  }
}

int TSynCppSyn::TokenKind() const {
  const bool inAsm = range_ == rsAsm || range_ == rsAsmBlock;
  if (inAsm && !asmStart_ && kind_ != tkComment && kind_ != tkSpace && kind_ != tkNull) return tkAsm;
  return kind_;
}

TSynHighlighterAttributes* TSynCppSyn::TokenAttribute() const { return KindAttribute(TokenKind()); }

}  // namespace qm
