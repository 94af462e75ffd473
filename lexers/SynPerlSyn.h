// The Perl lexer. Comments and quoted strings are the checked parts; every
// line is lexed on its own (no state across lines).
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynPerlSyn : public TSynStatelessLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkOperator, tkPragma, tkSpace, tkString, tkSymbol,
    tkUnknown, tkVariable,
  };
  // clang-format on

  static constexpr std::string_view kLanguageName = "Perl";

  TSynPerlSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Perl"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void DollarProc();
  void SigilProc();
  void WordProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
