// The Python lexer. Comments, one-quote strings and triple-quoted strings
// ("Documentation") are the checked parts; string prefixes and the doctest
// examples inside triple-quoted strings are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynPythonSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkDocumentation, tkFloat, tkHex, tkIdentifier, tkKey, tkNonKeyword, tkNull, tkNumber, tkOct,
    tkSpace, tkString, tkSymbol, tkSystemDefined, tkUnknown, tkDoctest, tkStringPrefix,
  };
  // clang-format on
  // RangeState values; 2 is normal code and the state of a new document.
  enum TRangeState : uint32_t {
    rsNormal = 2,
    rsSingleTriple = 3,     // inside a string opened with '''
    rsDoubleTriple = 4,     // inside a string opened with """
    rsContinuedString = 5,  // '...' string continued by a trailing backslash
    rsContinuedDouble = 6,  // "..." string continued by a trailing backslash
    rsSingleDoctest = 7,    // inside a ''' string, on or after a doctest line
    rsDoubleDoctest = 8,    // inside a """ string, on or after a doctest line
  };

  static constexpr std::string_view kLanguageName = "Python";

  TSynPythonSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Python"; }

  void ResetRangeState() override;
  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void StringProc();
  void StartLongStringLine();
  bool IsDoctestLine(bool afterDoctest) const;
  void LongStringBody(char16_t quote, bool keepCloser = false);
  void ShortStringBody(char16_t quote);
  void ContinuedStringBody();
  void IdentProc();
  void NumberProc();
  void ExponentAndSuffix();
  void ScanDigits(bool (*isDigit)(char16_t));
  // Leaves the line inside a continued string of that quote.
  void ContinueString(char16_t quote);

  TKeywordTable keywords_;
};

}  // namespace qm
