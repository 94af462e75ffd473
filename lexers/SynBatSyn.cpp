// MS-DOS batch file lexer.
//
// Special cases:
// - "rem" is a comment only when a blank, a control character or the line's
//   end follows it; the comment runs from "rem" to the end of the line. So
//   "@rem x" is a comment, while "rem." and "remark" are words.
// - "::" comments to the end of the line; a single ":" (a label mark) is an
//   identifier token.
// - Quotes are plain one-character tokens: nothing in quotes is checked.
// - "%" with the letters, digits and "_" after it, and a closing "%" when
//   one follows, is a variable.
#include "lexers/SynBatSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    "assoc", "attrib", "aux", "break", "call", "cd", "chdir", "cls", "cmdextversion", "color", "con", "copy",
    "date", "defined", "del", "dir", "disabledelayedexpansion", "disableextensions", "do", "echo", "else",
    "enabledelayedexpansion", "enableextensions", "endlocal", "equ", "erase", "errorlevel", "exist", "exit",
    "for", "ftype", "geq", "goto", "gtr", "if", "in", "leq", "lss", "md", "mkdir", "move", "neq", "not", "nul",
    "off", "on", "path", "pause", "popd", "prn", "prompt", "pushd", "rd", "rem", "ren", "rename", "rmdir",
    "set", "setlocal", "shift", "start", "time", "title", "type", "ver", "verify", "vol",
};
// clang-format on

}  // namespace

TSynBatSyn::TSynBatSyn() : TSynStatelessLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, -1, -1}, "Key");  // no string, no symbol
  AddKindAttribute(tkVariable, "Variable", 0, 0x800080);
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  SetDefaultFilter("MS-DOS Batch Files (*.bat;*.cmd)|*.bat;*.cmd");
}

void TSynBatSyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynBatSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u':':
      if (Ch(run_ + 1) == u':') return LineEndToken(tkComment);
      return Token(tkIdentifier, 1);
    case u'%': return VariableProc();
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return TokenTo(tkNumber, RunEnd(ScanText(), run_, IsDigit));
      if (IsIdentStart(ch)) return IdentProc();
      return Token(tkUnknown, 1);
  }
}

void TSynBatSyn::VariableProc() {
  kind_ = tkVariable;
  run_ = IdentEnd(ScanText(), run_ + 1);
  if (Cur() == u'%') ++run_;
}

void TSynBatSyn::IdentProc() {
  run_ = IdentEnd(ScanText(), run_);
  const std::u16string_view word = TokenScanText();
  if (word == u"rem" && Cur() <= 32) return LineEndToken(tkComment);
  kind_ = keywords_.Find(word, tkIdentifier);
}

}  // namespace qm
