// The Java lexer. Comments, documentation comments ("/** */") and string and
// character literals are checked.
#pragma once

#include "lexers/CFamilyLexer.h"
#include "lexers/KeywordTable.h"

#include <span>
#include <string_view>

namespace qm {

class TSynJavaSyn : public TSynCFamilyLexer<TSynJavaSyn> {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // tkUnknown (a character no rule claims) is shown as "InvalidSymbol".
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkDocument, tkIdentifier, tkUnknown, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol,
  };
  // clang-format on
  // RangeState values; 3 is the state of normal code and of a new document.
  // clang-format off
  enum TRangeState : uint32_t {
    rsComment = 1,        // block comment
    rsDocument = 2,       // documentation comment
    rsUnknown = 3,        // normal code
  };
  // clang-format on

  static constexpr std::string_view kLanguageName = "Java";

  TSynJavaSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Java"; }

  void ResetRangeState() override { range_ = rsUnknown; }
  void NextToken() override;
  // "$", ASCII letters and digits, "_", and the letters of codes 192 to 214,
  // 216 to 246 and 248 to 255.
  bool IsIdentifierChar(char16_t ch) const override;

  // The 52 keywords.
  static std::span<const std::string_view> Keywords();

private:
  friend class TSynCFamilyLexer<TSynJavaSyn>;  // its CodeProc calls NumberProc and IdentProc

  void Dispatch(char16_t ch);
  void IdentProc();
  void NumberProc();
  static bool IsIdentStartChar(char16_t ch);

  TKeywordTable keywords_;
};

}  // namespace qm
