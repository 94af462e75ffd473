// Form-file lexer.
//
// Special cases:
// - A "{ }" comment runs over lines (state 1). On a line that continues it,
//   the first character never closes it, even when it is "}"; a "}" met in
//   normal text is an identifier token.
// - Strings are single-quoted with "''" for a quote; "#13" character codes
//   are string tokens too, so "'a'#13'b'" is three string tokens.
// - A number takes a single "." and ends with it ("1.5" is "1." and "5"),
//   but stops before "..".
#include "lexers/SynDfmSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

TSynDfmSyn::TSynDfmSyn() : TSynTokenLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol}, "Key");
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();

  keywords_.Add({"end", "object", "inherited", "inline"}, tkKey);
  range_ = rsUnknown;
  SetDefaultFilter("Borland Form Files (*.dfm;*.xfm)|*.dfm;*.xfm");
}

void TSynDfmSyn::NextToken() {
  if (!StartToken()) return;
  if (range_ == rsComment) return CommentContinuation();
  Dispatch(Cur());
}

void TSynDfmSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'{':
      range_ = rsComment;
      ++run_;
      return CommentBody();
    case u'}':
      Token(tkIdentifier, 1);
      range_ = rsUnknown;
      return;
    case u'\'': return TokenTo(tkString, DoubledQuotedEnd(ScanText(), run_ + 1, u'\''));
    case u'#':  // "#" and the digits after it: a character code, part of a string value
      return TokenTo(tkString, RunEnd(ScanText(), run_ + 1, IsDigit));
    case u'$': return TokenTo(tkNumber, RunEnd(ScanText(), run_ + 1, IsHexDigit));
    // clang-format off
    case u'(': case u')': case u',': case u'.': case u'/': case u'<': case u'=': case u'>': case u'[':
    // clang-format on
    case u']': return Token(tkSymbol, 1);
    default:
      if (IsSpace(ch)) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch)) return WordProc();
      return Token(tkUnknown, 1);
  }
}

// A line that starts inside a comment: its first character belongs to the
// comment whatever it is.
void TSynDfmSyn::CommentContinuation() {
  if (BreakToken(tkSpace)) return;
  ++run_;
  CommentBody();
}

void TSynDfmSyn::CommentBody() {
  kind_ = tkComment;
  if (RunToCloser(u"}")) range_ = rsUnknown;
}

void TSynDfmSyn::NumberProc() {
  kind_ = tkNumber;
  while (IsDigit(Cur()) || Cur() == u'e') ++run_;  // the scan copy is lower case
  if (Cur() == u'.' && Ch(run_ + 1) != u'.') ++run_;
}

void TSynDfmSyn::WordProc() {
  run_ = IdentEnd(ScanText(), run_);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

}  // namespace qm
