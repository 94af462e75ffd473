// Ruby lexer.
//
// Special cases:
// - "#" starts a comment to the end of the line; "=begin" blocks are not
//   recognised.
// - Double- and single-quoted strings run to the next quote of their kind or
//   the end of the line, with no escapes: a backslash before a quote does not
//   hide it. An opening quote followed by two more takes all three first.
// - Numbers take digits, ".", "e" (not a ".." range); every character no
//   other rule claims is a one-character "Symbol".
// Scanning is case-insensitive, so keyword lists are lower case.
#include "lexers/SynRubySyn.h"

#include "lexers/LineScan.h"
#include "platform/CaseMap.h"

#include <iterator>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kReservedWords[] = {
    "__encoding__", "__file__", "__line__", "__method__", "alias", "and", "begin", "break", "case", "class",
    "def", "defined", "do", "else", "elsif", "end", "ensure", "false", "for", "if", "in", "module", "next",
    "nil", "not", "or", "redo", "rescue", "retry", "return", "self", "super", "then", "true", "undef",
    "unless", "until", "when", "while", "yield",
};
// clang-format on

// Frequently used methods of Kernel and Module.
// clang-format off
const char* const kSecondKeyWords[] = {
    "attr", "attr_accessor", "attr_reader", "attr_writer", "block_given", "catch", "extend", "include",
    "lambda", "load", "loop", "module_function", "new", "p", "prepend", "print", "private", "proc",
    "protected", "public", "puts", "raise", "require", "require_relative", "throw",
};
// clang-format on

}  // namespace

TSynRubySyn::TSynRubySyn() : TSynStatelessLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  KindAttribute(tkString)->SetForeground(0x008000);
  AddKindAttribute(tkSecondKey, "SecondReservedWord", fsBold);
  SaveAttributeDefaults();

  for (std::string_view word : kReservedWords) keywords_.Add(word, tkKey);
  SetSecondKeyWords(std::vector<std::string>(std::begin(kSecondKeyWords), std::end(kSecondKeyWords)));
  SetDefaultFilter("Ruby Files (*.rb;*.rbw)|*.rb;*.rbw");
}

void TSynRubySyn::SetSecondKeyWords(std::vector<std::string> words) {
  secondKeyWords_ = std::move(words);
  secondKeywords_ = TKeywordTable();
  for (const std::string& word : secondKeyWords_) secondKeywords_.Add(AsciiLowerCase(word), tkSecondKey);
}

void TSynRubySyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynRubySyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#': return LineEndToken(tkComment);
    case u'"':
    case u'\'': return TokenTo(tkString, PlainQuotedEnd(ScanText(), OpeningQuoteEnd(ScanText(), run_), ch));
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch)) return WordProc();
      return Token(tkSymbol, 1);
  }
}

void TSynRubySyn::WordProc() {
  run_ = IdentEnd(ScanText(), run_);
  const std::u16string_view word = TokenScanText();
  kind_ = keywords_.Find(word, -1);
  if (kind_ < 0) kind_ = secondKeywords_.Find(word, tkIdentifier);
}

// Digits, "." and "e" (the scan copy is lower case), stopping before "..".
void TSynRubySyn::NumberProc() {
  TokenTo(tkNumber, NumberRunEnd(ScanText(), run_, [](char16_t ch) { return IsDigit(ch) || ch == u'e'; }));
}

}  // namespace qm
