// The Go lexer. Comments and string literals are the checked parts; runes and
// struct tags are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <string_view>

namespace qm {

class TSynGoSyn : public TSynTokenLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  // clang-format off
  enum TtkTokenKind : int {
    tkCharacter, tkComment, tkDirective, tkIdentifier, tkKey, tkNull, tkNumber, tkPredefined, tkSpace, tkString,
    tkStructTag, tkSymbol,
  };
  // clang-format on
  // RangeState values.
  enum TRangeState : uint32_t {
    rsNormal = 0,
    rsComment = 1,    // "/* ... */" comment
    rsRawString = 2,  // back-quoted string
  };

  static constexpr std::string_view kLanguageName = "Go";

  TSynGoSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Go"; }

  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void SlashProc();
  // Whether the line comment at the scan position is a tool directive.
  bool IsDirectiveComment() const;
  void CommentBody();
  void BackquoteProc();
  void RawStringBody();
  void IdentProc();
  void NumberProc();

  TKeywordTable keywords_;
};

}  // namespace qm
