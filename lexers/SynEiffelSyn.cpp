// Eiffel lexer.
//
// Special cases:
// - "--" starts a comment to the end of the line; "-" alone is an operator.
// - A double-quoted string runs to the next double quote or the end of the
//   line. The "%" escape is not recognised: "%"" ends the string.
// - Single quotes are one-character "OperatorAndSymbols" tokens, so the text
//   of a character constant is not a string.
// - The state value records how the line ended (1 in a comment, 2 in an
//   unterminated string, else 0); no line reads it, every line starts afresh.
// Scanning is case-insensitive, so keyword lists are lower case.
#include "lexers/SynEiffelSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

constexpr std::string_view kResultValues[] = {"result"};

constexpr std::string_view kPredefined[] = {"current", "false", "precursor", "true", "void"};

// clang-format off
constexpr std::string_view kBasicTypes[] = {
    "any", "array", "bit", "boolean", "character", "character_8", "character_32", "double", "integer",
    "integer_8", "integer_16", "integer_32", "integer_64", "natural", "natural_8", "natural_16",
    "natural_32", "natural_64", "none", "pointer", "real", "real_32", "real_64", "string", "string_8",
    "string_32", "tuple",
};
// clang-format on

// clang-format off
constexpr std::string_view kReservedWords[] = {
    "across", "agent", "alias", "all", "and", "as", "assign", "attached", "attribute", "check", "class",
    "convert", "create", "debug", "deferred", "detachable", "do", "else", "elseif", "end", "ensure",
    "expanded", "export", "external", "feature", "from", "frozen", "if", "implies", "indexing", "infix",
    "inherit", "inspect", "invariant", "is", "like", "local", "loop", "not", "note", "obsolete", "old",
    "once", "only", "or", "prefix", "redefine", "rename", "require", "rescue", "retry", "select",
    "separate", "some", "strip", "then", "undefine", "unique", "until", "variant", "when", "xor",
};
// clang-format on

// The words of Ace (Lace) system description files.
// clang-format off
constexpr std::string_view kLaceWords[] = {
    "adapt", "assertion", "cluster", "default", "exclude", "executable", "generate", "ignore", "include",
    "library", "optimize", "option", "precompiled", "profile", "root", "system", "trace", "visible",
};
// clang-format on

bool IsPunctuation(char16_t ch) {
  return (ch >= 33 && ch <= 47) || (ch >= 58 && ch <= 64) || (ch >= 91 && ch <= 96) || (ch >= 123 && ch <= 126);
}

}  // namespace

TSynEiffelSyn::TSynEiffelSyn() : TSynTokenLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, -1, tkSpace, tkString, -1});  // no number, no "Symbol"
  KindAttribute(tkString)->SetForeground(0x008000);
  AddKindAttribute(tkBasicTypes, "BasicTypes", fsBold, 0x800000);
  AddKindAttribute(tkLace, "Lace", 0, 0x000080);
  AddKindAttribute(tkOperatorAndSymbols, "OperatorAndSymbols");
  AddKindAttribute(tkPredefined, "Predefined", 0, 0x008080);
  AddKindAttribute(tkResultValue, "ResultValue", fsBold, 0x008080);
  SetRoleKind(SYN_ATTR_SYMBOL, tkOperatorAndSymbols);
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();

  for (std::string_view word : kResultValues) keywords_.Add(word, tkResultValue);
  for (std::string_view word : kPredefined) keywords_.Add(word, tkPredefined);
  for (std::string_view word : kBasicTypes) keywords_.Add(word, tkBasicTypes);
  for (std::string_view word : kReservedWords) keywords_.Add(word, tkKey);
  for (std::string_view word : kLaceWords) keywords_.Add(word, tkLace);
  SetDefaultFilter("Eiffel (*.e;*.ace)|*.e;*.ace");
}

void TSynEiffelSyn::StartLine(std::u16string_view line, int lineIndex) {
  range_ = rsUnknown;  // the state handed in is not consulted
  TSynCustomHighlighter::StartLine(line, lineIndex);
}

void TSynEiffelSyn::NextToken() {
  if (!StartToken()) return;
  range_ = rsUnknown;  // set again by a comment or an open string
  Dispatch(Cur());
}

void TSynEiffelSyn::Dispatch(char16_t ch) {
  if (ch == u'-' && Ch(run_ + 1) == u'-') {
    LineEndToken(tkComment);
    range_ = rsEiffelComment;
    return;
  }
  if (ch == u'"') return StringProc();
  if (ch <= 32) return SpaceToken(tkSpace);
  if (IsIdentChar(ch)) {
    run_ = IdentEnd(ScanText(), run_);
    kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
    return;
  }
  Token(IsPunctuation(ch) ? tkOperatorAndSymbols : tkUnknown, 1);
}

// To the next double quote, or to the line's end, which leaves the string
// open (state 2).
void TSynEiffelSyn::StringProc() {
  TokenTo(tkString, PlainQuotedEnd(ScanText(), run_ + 1, u'"'));
  if (run_ == tokenPos_ + 1 || Ch(run_ - 1) != u'"') range_ = rsString;
}

}  // namespace qm
