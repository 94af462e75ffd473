// The Dockerfile lexer. Comments are checked, and the strings of the shell
// command lines and of instruction arguments; instructions, image names,
// paths and the exec-form command arrays are not.
#pragma once

#include "lexers/SynShellSyn.h"

#include <string_view>

namespace qm {

class TSynDockerfileSyn : public TSynShellHostLexer {
public:
  const TKeywordTable* KeywordList() const override { return &keywords_; }
  enum TtkDockerKind : int { tkCommand = tkShellKindCount };
  // RangeState layout: bits 0-23 the shell state of arguments that go on,
  // bits 24-25 the mode.
  enum TMode : uint32_t {
    rsInstruction = 0,  // a line starts an instruction
    rsShell = 1,        // shell-form arguments go on
    rsExec = 2,         // an exec-form array goes on
  };

  static constexpr std::string_view kLanguageName = "Dockerfile";

  TSynDockerfileSyn();

  std::string LanguageName() const override { return std::string(kLanguageName); }
  std::u16string FriendlyLanguageName() const override { return u"Dockerfile"; }

  void NextToken() override;

private:
  enum TPhase { phInstruction, phArguments, phExec, phComment, phKeep };

  void BeginLine() override;
  void FinishLine() override;
  void InstructionProc();
  void ArgumentsProc();
  void ExecProc();

  TKeywordTable keywords_;
  TPhase phase_ = phInstruction;
};

}  // namespace qm
