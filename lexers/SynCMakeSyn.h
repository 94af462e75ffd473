// The CMake lexer. Comments, bracket comments, quoted arguments and bracket
// arguments are checked; command names, unquoted arguments and variable
// references are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynCMakeSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkVariable,
  };
  // clang-format on
  // RangeState layout: bits 0-1 the mode, bits 2-17 the number of "=" of an
  // open bracket (saturated at 0xFFFF).
  enum TMode : uint32_t {
    rsNormal = 0,
    rsBracketComment = 1,   // inside #[[ ]] or #[=[ ]=]
    rsBracketArgument = 2,  // inside [[ ]] or [=[ ]=]
    rsQuoted = 3,           // inside "..."
  };

  static constexpr std::string_view kLanguageName = "CMake";

  TSynCMakeSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"CMake"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void CommentProc();
  // The number of "=" of a bracket opening at i ("[", "="..., "["), or -1.
  int BracketLevel(int i) const;
  void BracketBody(int kind);
  void QuotedBody();
  void WordProc();
  // The index after a variable reference at i ("${...}", "$ENV{...}",
  // "$CACHE{...}", "$<...>"), or i when there is none.
  int ReferenceEnd(int i) const;
  // The index after the closer matching the opener at open, or the line's end.
  int NestedEnd(int open, char16_t opener, char16_t closer) const;

  TKeywordTable keywords_;
};

}  // namespace qm
