// The Fortran lexer. Comments ("!" anywhere, "C", "c" or "*" in the first
// column) and quoted strings are checked. It keeps no state across lines.
#pragma once

#include "lexers/ClassicLexer.h"

#include <string_view>

namespace qm {

class TSynFortranSyn : public TSynClassicLexer {
public:
  static constexpr std::string_view kLanguageName = "Fortran";

  TSynFortranSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Fortran"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void NumberProc();
};

}  // namespace qm
