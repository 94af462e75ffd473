// The YAML lexer. Comments, quoted scalars, block scalars and plain scalars
// holding a blank (prose) are the checked parts; keys, one-word plain
// scalars, anchors, aliases and tags are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynYamlSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkAlias, tkAnchor, tkComment, tkDirective, tkDocumentMarker, tkKey, tkNull, tkSpace, tkString, tkSymbol,
    tkTag, tkValue,
  };
  // clang-format on
  // RangeState: the mode in the low two bits; above them the depth of the
  // open flow collections (8 bits, saturating), and above that, in a block
  // scalar, the indentation of the line that opened it plus one (16 bits,
  // saturating).
  enum TMode : uint32_t {
    rsNormal = 0,
    rsSingleQuoted = 1,  // inside '...'
    rsDoubleQuoted = 2,  // inside "..."
    rsBlockScalar = 3,   // in the lines of a | or > scalar
  };
  static constexpr uint32_t kModeMask = 3;
  static constexpr uint32_t kFlowShift = 2;
  static constexpr uint32_t kMaxFlow = 0xFF;
  static constexpr uint32_t kIndentShift = 10;
  static constexpr uint32_t kMaxIndent = 0xFFFF;

  static constexpr std::string_view kLanguageName = "YAML";

  TSynYamlSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"YAML"; }

  void NextToken() override;

private:
  uint32_t Mode() const { return range_ & kModeMask; }
  uint32_t Flow() const { return (range_ >> kFlowShift) & kMaxFlow; }
  uint32_t Indent() const { return range_ >> kIndentShift; }
  void SetState(uint32_t mode, uint32_t flow, uint32_t indent) {
    range_ = mode | flow << kFlowShift | indent << kIndentShift;
  }
  void SetMode(uint32_t mode) { SetState(mode, Flow(), 0); }

  void Dispatch(char16_t ch);
  void BlockScalarLine();
  bool MarkerAt(char16_t ch) const;
  void OpenFlow();
  void CloseFlow();
  void SingleQuotedBody();
  void DoubleQuotedBody();
  // Ends a quoted scalar's token: open on the next line in openMode, or
  // closed.
  void QuotedEnd(bool closed, uint32_t openMode);
  void BlockIndicator();
  void PropertyProc(int kind);
  void PlainProc();
  // A blank, the line's end, or (in a flow collection) a flow indicator.
  bool EndsPlain(char16_t ch) const;

  TKeywordTable keywords_;
};

}  // namespace qm
