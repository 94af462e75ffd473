// C# lexer.
//
// Design notes:
// - "#" starts a preprocessor line wherever it stands. The line stops before
//   "//" and "/*"; a block comment opened in it (state 7) always hands back to
//   the preprocessor when it closes (state 6), even when "*/" ends its line,
//   so the following line is then lexed as preprocessor text. A final
//   backslash also continues the line (state 6); an empty line ends it.
// - Single-quoted literals are strings (checked). "@" is an unknown
//   character, so a verbatim string reads as "@" and an ordinary string.
#include "lexers/SynCSharpSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class", "const",
    "continue", "decimal", "default", "delegate", "do", "double", "else", "enum", "event", "explicit", "extern",
    "false", "finally", "float", "for", "foreach", "goto", "if", "implicit", "in", "int", "interface",
    "internal", "is", "lock", "long", "namespace", "new", "null", "object", "operator", "out", "override",
    "params", "private", "protected", "public", "readonly", "ref", "return", "sbyte", "sealed", "short",
    "sizeof", "static", "string", "struct", "switch", "this", "throw", "true", "try", "typeof", "uint", "ulong",
    "unchecked", "unsafe", "ushort", "using", "virtual", "void", "volatile", "while",
};
// clang-format on

}  // namespace

std::span<const std::string_view> TSynCSSyn::Keywords() { return kKeywords; }

TSynCSSyn::TSynCSSyn() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkAsm, "Assembler");
  AddKindAttribute(tkDirective, "Preprocessor", 0, 0x008000);
  AddKindAttribute(tkUnknown, "IllegalChar");
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  SetDefaultFilter("C# Files (*.cs)|*.cs");
}

void TSynCSSyn::NextToken() {
  const bool opener = TakeOpener();
  if (!StartCodeToken()) {
    if (len_ == 0 && range_ == rsMultiLineDirective) range_ = rsUnknown;  // an empty line ends the directive
    return;
  }
  if (ContinuedLineProc()) return;
  if (range_ == rsAnsiC || range_ == rsDirectiveComment) {
    kind_ = tkComment;
    if (opener) run_ += 2;  // the "/*" the preprocessor token stopped at: "/*/" does not close
    if (RunToCloser(u"*/")) range_ = range_ == rsDirectiveComment ? rsMultiLineDirective : rsUnknown;
    return;
  }
  Dispatch(Cur());
}

void TSynCSSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'"': return ContinuedStringProc();
    case u'\'': return TokenTo(tkString, EscapedQuotedEnd(ScanText(), run_ + 1, u'\''));
    case u'#': return DirectiveProc();
    case u'/': return SlashProc(rsAnsiC);
    default: return CodeProc(ch);  // unknown: "@", "$", backslash, backquote, codes above 126
  }
}

void TSynCSSyn::IdentProc() {
  run_ = IdentEnd(ScanText(), run_);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

// A digit (or "." and a digit), then digits, hexadecimal letters, "L", "U",
// "X" and ".", stopping before "..".
void TSynCSSyn::NumberProc() {
  TokenTo(tkNumber, NumberRunEnd(ScanText(), run_ + 1, [](char16_t ch) {
            return IsHexDigit(ch) || ch == u'L' || ch == u'l' || ch == u'U' || ch == u'u' || ch == u'X' || ch == u'x';
          }));
}

}  // namespace qm
