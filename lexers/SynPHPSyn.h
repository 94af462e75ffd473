// The PHP lexer, used for .php files and for PHP blocks inside HTML (its
// states 0 to 4 fit the four bits the multi-lexer keeps for it). Scans a
// lower-cased copy of the line. Comments and string literals are checked;
// variables inside double-quoted strings are not.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <span>
#include <string_view>

namespace qm {

class TSynPHPSyn : public TSynCFamilyLexer<TSynPHPSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkUnknown (a character above code 126 that no rule claims) is shown as
  // "Identifier".
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkVariable, tkUnknown,
  };
  // clang-format on
  // RangeState values.
  enum TRangeState : uint32_t {
    rsUnknown = 0,       // normal code
    rsString39 = 1,      // single-quoted string
    rsString34 = 2,      // double-quoted string
    rsComment = 3,       // block comment
    rsVarExpansion = 4,  // a variable inside a double-quoted string comes next
  };

  static constexpr std::string_view kLanguageName = "PHP";

  TSynPHPSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"PHP"; }

  void NextToken() override;

  // The 56 keywords, in lower case.
  static std::span<const std::string_view> Keywords();

private:
  void Dispatch(char16_t ch);
  void StringBody(char16_t quote);
  void VariableInString();
  int BracedEnd(int open) const;
  int IndexEnd(int open) const;
  bool IsEscaped(int index) const;
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
