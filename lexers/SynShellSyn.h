// The Unix shell lexer (sh, bash, zsh, ksh), and the base of the lexers whose
// files hold shell command lines (Makefile recipes, Dockerfile RUN lines).
// Comments, quoted strings and here-document bodies are the checked parts;
// variables and substitutions inside strings are not.
#pragma once

#include "lexers/KeywordTable.h"
#include "lexers/TokenLexer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

// The token kinds and attributes every lexer with shell parts shares; such a
// lexer numbers its own kinds from tkShellKindCount on.
class TSynShellKinds : public TSynTokenLexer {
public:
  // clang-format off
  enum TtkTokenKind : int {
    tkComment, tkIdentifier, tkKey, tkBuiltin, tkNumber, tkSpace, tkString, tkSymbol, tkSubstitution,
    tkVariable, tkNull, tkShellKindCount,
  };
  // clang-format on

  // The index after the bracket closing the one just before from (nested
  // brackets of the same pair counted; a backslash hides the character
  // after it), or the line's end.
  static int ClosingEnd(std::u16string_view s, int from, char16_t open, char16_t close);

protected:
  explicit TSynShellKinds(int endKind) : TSynTokenLexer(endKind) {}
  // "Comment", "Identifier", "ReservedWord", "Builtin", "Number", "Space",
  // "String", "Symbol", "Substitution" and "Variable".
  void AddShellAttributes();
};

class TSynShellSyn : public TSynShellKinds {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }

  // RangeState layout: bits 0-2 the mode, bit 3 set for a here-document whose
  // closing line may be indented with tabs ("<<-"), bit 4 set for one whose
  // body expands variables (an unquoted delimiter), bits 8-23 the id of the
  // here-document's delimiter word. 0 is plain code.
  enum TMode : uint32_t {
    rsNormal = 0,
    rsSingle = 1,   // inside '...'
    rsDouble = 2,   // inside "..."
    rsAnsi = 3,     // inside $'...'
    rsHereDoc = 4,  // inside a here-document body
  };
  static constexpr uint32_t kModeMask = 7;
  static constexpr uint32_t kStateBits = 24;  // the state never uses higher bits
  static bool IsHereDocState(uint32_t state) { return (state & kModeMask) == rsHereDoc; }

  static constexpr std::string_view kLanguageName = "Shell";

  TSynShellSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Unix Shell"; }

  void StartLine(std::u16string_view line, int lineIndex) override;
  void NextToken() override;

private:
  void Dispatch(char16_t ch);
  void WordProc();
  void DollarProc();
  // In a Makefile recipe "$$" is the shell's "$", and "$" with anything
  // else a make variable.
  bool MakeDollarProc();
  void LessProc();
  void HereDocOpener(int from);
  void SingleBody();
  void AnsiBody();
  // A double-quoted string's text (or an expanding here-document body's):
  // up to the closing quote, a "$" expansion or a backquote.
  void DoubleBody(bool inHereDoc);
  void HereDocLine();
  // The index after the expansion or substitution at i ("$..." or a
  // backquoted command) inside a string, or i when there is none.
  int ExpansionEnd(int i) const;
  // The same by the shell's own rules only.
  int ShellExpansionEnd(int i) const;
  // The id of a delimiter word (1 and up), or 0 when the table is full.
  uint32_t DelimiterId(std::u16string_view word);
  void FinishLine();

  TKeywordTable keywords_;
  // Here-document delimiters seen by this lexer, by id - 1. Ids never change,
  // so a stored state stays valid while the lexer lives.
  std::vector<std::u16string> delimiters_;
  std::unordered_map<std::u16string, uint32_t> delimiterIds_;
  uint32_t pendingHereDoc_ = 0;  // the state a here-document opened on this line starts
  int closerAt_ = -1;            // where this line's here-document closing word starts
  int wordAt_ = -1;              // where the word after "<<" starts on this line
  int wordEnd_ = -1;
  int arithmetic_ = 0;  // "((" not yet closed on this line
  bool makeDollars_ = false;

  friend class TSynShellHostLexer;
};

// A lexer some of whose text is shell: it lexes such a stretch of a line with a
// shell lexer and takes over its tokens.
class TSynShellHostLexer : public TSynShellKinds {
public:
  void StartLine(std::u16string_view line, int lineIndex) override {
    begun_ = false;
    TSynShellKinds::StartLine(line, lineIndex);
  }

protected:
  using TSynShellKinds::TSynShellKinds;

  // The first steps of every NextToken: on the line's first token
  // BeginLine decides how the line is lexed; the shell lexer's tokens are
  // taken while its stretch lasts; at the line's end FinishLine stores the
  // state. Answers false when the token is the host's own to lex.
  bool HostedToken();
  virtual void BeginLine() = 0;
  virtual void FinishLine() = 0;

  // Lexes the line from index from on as shell, starting in shell state
  // state; the tokens are then taken with ShellToken.
  void StartShell(int from, uint32_t state);
  bool InShell() const { return shellFrom_ >= 0; }
  // Takes the shell lexer's next token as this lexer's; answers false (and
  // takes nothing) at the line's end.
  bool ShellToken();
  // The shell state after the line's shell text.
  uint32_t ShellState() const { return shell_.RangeState(); }
  // Makefile recipes: "$$" is the shell's "$", any other "$X", "$(...)" and
  // "${...}" a make variable.
  void SetMakeDollars() { shell_.makeDollars_ = true; }
  // Whether the line's last character is a backslash (the line goes on).
  bool LineContinues() const;

private:
  TSynShellSyn shell_;
  int shellFrom_ = -1;
  bool begun_ = false;
};

}  // namespace qm
