// The Swift lexer. Comments, documentation comments ("///" and "/** */",
// "Documentation") and the text of string literals are the checked parts;
// "\(expr)" interpolations inside strings are "Interpolation" and are not.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <cstdint>
#include <string_view>

namespace qm {

class TSynSwiftSyn : public TSynCFamilyLexer<TSynSwiftSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkUnknown (a character no rule claims, such as a backslash alone) is
  // shown as "Symbol".
  // clang-format off
  enum TtkTokenKind : int {
    tkAttribute, tkComment, tkDirective, tkDocumentation, tkIdentifier, tkInterpolation, tkKey,
    tkNonReservedKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkUnknown,
  };
  // clang-format on
  // RangeState: the mode in bits 0-7, the "#" count of a raw string in bits
  // 8-15, the depth of a nesting comment in bits 16-31 (both saturating).
  enum TRangeState : uint32_t {
    rsUnknown = 0,        // normal code
    rsComment = 1,        // inside a /* */ comment
    rsDocumentation = 2,  // inside a /** */ comment
    rsString = 3,         // inside a "..." string after an interpolation; never left at a line's end
    rsMultiString = 4,    // inside a """ string, over lines
  };

  static constexpr std::string_view kLanguageName = "Swift";

  TSynSwiftSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Swift"; }

  void NextToken() override;

private:
  friend class TSynCFamilyLexer<TSynSwiftSyn>;  // its CodeProc calls NumberProc and IdentProc

  uint32_t Mode() const { return range_ & 0xFF; }
  uint32_t Hashes() const { return (range_ >> 8) & 0xFF; }
  // The index after "\" and the string's "#" marks at i, or -1.
  int EscapeEnd(int i) const;
  void Dispatch(char16_t ch);
  void SlashProc();
  void CommentBody();
  void HashProc();
  void StringProc(int hashes);
  void StringBody();
  bool ClosesString(int i) const;
  void InterpolationProc(int from);
  void EndLineString();
  void AttributeProc();
  void BacktickProc();
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
