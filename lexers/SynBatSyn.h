// The MS-DOS batch file lexer. Only comments are checked: "rem" and "::"
// lines. There is no string kind, so quoted text is never checked. It keeps
// no state across lines.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynBatSyn : public TSynStatelessLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkUnknown, tkVariable,
  };
  // clang-format on

  static constexpr std::string_view kLanguageName = "MS-DOS_Batch";

  TSynBatSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"MS-DOS Batch"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void VariableProc();
  void IdentProc();

  TKeywordTable keywords_;
};

}  // namespace qm
