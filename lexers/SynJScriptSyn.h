// The JavaScript lexer, used for .js files and for scripts inside HTML (its
// states 0 and 1 fit the four bits the multi-lexer keeps for it). Comments and
// string literals are checked.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <span>
#include <string_view>

namespace qm {

class TSynJScriptSyn : public TSynCFamilyLexer<TSynJScriptSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkUnknown (a character no rule claims) is shown as "Identifier".
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNonReservedKey, tkEvent, tkNull, tkNumber, tkSpace, tkString, tkSymbol,
    tkUnknown,
  };
  // clang-format on
  // RangeState values.
  enum TRangeState : uint32_t {
    rsUnknown = 0,  // normal code
    rsAnsiC = 1,    // block comment
  };

  static constexpr std::string_view kLanguageName = "JavaScript";

  TSynJScriptSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"JavaScript"; }

  void NextToken() override;

  // The word classes, 399 words in all: "ReservedWord", "NonreservedKeyword"
  // (global objects, functions and common members) and "Event" (handler
  // names such as "onclick").
  static std::span<const std::string_view> ReservedWords();
  static std::span<const std::string_view> NonReservedKeywords();
  static std::span<const std::string_view> Events();

private:
  friend class TSynCFamilyLexer<TSynJScriptSyn>;  // its CodeProc calls NumberProc and IdentProc

  void Dispatch(char16_t ch);
  void StringProc(char16_t quote);
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
