// The JSON lexer, comments allowed (JSON with comments, .jsonc). String
// values and comments are the checked parts; object keys are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynJsonSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkReserved, tkSpace, tkString, tkSymbol,
  };
  // clang-format on
  // RangeState values.
  enum TRangeState : uint32_t {
    rsNormal = 0,
    rsComment = 1,  // inside a /* */ comment
  };

  static constexpr std::string_view kLanguageName = "JSON";

  TSynJsonSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"JSON"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void SlashProc();
  void BlockCommentBody();
  void StringProc();
  void NumberProc();
  void WordProc();

  TKeywordTable keywords_;
};

}  // namespace qm
