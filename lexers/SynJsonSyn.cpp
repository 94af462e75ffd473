// JSON lexer.
//
// Special cases:
// - A string is an object key ("Key", not checked) when the first character
//   after it on its line, past blanks, is ":"; otherwise it is a "String".
//   A key whose ":" stands on the next line is therefore taken for a value:
//   the lexer looks at one line only.
// - A string ends at its closing quote or at the line's end; a backslash
//   takes the quote or backslash after it.
// - "//" line comments and "/* */" block comments (over lines, state 1) are
//   accepted everywhere, as in JSON with comments.
// - Bare words (true, false, null, and the names JSON5 allows as keys) are
//   "ReservedWord" when listed, else "Identifier"; "-", "+" and "." before
//   a digit start a number, which runs over digits, letters (exponent, hex,
//   Infinity), "." and signs after an exponent letter.
#include "lexers/SynJsonSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

constexpr std::string_view kReserved[] = {"true", "false", "null", "Infinity", "NaN"};

bool IsNumberChar(char16_t ch) { return IsIdentChar(ch) || ch == u'.'; }

}  // namespace

TSynJsonSyn::TSynJsonSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkReserved, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkKey, "Key", 0, 0x800000);
  SaveAttributeDefaults();
  for (std::string_view word : kReserved) keywords_.Add(word, tkReserved);
  SetDefaultFilter("JSON Files (*.json;*.jsonc)|*.json;*.jsonc");
}

void TSynJsonSyn::NextToken() {
  if (!StartToken()) return;
  if (range_ == rsComment) {
    if (BreakToken(tkSpace)) return;
    return BlockCommentBody();
  }
  Dispatch(Cur());
}

void TSynJsonSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'"':
    case u'\'': return StringProc();
    case u'/': return SlashProc();
    case u'-':
    case u'+':
    case u'.':
      if (IsDigit(Ch(run_ + 1)) || (ch != u'.' && Ch(run_ + 1) == u'.' && IsDigit(Ch(run_ + 2)))) return NumberProc();
      if (ch != u'.' && IsLetter(Ch(run_ + 1))) return NumberProc();  // -Infinity
      return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch) || ch == u'$') return WordProc();
      return Token(tkSymbol, 1);
  }
}

void TSynJsonSyn::SlashProc() {
  const char16_t next = Ch(run_ + 1);
  if (next == u'/') return LineEndToken(tkComment);
  if (next != u'*') return Token(tkSymbol, 1);
  run_ += 2;
  range_ = rsComment;
  BlockCommentBody();
}

void TSynJsonSyn::BlockCommentBody() {
  kind_ = tkComment;
  if (RunToCloser(u"*/")) range_ = rsNormal;
}

// Double quotes, or single quotes as JSON5 allows.
void TSynJsonSyn::StringProc() {
  const char16_t quote = Cur();
  run_ = EscapedQuotedEnd(ScanText(), run_ + 1, quote);
  // A string cut off by the line's end has nothing after it: never a key.
  kind_ = Ch(SpaceEnd(ScanText(), run_)) == u':' ? tkKey : tkString;
}

void TSynJsonSyn::NumberProc() {
  run_ = RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return IsNumberChar(ch); });
  // A sign after an exponent letter: 1e-5, 2E+10.
  while ((Cur() == u'-' || Cur() == u'+') && (Ch(run_ - 1) | 0x20) == u'e' && IsDigit(Ch(run_ + 1)))
    run_ = RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return IsNumberChar(ch); });
  kind_ = tkNumber;
}

void TSynJsonSyn::WordProc() {
  run_ = RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return IsIdentChar(ch) || ch == u'$'; });
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
  if (kind_ == tkIdentifier && Ch(SpaceEnd(ScanText(), run_)) == u':') kind_ = tkKey;
}

}  // namespace qm
