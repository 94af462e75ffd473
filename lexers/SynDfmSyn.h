// The lexer for Borland form files (.dfm, .xfm). String values and "{ }"
// comments are checked; property names, object names and numbers are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynDfmSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkUnknown,
  };
  // clang-format on
  // RangeState values.
  enum TRangeState : uint32_t {
    rsComment = 1,  // inside a "{ }" comment
    rsUnknown = 2,  // normal (the first line's state)
  };

  static constexpr std::string_view kLanguageName = "BorlandForms";

  TSynDfmSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Borland Forms"; }

  void ResetRangeState() override { range_ = rsUnknown; }
  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void CommentContinuation();
  // The rest of a comment from the scan position: through the first "}"
  // (the state becomes normal) or to the end of the line.
  void CommentBody();
  void NumberProc();
  void WordProc();

  TKeywordTable keywords_;
};

}  // namespace qm
