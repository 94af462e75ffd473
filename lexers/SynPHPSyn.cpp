// PHP lexer.
//
// Design notes:
// - Strings continue over lines (state 1 for single, 2 for double quotes).
//   A quote preceded by an odd number of backslashes does not end a string.
// - In a double-quoted string, "$name" (with "[index]" and "->member" parts),
//   "${...}" and "{$...}" are "Variable" tokens: the string token ends before
//   them (state 4) and goes on after them (state 2). An escaped "$" or "{"
//   stays part of the string.
// - "#" and "//" start line comments.
// - Outside PHP tags there is no markup: a .php file is PHP code throughout.
#include "lexers/SynPHPSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "abstract", "and", "array", "as", "break", "case", "catch", "class", "const", "continue", "default", "do",
    "echo", "else", "elseif", "empty", "endfor", "endforeach", "endif", "endswitch", "endwhile", "exit",
    "extends", "final", "for", "foreach", "function", "global", "if", "implements", "include", "include_once",
    "instanceof", "interface", "isset", "list", "new", "or", "print", "private", "protected", "public",
    "require", "require_once", "return", "static", "switch", "throw", "try", "unset", "use", "var", "while",
    "true", "false", "null",
};
// clang-format on

}  // namespace

std::span<const std::string_view> TSynPHPSyn::Keywords() { return kKeywords; }

TSynPHPSyn::TSynPHPSyn() {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkVariable, "Variable", 0, 0x008080);
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  SetDefaultFilter("PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;*.inc");
}

void TSynPHPSyn::NextToken() {
  if (!StartCodeToken()) return;
  switch (range_) {
    case rsString39: kind_ = tkString; return StringBody(u'\'');
    case rsString34: kind_ = tkString; return StringBody(u'"');
    case rsComment: return BlockCommentBody(tkComment);
    case rsVarExpansion: return VariableInString();
    default: return Dispatch(Cur());
  }
}

void TSynPHPSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'\'':
      kind_ = tkString;
      range_ = rsString39;
      ++run_;
      return StringBody(u'\'');
    case u'"':
      kind_ = tkString;
      range_ = rsString34;
      ++run_;
      return StringBody(u'"');
    case u'#': return LineEndToken(tkComment);
    case u'/': return SlashProc(rsComment);
    case u'$':
      if (IsIdentChar(Ch(run_ + 1))) return TokenTo(tkVariable, IdentEnd(ScanText(), run_ + 1));
      return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch) || (ch == u'.' && IsDigit(Ch(run_ + 1)))) return NumberProc();
      if (IsIdentStart(ch)) return IdentProc();
      if (ch < 127) return OperatorProc();  // every other ASCII sign, "@" too
      return Token(tkUnknown, 1);
  }
}

// Whether an odd number of backslashes stands directly before index.
bool TSynPHPSyn::IsEscaped(int index) const {
  int count = 0;
  while (Ch(index - 1 - count) == u'\\') ++count;
  return count % 2 == 1;
}

// The string from the scan position up to and including its closing quote
// (state 0), to the line's end (state kept), or, in a double-quoted string,
// up to a variable (state 4).
void TSynPHPSyn::StringBody(char16_t quote) {
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    if (ch == quote && !IsEscaped(run_)) {
      ++run_;
      range_ = rsUnknown;
      return;
    }
    if (quote == u'"' && ch == u'$' && (Ch(run_ + 1) == u'{' || IsIdentChar(Ch(run_ + 1)))) {
      const int start = run_ > tokenPos_ && Ch(run_ - 1) == u'{' ? run_ - 1 : run_;
      if (!IsEscaped(start)) {
        run_ = start;
        range_ = rsVarExpansion;
        // A variable right at the token's start is lexed at once: no empty
        // string token.
        if (run_ == tokenPos_) VariableInString();
        return;
      }
    }
    ++run_;
  }
}

// State 4: "{$...}" or "${...}" up to the matching "}", or "$name" with its
// "[index]" and "->member" parts; then the string goes on (state 2).
void TSynPHPSyn::VariableInString() {
  range_ = rsString34;
  const char16_t ch = Cur();
  const char16_t next = Ch(run_ + 1);
  if (ch == u'{' && next == u'$') {
    run_ = BracedEnd(run_);
  } else if (ch == u'$' && next == u'{') {
    run_ = BracedEnd(run_ + 1);
  } else if (ch == u'$' && IsIdentChar(next)) {
    run_ = IdentEnd(ScanText(), run_ + 1);
    for (;;) {
      if (Cur() == u'[') {
        const int end = IndexEnd(run_);
        if (end < 0) break;
        run_ = end;
      } else if (Cur() == u'-' && Ch(run_ + 1) == u'>' && IsIdentChar(Ch(run_ + 2))) {
        run_ = IdentEnd(ScanText(), run_ + 2);
      } else {
        break;
      }
    }
  } else {
    // No variable here after all (a state set from outside): go on with the string.
    kind_ = tkString;
    return StringBody(u'"');
  }
  kind_ = tkVariable;
}

// From the "{" at open to just after its matching "}", or to the line's end.
int TSynPHPSyn::BracedEnd(int open) const {
  int depth = 0;
  for (int i = open;; ++i) {
    const char16_t ch = Ch(i);
    if (IsLineEnd(ch)) return i;
    if (ch == u'{') {
      ++depth;
    } else if (ch == u'}' && --depth == 0) {
      return i + 1;
    }
  }
}

// "[name]" or "['quoted']" at open: the index after "]", or -1.
int TSynPHPSyn::IndexEnd(int open) const {
  int i = open + 1;
  if (Ch(i) == u'\'') {
    ++i;
    while (!IsLineEnd(Ch(i)) && Ch(i) != u'\'') ++i;
    if (Ch(i) != u'\'') return -1;
    ++i;
  } else if (IsIdentChar(Ch(i))) {
    i = IdentEnd(ScanText(), i);
  } else {
    return -1;
  }
  return Ch(i) == u']' ? i + 1 : -1;
}

void TSynPHPSyn::IdentProc() {
  run_ = IdentEnd(ScanText(), run_);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

// A digit (or "." and a digit), then digits and ".".
void TSynPHPSyn::NumberProc() {
  kind_ = tkNumber;
  ++run_;
  while (IsDigit(Cur()) || Cur() == u'.') ++run_;
}

}  // namespace qm
