// Inno Setup script lexer. It keeps no state: every line is lexed on its own.
//
// Special cases:
// - ";" is a comment only as the first character of the line that is not a
//   blank; after other text it is a one-character unknown token, so
//   "Name: a; Description: b" has no comment.
// - "=" opens a "String" token that runs to and including the next ";" (or
//   the line's end), so the value of "Key=Value" lines is checked.
// - "[" in the first column opens a section name; "{" opens a constant that
//   ends at the "}" balancing it, while "{{" is an escaped brace.
// - A parameter name is "ReservedWord" when a ":" follows it after blanks or
//   tabs, else "Preprocessor".
#include "lexers/SynInnoSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kParameterNames[] = {
    "afterinstall", "appusermodelid", "attribs", "beforeinstall", "check", "comment", "components",
    "copymode", "description", "destdir", "destname", "excludes", "externalsize", "extradiskspacerequired",
    "filename", "flags", "fontinstall", "groupdescription", "hotkey", "iconfilename", "iconindex",
    "infoafterfile", "infobeforefile", "key", "languages", "licensefile", "messagesfile", "minversion", "name",
    "onlybelowversion", "parameters", "permissions", "root", "runonceid", "section", "source", "statusmsg",
    "string", "strongassemblyname", "subkey", "tasks", "type", "types", "valuedata", "valuename", "valuetype",
    "verb", "workingdir",
};
// clang-format on

}  // namespace

TSynInnoSyn::TSynInnoSyn() : TSynStatelessLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkConstant, "Directive", 0, 0x008080);
  AddAttribute("IllegalChar");  // registered for the colour settings; unknown characters show as identifiers
  AddKindAttribute(tkParameter, "Preprocessor", 0, 0x008000);
  AddKindAttribute(tkSection, "Section", fsBold);
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();

  for (std::string_view word : kParameterNames) parameters_.Add(word, tkParameter);
  SetDefaultFilter("Inno Setup Scripts (*.iss)|*.iss");
}

void TSynInnoSyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynInnoSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u';':
      if (!FirstOnLine()) return Token(tkUnknown, 1);
      return LineEndToken(tkComment);
    case u'"': return TokenTo(tkString, DoubledQuotedEnd(ScanText(), run_ + 1, u'"'));
    case u'=':
      kind_ = tkString;
      ++run_;
      RunToCloser(u";");
      return;
    case u'[':
      if (run_ != 0) return Token(tkUnknown, 1);
      kind_ = tkSection;
      ++run_;
      RunToCloser(u"]");
      return;
    case u'{': return ConstantProc();
    // clang-format off
    case u'#': case u'(': case u')': case u',': case u':':
      return Token(tkSymbol, 1);
    // clang-format on
    default:
      if (IsSpace(ch)) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return TokenTo(tkNumber, RunEnd(ScanText(), run_, IsDigit));
      if (IsIdentStart(ch)) return WordProc();
      return Token(tkUnknown, 1);
  }
}

bool TSynInnoSyn::FirstOnLine() const {
  for (int i = 0; i < run_; ++i)
    if (!IsSpace(Ch(i))) return false;
  return true;
}

// A constant such as "{app}" or "{code:Get|{tmp}}": to the "}" that balances
// the opening brace, or to the end of the line.
void TSynInnoSyn::ConstantProc() {
  if (Ch(run_ + 1) == u'{') return Token(tkUnknown, 2);
  kind_ = tkConstant;
  int depth = 1;
  for (++run_; depth > 0 && !IsLineEnd(Cur()); ++run_) {
    if (Cur() == u'{')
      ++depth;
    else if (Cur() == u'}')
      --depth;
  }
}

void TSynInnoSyn::WordProc() {
  run_ = IdentEnd(ScanText(), run_);
  kind_ = parameters_.Find(TokenScanText(), tkIdentifier);
  if (kind_ != tkParameter) return;
  int next = run_;
  while (Ch(next) == u' ' || Ch(next) == u'\t') ++next;
  if (Ch(next) == u':') kind_ = tkKey;
}

}  // namespace qm
