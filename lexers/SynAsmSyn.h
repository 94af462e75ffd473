// The x86 assembly lexer. ";", "#" and "//" comments and quoted strings are
// checked. It keeps no state across lines.
#pragma once

#include "lexers/ClassicLexer.h"

#include <string_view>

namespace qm {

class TSynAsmSyn : public TSynClassicLexer {
public:
  static constexpr std::string_view kLanguageName = "x86Assembly";

  TSynAsmSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"x86 Assembly"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
};

}  // namespace qm
