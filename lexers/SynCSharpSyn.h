// The C# lexer. Comments, string literals and single-quoted literals are
// checked; preprocessor lines are not.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <span>
#include <string_view>

namespace qm {

class TSynCSSyn : public TSynCFamilyLexer<TSynCSSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkAsm is never produced: C# has no assembler keywords, but the
  // "Assembler" attribute belongs to the lexer's attribute list.
  // clang-format off
  enum TtkTokenKind : int {
    tkAsm, tkComment, tkDirective, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkUnknown,
  };
  // clang-format on
  // RangeState values.
  // clang-format off
  enum TRangeState : uint32_t {
    rsUnknown = 0,              // normal code
    rsAnsiC = 1,                // block comment
    rsMultiLineDirective = 6,   // preprocessor line continued
    rsDirectiveComment = 7,     // block comment opened in a preprocessor line
    rsMultiLineString = 10,     // string continued by a final backslash
  };
  // clang-format on

  static constexpr std::string_view kLanguageName = "CSharp";

  TSynCSSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"C#"; }

  void NextToken() override;

  // The 75 keywords.
  static std::span<const std::string_view> Keywords();

private:
  friend class TSynCFamilyLexer<TSynCSSyn>;  // its CodeProc calls NumberProc and IdentProc

  void Dispatch(char16_t ch);
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
