// The Visual Basic lexer. "'" comments, "Rem" comments, double-quoted
// strings and "#...#" literals are checked. It keeps no state across lines.
#pragma once

#include "lexers/ClassicLexer.h"

#include <string_view>

namespace qm {

class TSynVBSyn : public TSynClassicLexer {
public:
  static constexpr std::string_view kLanguageName = "VisualBasic";

  TSynVBSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Visual Basic"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void WordProc();
};

}  // namespace qm
