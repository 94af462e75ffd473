// The CSS lexer. Comments and double-quoted strings are the checked parts;
// selectors, properties and values are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

namespace qm {

class TSynCssSyn : public TSynTokenLexer {
public:
  // Line states; 1 is not used.
  // clang-format off
  enum TRangeState : uint32_t {
    rsComment = 0,
    rsInBraces = 2,      // declarations
    rsSelector = 3,      // outside braces
    rsAfterSemicolon = 4,
    rsValue = 5,         // after ":" or ","
  };
  // clang-format on

  // clang-format off
  enum TTokenKind : int {
    tkComment = 0,
    tkProperty = 1,
    tkReservedWord = 2,
    tkEndOfLine = 3,
    tkSpace = 4,
    tkString = 5,
    tkSymbol = 6,
    tkText = 7,          // registered, never produced
    tkUndefinedProperty = 8,
    tkValue = 9,
    tkColorValue = 10,
    tkNumber = 11,
  };
  // clang-format on

  TSynCssSyn();

  std::string LanguageName() const override { return "CascadingStyleSheet"; }
  std::u16string FriendlyLanguageName() const override { return u"Cascading Style Sheet"; }

  // A comment that runs over lines carries the state it returns to at "*/"
  // in the line state, so re-lexing a line from its stored state gives the
  // same tokens whatever this object lexed before: 0 returns outside braces
  // (the common case), kCommentReturning + s returns to state s.
  void ResetRangeState() override;
  void SetRangeState(uint32_t state) override;
  uint32_t RangeState() const override;
  void NextToken() override;

  // The state a comment returns to at "*/": saved when "/*" was lexed.
  uint32_t CommentReturnState() const { return commentReturnState_; }
  static constexpr uint32_t kCommentReturning = 8;

private:
  void Dispatch();
  void String();
  void Number();
  void Slash();
  void CommentStep();
  void CommentBody();
  void SelectorStep();
  void Word();
  void Symbol(uint32_t newState);

  TKeywordTable properties_;
  uint32_t commentReturnState_ = rsSelector;
};

}  // namespace qm
