// The Lua lexer. Comments, "---" documentation comments and string literals
// (long strings too) are the checked parts.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <cstdint>
#include <string_view>

namespace qm {

class TSynLuaSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkDocumentation, tkIdentifier, tkKey, tkLibrary, tkNull, tkNumber, tkSpace, tkString, tkSymbol,
  };
  // clang-format on
  // RangeState: the mode in bits 0-7, the level of a long bracket ("=" count)
  // in bits 16-31 (saturating).
  enum TRangeState : uint32_t {
    rsUnknown = 0,            // normal code
    rsLongComment = 1,        // inside a --[[ ]] comment
    rsLongString = 2,         // inside a [[ ]] string
    rsSingleString = 3,       // a '...' string continued by "\" or "\z" at the line's end
    rsDoubleString = 4,       // a "..." string continued the same way
    rsLongDocumentation = 5,  // inside a --[[-- ]] documentation comment
  };

  static constexpr std::string_view kLanguageName = "Lua";

  TSynLuaSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Lua"; }

  void NextToken() override;

private:
  uint32_t Mode() const { return range_ & 0xFF; }
  // The level of the long bracket opener at i ("[", "=" marks, "["), or -1.
  int LongOpenerLevel(int i) const;
  void Dispatch(char16_t ch);
  void DashProc();
  void BracketProc();
  void LongBody();
  void StringProc(char16_t quote);
  void StringBody(char16_t quote);
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
