// The Makefile lexer. Comments are checked, and in recipe lines (shell
// commands) the shell's strings too; targets, variables, directives and
// "define" bodies are not.
#pragma once

#include "lexers/SynShellSyn.h"

#include <string_view>

namespace qm {

class TSynMakefileSyn : public TSynShellHostLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  enum TtkMakeKind : int { tkMacro = tkShellKindCount };
  // RangeState layout: bits 0-23 the shell state of a recipe line that goes
  // on, bits 24-26 the mode, bits 27-31 the depth of nested "define"s.
  enum TMode : uint32_t {
    rsNormal = 0,
    rsRecipe = 1,     // a recipe line continued by a backslash
    rsDefine = 2,     // inside a define ... endef body
    rsComment = 3,    // a comment continued by a backslash
    rsContinued = 4,  // any other line continued by a backslash
  };

  static constexpr std::string_view kLanguageName = "Makefile";

  TSynMakefileSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Makefile"; }

  void NextToken() override;

private:
  enum TLineKind { lkCode, lkDefineBody, lkComment };

  void BeginLine() override;
  void FinishLine() override;
  void Dispatch(char16_t ch);
  void VariableProc();
  void WordProc();
  // The first word of the line (after blanks), in the scan copy.
  std::u16string_view FirstWord() const;
  bool OpensDefine() const;

  TKeywordTable keywords_;
  TLineKind lineKind_ = lkCode;
  uint32_t depth_ = 0;  // define nesting after this line
  bool opensDefine_ = false;
  bool inComment_ = false;   // the line ends in a comment
  bool ruleColon_ = false;   // a ":" of a rule seen on the line
  bool assignment_ = false;  // an assignment seen on the line
};

}  // namespace qm
