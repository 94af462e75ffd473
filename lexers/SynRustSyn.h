// The Rust lexer. Comments, doc comments and string literals are the checked
// parts; character literals, lifetimes and attributes are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <cstdint>
#include <string_view>

namespace qm {

class TSynRustSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkAttribute, tkCharacter, tkCode, tkComment, tkDocumentation, tkIdentifier, tkKey, tkLifetime, tkMacro,
    tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkType,
  };
  // clang-format on
  // The state is packed: bits 0-3 the construct the line ends in, bits 4-19
  // its count (the nesting depth of a block comment, the "#" count of a raw
  // string; both saturate at 0xFFFF), bits 20-27 the bracket depth of an
  // attribute the line ends in (saturating at 255; 0 outside attributes) and
  // bit 28 (kDocFence) set inside a fenced code example of line doc
  // comments.
  enum TRangeState : uint32_t {
    rsNormal = 0,
    rsComment = 1,     // block comment
    rsDocComment = 2,  // block doc comment ("/**", "/*!")
    rsString = 3,      // "..." string (byte and C strings too)
    rsRawString = 4,   // r"...", r#"..."# (count: the "#"s)
  };
  static constexpr uint32_t kMaxCount = 0xFFFF;
  static constexpr uint32_t kMaxAttributeDepth = 0xFF;
  static constexpr uint32_t kDocFence = 1u << 28;

  static constexpr std::string_view kLanguageName = "Rust";

  TSynRustSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Rust"; }

  void StartLine(std::u16string_view line, int lineIndex) override;
  void NextToken() override;

private:
  uint32_t Mode() const { return range_ & 0xF; }
  uint32_t Count() const { return (range_ >> 4) & kMaxCount; }
  uint32_t AttributeDepth() const { return (range_ >> 20) & kMaxAttributeDepth; }
  // Keeps the attribute depth.
  void SetMode(uint32_t mode, uint32_t count = 0) {
    range_ = (range_ & ~0xFFFFFu) | mode | (count > kMaxCount ? kMaxCount : count) << 4;
  }
  void SetAttributeDepth(uint32_t depth) { range_ = (range_ & ~(kMaxAttributeDepth << 20)) | depth << 20; }

  void Dispatch(char16_t ch);
  void SlashProc();
  // Whether "///" (not "////") or "//!" starts at i.
  bool LineDocAt(int i) const;
  // The text of a line comment up to a code span, or the code span.
  void LineCommentText();
  void LineCommentRun();
  void BlockCommentBody();
  void StringBody();
  void RawStringProc(int hashes);
  void RawStringBody();
  void QuoteProc();
  void HashProc();
  void AttributeBody();
  void IdentProc();
  // The string opener after a prefix word ending at the scan position:
  // -1 for none, 0 for "...", else 1 + the "#" count of a raw string.
  int StringOpenerAfter(std::u16string_view word) const;
  void NumberProc();

  TKeywordTable keywords_;
  int lineComment_ = -1;  // the kind of the line comment being lexed; -1 outside one
};

}  // namespace qm
