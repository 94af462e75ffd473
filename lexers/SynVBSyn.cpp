// Visual Basic lexer.
//
// Special cases:
// - "Rem" is a comment only as a whole word: "Remark" is an identifier. The
//   comment token includes the word.
// - Doubled quotes are no escape here: «"a""b"» lexes as two strings. An
//   opening quote followed by two more takes all three before the scan for
//   the closing quote starts.
// - "#" opens a "String" token that runs to the next "#": date literals and
//   «#If» preprocessor lines alike.
#include "lexers/SynVBSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "addhandler", "addressof", "alias", "and", "andalso", "append", "as", "attribute", "base", "binary",
    "boolean", "byref", "byte", "byval", "call", "case", "catch", "cbool", "cbyte", "cchar", "cdate", "cdbl",
    "cdec", "char", "cint", "class", "clng", "cobj", "compare", "const", "continue", "csbyte", "cshort", "csng",
    "cstr", "ctype", "cuint", "culng", "currency", "cushort", "date", "decimal", "declare", "default",
    "defbool", "defint", "deflng", "defstr", "delegate", "dim", "directcast", "do", "double", "each", "else",
    "elseif", "empty", "end", "endif", "enum", "eqv", "erase", "error", "event", "exit", "explicit", "false",
    "finally", "for", "friend", "function", "get", "gettype", "global", "gosub", "goto", "handles", "if",
    "imp", "implements", "imports", "in", "inherits", "input", "integer", "interface", "is", "isnot", "let",
    "lib", "like", "long", "loop", "me", "mod", "module", "mustinherit", "mustoverride", "mybase", "myclass",
    "namespace", "narrowing", "new", "next", "not", "nothing", "notinheritable", "notoverridable", "null",
    "object", "of", "on", "open", "operator", "option", "optional", "or", "orelse", "output", "overloads",
    "overridable", "overrides", "paramarray", "partial", "preserve", "print", "private", "property",
    "protected", "public", "raiseevent", "random", "readonly", "redim", "removehandler", "resume", "return",
    "sbyte", "select", "set", "shadows", "shared", "short", "single", "static", "step", "stop", "string",
    "structure", "sub", "synclock", "then", "throw", "to", "true", "try", "trycast", "type", "typeof",
    "uinteger", "ulong", "until", "ushort", "using", "variant", "wend", "when", "while", "widening", "with",
    "withevents", "writeonly", "xor",
};
// clang-format on

}  // namespace

TSynVBSyn::TSynVBSyn() : TSynClassicLexer(kKeywords, "Visual Basic Files (*.bas)|*.bas", 0x008000) {}

void TSynVBSyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynVBSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'\'': return CommentToLineEnd();
    case u'"': return StringProc(true);  // three opening quotes go together
    case u'#': return TokenTo(tkString, PlainQuotedEnd(ScanText(), run_ + 1, u'#'));
    case u'<':
    case u'>': return SymbolProc(ComparisonLength(ScanText(), run_));
    // clang-format off
    case u'&': case u'(': case u')': case u'*': case u'+': case u',': case u'-': case u'.': case u'/':
    case u':': case u';': case u'=': case u'\\': case u'^': case u'[': case u']': case u'{': case u'}':
    case u'!': case u'?':
      return SymbolProc();
    // clang-format on
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) {
        // Digits, ".", "e" (the scan copy is lower-cased).
        kind_ = tkNumber;
        while (IsDigit(Cur()) || Cur() == u'.' || Cur() == u'e') ++run_;
        return;
      }
      if (IsIdentStart(ch)) return WordProc();
      return Token(tkUnknown, 1);
  }
}

void TSynVBSyn::WordProc() {
  run_ = IdentEnd(ScanText(), run_);
  const std::u16string_view word = TokenScanText();
  if (word == u"rem") return CommentToLineEnd();
  kind_ = keywords_.Find(word, tkIdentifier);
}

}  // namespace qm
