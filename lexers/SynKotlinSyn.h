// The Kotlin lexer. Comments, KDoc comments ("Documentation") and the text
// of string literals are the checked parts; string templates inside strings
// are "Interpolation" and are not.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <cstdint>
#include <string_view>

namespace qm {

class TSynKotlinSyn : public TSynCFamilyLexer<TSynKotlinSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkUnknown (a character no rule claims, such as "#" or a backslash) is
  // shown as "Symbol".
  // clang-format off
  enum TtkTokenKind : int {
    tkAnnotation, tkCharacter, tkComment, tkDocumentation, tkIdentifier, tkInterpolation, tkKey,
    tkNonReservedKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkUnknown,
  };
  // clang-format on
  // RangeState: the mode in the low byte, the depth of a nesting comment in
  // the high 16 bits (saturating).
  enum TRangeState : uint32_t {
    rsUnknown = 0,        // normal code
    rsComment = 1,        // inside a /* */ comment
    rsDocumentation = 2,  // inside a /** */ comment
    rsString = 3,         // inside a "..." string after a template; never left at a line's end
    rsRawString = 4,      // inside a """...""" string, over lines
  };

  static constexpr std::string_view kLanguageName = "Kotlin";

  TSynKotlinSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Kotlin"; }

  void NextToken() override;

private:
  friend class TSynCFamilyLexer<TSynKotlinSyn>;  // its CodeProc calls NumberProc and IdentProc

  uint32_t Mode() const { return range_ & 0xFF; }
  void Dispatch(char16_t ch);
  void SlashProc();
  void CommentBody();
  void StringProc();
  void StringBody();
  void TemplateProc();
  void EndLineString();
  void CharacterProc();
  void AnnotationProc();
  void BacktickProc();
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
