// The Inno Setup script lexer. Comments, double-quoted strings and the values
// after "=" are checked; sections, constants and parameter names are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynInnoSyn : public TSynStatelessLexer {
public:
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkConstant, tkIdentifier, tkKey, tkNull, tkNumber, tkParameter, tkSection, tkSpace, tkString,
    tkSymbol, tkUnknown,
  };
  // clang-format on

  static constexpr std::string_view kLanguageName = "InnoSetupScript";

  TSynInnoSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Inno Setup Script"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void ConstantProc();
  void WordProc();
  // Whether only blanks stand before the scan position.
  bool FirstOnLine() const;

  TKeywordTable parameters_;
};

}  // namespace qm
