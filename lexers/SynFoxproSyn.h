// The FoxPro lexer. "&&" comments, "*" comment lines, quoted strings and
// "{...}" literals are checked. It keeps no state across lines.
#pragma once

#include "lexers/ClassicLexer.h"

#include <string_view>

namespace qm {

class TSynFoxproSyn : public TSynClassicLexer {
public:
  static constexpr std::string_view kLanguageName = "Foxpro";

  TSynFoxproSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Foxpro"; }

  void StartLine(std::u16string_view line, int lineIndex) override;
  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void StarProc();
  void DotProc();

  int firstText_ = -1;  // index of the line's first character above code 32, found on demand
};

}  // namespace qm
