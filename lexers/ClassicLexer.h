// The base of the line-oriented lexers for x86 assembly, Fortran, FoxPro and
// Visual Basic: the same token kinds and attributes, a keyword table, no
// state across lines, and the steps below. They scan the lower-cased copy of
// the line, so their keywords are lower case.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <span>
#include <string>
#include <string_view>

namespace qm {

class TSynClassicLexer : public TSynStatelessLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkUnknown,
  };
  // clang-format on

protected:
  TSynClassicLexer(std::span<const std::string_view> keywords, std::string filter, TColor commentColor = 0x808080);

  void CommentToLineEnd() { LineEndToken(tkComment); }
  void SymbolProc(int length = 1) { Token(tkSymbol, length); }
  // A keyword or an identifier.
  void IdentProc() {
    run_ = scan::IdentEnd(ScanText(), run_);
    kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
  }
  // What a dispatch has left after its own cases, blanks and numbers: a
  // word, or else a one-character unknown token.
  void WordOrUnknownProc(char16_t ch) {
    if (scan::IsIdentStart(ch)) return IdentProc();
    Token(tkUnknown, 1);
  }
  // A string with no escapes from the quote at the scan position; with
  // tripleOpens, three opening quotes are taken together.
  void StringProc(bool tripleOpens) {
    const char16_t quote = Cur();
    const int from = tripleOpens ? scan::OpeningQuoteEnd(ScanText(), run_) : run_ + 1;
    TokenTo(tkString, scan::PlainQuotedEnd(ScanText(), from, quote));
  }

  TKeywordTable keywords_;
};

}  // namespace qm
