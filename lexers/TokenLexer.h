// The base of the lexers whose token kinds index a table of attributes. It
// keeps the current token's kind and the attribute shown for each kind,
// answers DefaultAttribute from the kinds set for the roles, sets up the
// attributes most lexers share with their usual look, and has the token
// steps every lexer takes alike. The steps are inline: they run for every
// token.
#pragma once

#include "lexers/LineScan.h"
#include "lexers/SynHighlighter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

class TSynTokenLexer : public TSynCustomHighlighter {
public:
  // kind_ is always one of the lexer's own kinds, so the table needs no
  // range check on this per-token call.
  TSynHighlighterAttributes* TokenAttribute() const override { return byKind_[kind_]; }
  int TokenKind() const override { return kind_; }
  TSynHighlighterAttributes* DefaultAttribute(int role) const override;

protected:
  // The kinds of the attributes most lexers share; -1 for one a lexer lacks.
  struct TCommonKinds {
    int comment, identifier, key, number, space, string, symbol;
  };

  // endKind: the kind of the end-of-line token, which has no attribute.
  explicit TSynTokenLexer(int endKind) : kind_(endKind), endKind_(endKind) {}

  // The attribute shown for kind; none for a kind without one, or outside
  // the table (a negative kind too).
  TSynHighlighterAttributes* KindAttribute(int kind) const {
    return static_cast<unsigned>(kind) < kMaxKinds ? byKind_[kind] : nullptr;
  }

  // Set-up. Creates the attribute name, with a style and a foreground
  // colour, shown for kind.
  TSynHighlighterAttributes* AddKindAttribute(int kind, const std::string& name, uint8_t style = 0,
                                              TColor foreground = clNone);
  // Shows kind with the attribute of sameAs.
  void ShowKindAs(int kind, int sameAs) { byKind_[kind] = byKind_[sameAs]; }
  // Creates the attributes most lexers share: "Comment" (italic, grey),
  // "Identifier", the keyword attribute keyName (bold), "Number" (navy),
  // "Space", "String" (maroon) and "Symbol". They answer DefaultAttribute for
  // the comment, identifier, keyword, string, whitespace and symbol roles.
  void AddCommonAttributes(const TCommonKinds& kinds, const std::string& keyName = "ReservedWord");
  // DefaultAttribute answers the attribute of kind for role.
  void SetRoleKind(int role, int kind) { roleKinds_[role] = kind; }
  // The kinds for all six roles; -1 for a role without one.
  void SetRoleKinds(int comment, int identifier, int key, int string, int space, int symbol) {
    const int kinds[kRoleCount] = {comment, identifier, key, string, space, symbol};
    for (int role = 0; role < kRoleCount; ++role) roleKinds_[role] = kinds[role];
  }

  // Token steps: each sets the token's kind and moves the scan position.

  // Starts a token at the scan position; at the line's end takes the
  // end-of-line token and answers false.
  bool StartToken() {
    tokenPos_ = run_;
    if (run_ < len_) return true;
    EndLineToken();
    return false;
  }
  void EndLineToken() {
    kind_ = endKind_;
    SetLineEnd();
  }
  // Takes a CR or LF at the scan position as a one-character token of kind
  // (the lexers that carry constructs over lines lex it as a blank).
  bool BreakToken(int kind) {
    if (!scan::IsBreak(Cur())) return false;
    Token(kind, 1);
    return true;
  }
  void Token(int kind, int length) {
    kind_ = kind;
    run_ += length;
  }
  void TokenTo(int kind, int end) {
    kind_ = kind;
    run_ = end;
  }
  // The blanks from the scan position.
  void SpaceToken(int kind) { TokenTo(kind, scan::SpaceEnd(ScanText(), run_)); }
  // The rest of the line from the scan position (a CR or LF ends it).
  void LineEndToken(int kind) { TokenTo(kind, scan::LineEnd(ScanText(), run_)); }
  // The rest of a construct from the scan position: through closer (answers
  // true) or, when the line ends first, to the line's end.
  bool RunToCloser(std::u16string_view closer) {
    const int close = scan::CloseEnd(ScanText(), run_, closer);
    run_ = close < 0 ? scan::LineEnd(ScanText(), run_) : close;
    return close >= 0;
  }
  // The scan copy of the token up to the scan position.
  std::u16string_view TokenScanText() const {
    return ScanText().substr(static_cast<size_t>(tokenPos_), static_cast<size_t>(run_ - tokenPos_));
  }

  int kind_;

private:
  static constexpr int kMaxKinds = 24;
  static constexpr int kRoleCount = SYN_ATTR_SYMBOL + 1;

  const int endKind_;
  TSynHighlighterAttributes* byKind_[kMaxKinds] = {};
  int roleKinds_[kRoleCount] = {-1, -1, -1, -1, -1, -1};
};

// A lexer that keeps no state across lines: every line is lexed on its own
// and the state stays 0.
class TSynStatelessLexer : public TSynTokenLexer {
public:
  void ResetRangeState() override {}
  void SetRangeState(uint32_t) override {}
  uint32_t RangeState() const override { return 0; }

protected:
  using TSynTokenLexer::TSynTokenLexer;
};

}  // namespace qm
