// The TOML lexer. Comments and string values are the checked parts; keys,
// table headers, numbers, dates and booleans are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynTomlSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkReserved, tkSection, tkSpace, tkString, tkSymbol,
  };
  // clang-format on
  // RangeState: the mode in the low two bits, and above them the depth of
  // the open arrays and inline tables, saturating at kMaxDepth.
  enum TMode : uint32_t {
    rsNormal = 0,
    rsMultiBasic = 1,    // inside """..."""
    rsMultiLiteral = 2,  // inside '''...'''
  };
  static constexpr uint32_t kModeMask = 3;
  static constexpr uint32_t kDepthShift = 2;
  static constexpr uint32_t kMaxDepth = 0xFFFF;

  static constexpr std::string_view kLanguageName = "TOML";

  TSynTomlSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"TOML"; }

  void NextToken() override;

private:
  uint32_t Mode() const { return range_ & kModeMask; }
  uint32_t Depth() const { return range_ >> kDepthShift; }
  void SetMode(uint32_t mode) { range_ = (range_ & ~kModeMask) | mode; }
  void SetDepth(uint32_t depth) { range_ = Mode() | depth << kDepthShift; }

  void Dispatch(char16_t ch);
  void OpenProc();
  void CloseProc();
  void HeaderProc();
  void StringProc();
  void MultiLineBody();
  void BareProc();
  void NumberProc();
  // The token is a key when "=" (or, with dotted, ".") follows it past blanks.
  bool KeyFollows(bool dotted) const;

  TKeywordTable keywords_;
};

}  // namespace qm
