// TOML lexer.
//
// Special cases:
// - A bare word or quoted string followed (past blanks) by "=" or "." is a
//   key ("Key"); a bare word that is not a key is "ReservedWord" when it is
//   true, false, inf or nan, else "Identifier".
// - "[" as the first character of a line outside any array or inline table
//   opens a table header: "[name]" and "[[name]]" up to the closing bracket
//   (quoted parts included) are one "Section" token. Elsewhere brackets and
//   braces are symbols whose depth the state keeps over lines, so a nested
//   array at the start of a line in a multi-line array is no header.
// - Basic strings "..." take backslash escapes; literal strings '...' take
//   none. Both end at the line's end when not closed.
// - """ and ''' open multi-line strings that run over lines (modes 1 and 2)
//   to three quotes of their kind; up to two more quotes directly after the
//   three belong to the string. A backslash in a basic one takes the
//   character after it, and at a line's end simply leaves the string open.
// - A digit, "+" or "-" starts a number or date: the run of letters, digits,
//   "_", ".", ":", "+" and "-" (1e+10, 0x_ff, 1979-05-27T07:32:00-08:00).
#include "lexers/SynTomlSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

constexpr std::string_view kReserved[] = {"true", "false", "inf", "nan"};

bool IsBareKeyChar(char16_t ch) { return IsIdentChar(ch) || ch == u'-'; }
bool IsNumberChar(char16_t ch) { return IsIdentChar(ch) || ch == u'.' || ch == u':' || ch == u'+' || ch == u'-'; }

}  // namespace

TSynTomlSyn::TSynTomlSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkReserved, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkKey, "Key", 0, 0x800000);
  AddKindAttribute(tkSection, "Section", fsBold, 0x800080);
  SaveAttributeDefaults();
  for (std::string_view word : kReserved) keywords_.Add(word, tkReserved);
  SetDefaultFilter("TOML Files (*.toml)|*.toml");
}

void TSynTomlSyn::NextToken() {
  if (!StartToken()) return;
  if (Mode() != rsNormal) {
    if (BreakToken(tkSpace)) return;
    kind_ = tkString;
    return MultiLineBody();
  }
  Dispatch(Cur());
}

void TSynTomlSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#': return LineEndToken(tkComment);
    case u'"':
    case u'\'': return StringProc();
    case u'[':
      if (Depth() == 0 && SpaceEnd(ScanText(), 0) == run_) return HeaderProc();
      return OpenProc();
    case u'{': return OpenProc();
    case u']':
    case u'}': return CloseProc();
    case u'+':
    case u'-':
      if (IsDigit(Ch(run_ + 1)) || IsLetter(Ch(run_ + 1))) return NumberProc();  // -1, +inf
      if (ch == u'-') return BareProc();
      return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return KeyFollows(false) ? BareProc() : NumberProc();
      if (IsBareKeyChar(ch)) return BareProc();
      return Token(tkSymbol, 1);
  }
}

void TSynTomlSyn::OpenProc() {
  if (Depth() < kMaxDepth) SetDepth(Depth() + 1);
  Token(tkSymbol, 1);
}

void TSynTomlSyn::CloseProc() {
  if (Depth() > 0) SetDepth(Depth() - 1);
  Token(tkSymbol, 1);
}

// "[table]" or "[[array.of.tables]]", with quoted parts that may hold "]".
void TSynTomlSyn::HeaderProc() {
  kind_ = tkSection;
  const std::u16string_view s = ScanText();
  const bool doubled = Ch(run_ + 1) == u'[';
  int i = run_ + (doubled ? 2 : 1);
  for (;;) {
    const char16_t ch = At(s, i);
    if (IsLineEnd(ch)) break;
    if (ch == u'"') {
      i = EscapedQuotedEnd(s, i + 1, ch);
    } else if (ch == u'\'') {
      i = PlainQuotedEnd(s, i + 1, ch);
    } else if (ch == u']') {
      i += doubled && At(s, i + 1) == u']' ? 2 : 1;
      break;
    } else {
      ++i;
    }
  }
  run_ = i;
}

bool TSynTomlSyn::KeyFollows(bool dotted) const {
  const int end = dotted ? run_ : IdentEnd(ScanText(), run_);
  const char16_t next = Ch(SpaceEnd(ScanText(), end));
  return next == u'=' || (dotted && next == u'.');
}

void TSynTomlSyn::StringProc() {
  const char16_t quote = Cur();
  if (Ch(run_ + 1) == quote && Ch(run_ + 2) == quote) {
    kind_ = tkString;
    run_ += 3;
    SetMode(quote == u'"' ? rsMultiBasic : rsMultiLiteral);
    return MultiLineBody();
  }
  const std::u16string_view s = ScanText();
  run_ = quote == u'"' ? EscapedQuotedEnd(s, run_ + 1, quote) : PlainQuotedEnd(s, run_ + 1, quote);
  // A string cut off by the line's end has nothing after it: never a key.
  kind_ = KeyFollows(true) ? tkKey : tkString;
}

// Up to three quotes of the mode's kind, plus at most two more quotes of the
// same kind, which belong to the string's text.
void TSynTomlSyn::MultiLineBody() {
  const bool basic = Mode() == rsMultiBasic;
  const char16_t quote = basic ? u'"' : u'\'';
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    if (basic && ch == u'\\') {
      run_ += IsLineEnd(Ch(run_ + 1)) ? 1 : 2;
    } else if (ch == quote && Ch(run_ + 1) == quote && Ch(run_ + 2) == quote) {
      run_ += 3;
      for (int extra = 0; extra < 2 && Cur() == quote; ++extra) ++run_;
      SetMode(rsNormal);
      return;
    } else {
      ++run_;
    }
  }
}

// A bare key, or a bare word standing where a value belongs.
void TSynTomlSyn::BareProc() {
  run_ = RunEnd(ScanText(), run_ + 1, IsBareKeyChar);
  if (KeyFollows(true)) {
    kind_ = tkKey;
    return;
  }
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

void TSynTomlSyn::NumberProc() {
  run_ = RunEnd(ScanText(), run_ + 1, IsNumberChar);
  kind_ = keywords_.Find(TokenScanText().substr(1), tkNumber) == tkReserved ? tkReserved : tkNumber;
}

}  // namespace qm
