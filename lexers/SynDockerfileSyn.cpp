// Dockerfile lexer.
//
// Special cases:
// - "#" starts a comment only as the first character of a line (after
//   blanks); parser directives ("# syntax=...") are comments too. Comment
//   lines and blank lines inside a continued instruction leave it going on.
// - Instruction names are keywords in any letter case; "ONBUILD" is followed
//   by another instruction.
// - The arguments of every instruction are lexed by the shell lexer: quoted
//   values (LABEL, ENV) are "String" with "$VAR" and "${VAR}" as
//   "Variable", and RUN lines are shell commands, here-documents included.
// - RUN, CMD, ENTRYPOINT, SHELL and HEALTHCHECK arguments starting with "["
//   are the exec form: a JSON array whose strings are "Command", never
//   checked.
// - A line ending with a backslash continues the instruction (mode 1 with
//   the shell state in bits 0-23, or mode 2 in an exec array); so does an
//   open here-document.
#include "lexers/SynDockerfileSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kInstructions[] = {
    "add", "arg", "cmd", "copy", "entrypoint", "env", "expose", "from", "healthcheck", "label", "maintainer",
    "onbuild", "run", "shell", "stopsignal", "user", "volume", "workdir",
};
// clang-format on

// The instructions whose arguments may be an exec-form array.
bool TakesExecForm(std::u16string_view word) {
  return word == u"run" || word == u"cmd" || word == u"entrypoint" || word == u"shell" || word == u"healthcheck";
}

constexpr int kModeShift = 24;
constexpr uint32_t kShellMask = (1u << TSynShellSyn::kStateBits) - 1;

}  // namespace

TSynDockerfileSyn::TSynDockerfileSyn() : TSynShellHostLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddShellAttributes();
  AddKindAttribute(tkCommand, "Command", 0, 0x008080);
  SaveAttributeDefaults();
  for (std::string_view word : kInstructions) keywords_.Add(word, tkKey);
  SetDefaultFilter("Dockerfiles (Dockerfile;*.dockerfile)|Dockerfile;*.dockerfile");
}

void TSynDockerfileSyn::BeginLine() {
  phase_ = phArguments;
  const uint32_t mode = range_ >> kModeShift;
  const uint32_t shell = range_ & kShellMask;
  const int first = SpaceEnd(ScanText(), 0);
  const bool blank = IsLineEnd(Ch(first));
  if (mode == rsInstruction) {
    phase_ = Ch(first) == u'#' ? phComment : phInstruction;
    return;
  }
  // Inside a here-document every line is body text.
  if (mode == rsShell && TSynShellSyn::IsHereDocState(shell)) return StartShell(0, shell);
  if (blank || Ch(first) == u'#') {
    phase_ = Ch(first) == u'#' ? phComment : phKeep;
    return;
  }
  if (mode == rsExec) {
    phase_ = phExec;
    return;
  }
  StartShell(0, shell);
}

void TSynDockerfileSyn::FinishLine() {
  if (phase_ == phKeep || (phase_ == phComment && range_ != 0 && !InShell())) return;
  if (InShell()) {
    const uint32_t shell = ShellState() & kShellMask;
    const bool goesOn = LineContinues() || TSynShellSyn::IsHereDocState(shell);
    range_ = goesOn ? (rsShell << kModeShift) | shell : 0;
    return;
  }
  if (phase_ == phExec) {
    range_ = LineContinues() ? rsExec << kModeShift : 0;
    return;
  }
  // An instruction without arguments may still continue on the next line.
  range_ = phase_ == phArguments && LineContinues() ? rsShell << kModeShift : 0;
}

void TSynDockerfileSyn::NextToken() {
  if (HostedToken()) return;
  if (BreakToken(tkSpace)) return;
  switch (phase_) {
    case phComment: return LineEndToken(tkComment);
    case phExec: return ExecProc();
    case phArguments: return ArgumentsProc();
    default: return InstructionProc();
  }
}

void TSynDockerfileSyn::InstructionProc() {
  const char16_t ch = Cur();
  if (ch <= 32) return SpaceToken(tkSpace);
  if (!IsIdentStart(ch)) {
    // No instruction name: the line is lexed as arguments.
    phase_ = phArguments;
    return ArgumentsProc();
  }
  run_ = IdentEnd(ScanText(), run_);
  const std::u16string_view word = TokenScanText();
  kind_ = keywords_.Find(word, tkIdentifier);
  if (kind_ == tkIdentifier || word != u"onbuild") phase_ = TakesExecForm(word) ? phExec : phArguments;
  // An exec form only when the arguments open with "[".
  if (phase_ == phExec && Ch(SpaceEnd(ScanText(), run_)) != u'[') phase_ = phArguments;
}

void TSynDockerfileSyn::ArgumentsProc() {
  if (Cur() <= 32 && !IsLineEnd(Cur())) return SpaceToken(tkSpace);
  StartShell(run_, 0);
  if (!ShellToken()) EndLineToken();
}

void TSynDockerfileSyn::ExecProc() {
  const char16_t ch = Cur();
  if (ch <= 32) return SpaceToken(tkSpace);
  if (ch == u'"') return TokenTo(tkCommand, EscapedQuotedEnd(ScanText(), run_ + 1, u'"'));
  if (ch == u'[' || ch == u']' || ch == u',') return Token(tkSymbol, 1);
  if (ch == u'\\') return Token(tkSymbol, IsLineEnd(Ch(run_ + 1)) ? 1 : 2);
  TokenTo(tkIdentifier, RunEnd(ScanText(), run_ + 1, [](char16_t c) {
            return c > 32 && c != u'"' && c != u'[' && c != u']' && c != u',' && c != u'\\';
          }));
}

}  // namespace qm
