// The Ruby lexer. Comments and quoted strings are the checked parts; every
// line is lexed from scratch and the state value stays 0.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TSynRubySyn : public TSynStatelessLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkSecondKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol,
  };
  // clang-format on

  static constexpr std::string_view kLanguageName = "Ruby";

  TSynRubySyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Ruby"; }

  void NextToken() override;

  // The words given the attribute "SecondReservedWord" (matched in any
  // letter case). Setting the list replaces it.
  const std::vector<std::string>& SecondKeyWords() const { return secondKeyWords_; }
  void SetSecondKeyWords(std::vector<std::string> words);

private:
  void Dispatch(char16_t ch);
  void WordProc();
  void NumberProc();

  TKeywordTable keywords_;
  TKeywordTable secondKeywords_;
  std::vector<std::string> secondKeyWords_;
};

}  // namespace qm
