// The SQL lexer (standard SQL with the common PostgreSQL, MySQL, SQL Server
// and Oracle forms). Comments and string literals are the checked parts.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/LineScan.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynSqlSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkDataType, tkDollarQuoted, tkFunction, tkIdentifier, tkKey, tkNull, tkNumber,
    tkQuotedIdentifier, tkSpace, tkString, tkSymbol, tkVariable,
  };
  // clang-format on
  // RangeState: the mode in the low three bits; bit 3 set inside a
  // dollar-quoted body, whose tag's hash is kept in the bits above it.
  enum TMode : uint32_t {
    rsNormal = 0,
    rsComment = 1,         // inside /* */
    rsString = 2,          // inside '...'
    rsEscapeString = 3,    // inside E'...' (backslash escapes)
    rsQuotedName = 4,      // inside "..."
    rsBackquotedName = 5,  // inside `...`
  };
  static constexpr uint32_t kModeMask = 7;
  static constexpr uint32_t kInBody = 8;
  static constexpr uint32_t kTagShift = 4;

  static constexpr std::string_view kLanguageName = "SQL";

  TSynSqlSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"SQL"; }

  void StartLine(std::u16string_view line, int lineIndex) override;
  void NextToken() override;

private:
  uint32_t Mode() const { return range_ & kModeMask; }
  void SetMode(uint32_t mode) { range_ = (range_ & ~kModeMask) | mode; }

  void Dispatch(char16_t ch);
  void ModeBody();
  void QuotedBody(char16_t quote, bool escapes, uint32_t mode);
  void OpenQuoted(int kind, uint32_t mode);
  void BracketProc();
  void DollarProc();
  void ColonProc();
  void MinusProc();
  void SlashProc();
  void IdentProc();
  void NumberProc();
  // The index after the dollar-quote tag "$tag$" at i, or -1 when none is.
  int DollarTagEnd(int i) const;
  uint32_t TagHash(int start, int end) const;

  TKeywordTable keywords_;
  scan::TCloserAhead closeBracket_;
};

}  // namespace qm
