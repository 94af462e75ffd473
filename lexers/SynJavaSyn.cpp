// Java lexer.
//
// Design notes:
// - "/**" opens a documentation comment ("Documentation") unless it is the
//   empty comment "/**/", which is a plain "Comment".
// - Strings do not continue over lines; a backslash takes the character after
//   it. A string opened by three double quotes takes all three before the
//   scan for the closing quote starts.
// - "@" (annotations) and "#" are invalid symbols.
#include "lexers/SynJavaSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "abstract", "assert", "boolean", "break", "byte", "case", "catch", "char", "class", "const", "continue",
    "default", "do", "double", "else", "enum", "extends", "final", "finally", "float", "for", "goto", "if",
    "implements", "import", "instanceof", "int", "interface", "long", "native", "new", "package", "private",
    "protected", "public", "return", "short", "static", "super", "switch", "synchronized", "this", "throw",
    "throws", "transient", "try", "void", "volatile", "while", "true", "false", "null",
};
// clang-format on

}  // namespace

std::span<const std::string_view> TSynJavaSyn::Keywords() { return kKeywords; }

TSynJavaSyn::TSynJavaSyn() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkDocument, "Documentation", fsItalic, 0x800000);
  AddKindAttribute(tkUnknown, "InvalidSymbol");
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  SetDefaultFilter("Java Files (*.java)|*.java");
  range_ = rsUnknown;
}

bool TSynJavaSyn::IsIdentStartChar(char16_t ch) {
  return IsIdentStart(ch) || ch == u'$' || (ch >= 192 && ch <= 214) || (ch >= 216 && ch <= 246) ||
         (ch >= 248 && ch <= 255);
}

bool TSynJavaSyn::IsIdentifierChar(char16_t ch) const { return IsDigit(ch) || IsIdentStartChar(ch); }

void TSynJavaSyn::NextToken() {
  if (!StartCodeToken()) return;
  if (range_ == rsComment) return BlockCommentBody(tkComment);
  if (range_ == rsDocument) return BlockCommentBody(tkDocument);
  Dispatch(Cur());
}

void TSynJavaSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'"':
    case u'\'':
      // A backslash takes the character after it.
      kind_ = tkString;
      run_ = EscapedQuotedEnd(ScanText(), ch == u'"' ? OpeningQuoteEnd(ScanText(), run_) : run_ + 1, ch);
      return;
    case u'/':
      if (Ch(run_ + 1) == u'*' && Ch(run_ + 2) == u'*' && Ch(run_ + 3) != u'/') {
        range_ = rsDocument;
        run_ += 3;
        return BlockCommentBody(tkDocument);
      }
      return SlashProc(rsComment);
    default: return CodeProc<IsIdentStartChar>(ch);  // unknown: "@", "#", backslash, backquote, other codes above 126
  }
}

void TSynJavaSyn::IdentProc() {
  while (IsIdentifierChar(Cur())) ++run_;
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

// A digit (or "." and a digit), then digits, hexadecimal letters, "L", "X",
// "." and "-", stopping before "..".
void TSynJavaSyn::NumberProc() {
  TokenTo(tkNumber, NumberRunEnd(ScanText(), run_ + 1, [](char16_t ch) {
            return IsHexDigit(ch) || ch == u'L' || ch == u'l' || ch == u'X' || ch == u'x' || ch == u'-';
          }));
}

}  // namespace qm
