// YAML lexer.
//
// Special cases:
// - "#" opens a comment only at a line's start or after a blank: "a#b" is
//   one scalar.
// - A plain scalar runs to ": " (or ":" at the line's end), to " #", or to
//   the line's end; in a flow collection also to ",", "[", "]", "{", "}".
//   Trailing blanks are not part of it. When ":" ends it, it is a "Key".
//   Otherwise it is a "String" when it holds a blank (prose), else a
//   "Value" (nginx:latest, true, 3, ~, /usr/bin, foo-bar), never checked.
// - A quoted scalar followed on its line by ":" is a "Key"; otherwise it is
//   a "String". Quoted scalars run over lines (modes 1 and 2): '...' with
//   '' standing for a quote, "..." with backslash escapes.
// - "|" or ">" with its indicators (|-, >+2) outside flow collections opens
//   a block scalar (mode 3): the following lines indented deeper than the
//   line holding the indicator are "String", blank lines included; the
//   first line indented no deeper, or a document marker, ends it. A "|" on
//   a "---" line belongs to the document's root, so any indentation counts.
//   Only the indentation of the indicator's line is known, so in
//   "- - |" the content needs to be deeper than the first "-" only.
// - "---" and "..." at a line's start followed by a blank or the line's
//   end are "DocumentMarker"s and close any open flow collection; "%" at a
//   line's start opens a "Directive" line.
// - "&name" is an "Anchor", "*name" an "Alias", "!tag" / "!!str" a "Tag".
// - "-", "?" and ":" followed by a blank or the line's end are symbols, as
//   are the flow indicators; the depth of open flow collections is kept
//   over lines.
#include "lexers/SynYamlSyn.h"

#include "lexers/LineScan.h"

#include <algorithm>

namespace qm {

using namespace scan;

namespace {

// The core schema's words: plain scalars that are not strings.
// clang-format off
constexpr std::string_view kValueWords[] = {
    "true", "false", "True", "False", "TRUE", "FALSE", "null", "Null", "NULL", "yes", "no", "on", "off",
    "Yes", "No", "On", "Off", ".inf", ".nan", ".Inf", ".NaN",
};
// clang-format on

bool IsFlowIndicator(char16_t ch) { return ch == u',' || ch == u'[' || ch == u']' || ch == u'{' || ch == u'}'; }

}  // namespace

TSynYamlSyn::TSynYamlSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, -1, -1, -1, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkAlias, "Alias", 0, 0x808000);
  AddKindAttribute(tkAnchor, "Anchor", 0, 0x808000);
  AddKindAttribute(tkDirective, "Directive", 0, 0x008080);
  AddKindAttribute(tkDocumentMarker, "DocumentMarker", fsBold);
  AddKindAttribute(tkKey, "Key", fsBold, 0x800000);
  AddKindAttribute(tkTag, "Tag", 0, 0x800080);
  AddKindAttribute(tkValue, "Value", 0, 0x000080);
  SetRoleKind(SYN_ATTR_IDENTIFIER, tkKey);
  SetRoleKind(SYN_ATTR_KEYWORD, tkValue);
  SaveAttributeDefaults();
  for (std::string_view word : kValueWords) keywords_.Add(word, tkValue);
  SetDefaultFilter("YAML Files (*.yaml;*.yml)|*.yaml;*.yml");
}

void TSynYamlSyn::NextToken() {
  if (!StartToken()) return;
  switch (Mode()) {
    case rsSingleQuoted:
      if (BreakToken(tkSpace)) return;
      return SingleQuotedBody();
    case rsDoubleQuoted:
      if (BreakToken(tkSpace)) return;
      return DoubleQuotedBody();
    case rsBlockScalar:
      // The indicator's own line goes on as usual after it.
      if (run_ == 0) return BlockScalarLine();
      return Dispatch(Cur());
    default: return Dispatch(Cur());
  }
}

// A line's start in a block scalar: a blank line stays in it, a deeper one
// is its text, anything else ends it.
void TSynYamlSyn::BlockScalarLine() {
  const int indent = SpaceEnd(ScanText(), 0);
  if (IsLineEnd(Cur()) || indent >= len_) return SpaceToken(tkSpace);
  const bool marker = MarkerAt(u'-') || MarkerAt(u'.');
  if (!marker && static_cast<uint32_t>(indent) + 1 > Indent()) return LineEndToken(tkString);
  SetState(rsNormal, 0, 0);
  Dispatch(Cur());
}

// "---" or "..." (of ch) at the line's start, followed by a blank or the end.
bool TSynYamlSyn::MarkerAt(char16_t ch) const {
  return run_ == 0 && Ch(0) == ch && Ch(1) == ch && Ch(2) == ch && (IsSpace(Ch(3)) || Ch(3) == u'\0');
}

void TSynYamlSyn::Dispatch(char16_t ch) {
  const bool blankAfter = IsSpace(Ch(run_ + 1)) || Ch(run_ + 1) == u'\0';
  switch (ch) {
    case u'#':
      if (run_ == 0 || IsSpace(Ch(run_ - 1))) return LineEndToken(tkComment);
      return PlainProc();
    case u'\'': Token(tkString, 1); return SingleQuotedBody();
    case u'"': Token(tkString, 1); return DoubleQuotedBody();
    case u'-':
    case u'.':
      if (MarkerAt(ch)) {
        SetState(rsNormal, 0, 0);
        return Token(tkDocumentMarker, 3);
      }
      if (ch == u'-' && blankAfter) return Token(tkSymbol, 1);
      return PlainProc();
    case u'?':
    case u':':
      if (blankAfter || (Flow() > 0 && IsFlowIndicator(Ch(run_ + 1)))) return Token(tkSymbol, 1);
      return PlainProc();
    case u'[':
    case u'{': return OpenFlow();
    case u']':
    case u'}': return CloseFlow();
    case u',': return Token(tkSymbol, 1);
    case u'&': return PropertyProc(tkAnchor);
    case u'*': return PropertyProc(tkAlias);
    case u'!': return PropertyProc(tkTag);
    case u'|':
    case u'>':
      if (Flow() == 0) return BlockIndicator();
      return PlainProc();
    case u'%':
      if (run_ == 0) return LineEndToken(tkDirective);
      return PlainProc();
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      return PlainProc();
  }
}

void TSynYamlSyn::OpenFlow() {
  SetState(rsNormal, Flow() < kMaxFlow ? Flow() + 1 : kMaxFlow, 0);
  Token(tkSymbol, 1);
}

void TSynYamlSyn::CloseFlow() {
  SetState(rsNormal, Flow() > 0 ? Flow() - 1 : 0, 0);
  Token(tkSymbol, 1);
}

// From the scan position (past the opening quote) to the closing quote or
// the line's end, where the scalar stays open.
void TSynYamlSyn::SingleQuotedBody() {
  kind_ = tkString;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return QuotedEnd(false, rsSingleQuoted);
    ++run_;
    if (ch != u'\'') continue;
    if (Cur() != u'\'') return QuotedEnd(true, rsSingleQuoted);
    ++run_;  // '' stands for one quote
  }
}

void TSynYamlSyn::DoubleQuotedBody() {
  kind_ = tkString;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return QuotedEnd(false, rsDoubleQuoted);
    run_ += ch == u'\\' && !IsLineEnd(Ch(run_ + 1)) ? 2 : 1;
    if (ch == u'"') return QuotedEnd(true, rsDoubleQuoted);
  }
}

// A closed scalar that opened on this line is a key when ":" follows it.
void TSynYamlSyn::QuotedEnd(bool closed, uint32_t openMode) {
  if (!closed) return SetMode(openMode);
  const bool openedHere = Mode() == rsNormal;
  SetMode(rsNormal);
  if (openedHere && Ch(SpaceEnd(ScanText(), run_)) == u':') kind_ = tkKey;
}

// "|" or ">" with its chomping and indentation indicators.
void TSynYamlSyn::BlockIndicator() {
  run_ = RunEnd(ScanText(), run_ + 1, [](char16_t ch) { return ch == u'-' || ch == u'+' || IsDigit(ch); });
  if (!IsSpace(Cur()) && Cur() != u'\0') {
    run_ = tokenPos_;
    return PlainProc();
  }
  kind_ = tkSymbol;
  const bool root = Ch(0) == u'-' && Ch(1) == u'-' && Ch(2) == u'-';
  const uint32_t indent = root ? 0 : static_cast<uint32_t>(SpaceEnd(ScanText(), 0)) + 1;
  SetState(rsBlockScalar, 0, indent < kMaxIndent ? indent : kMaxIndent);
}

// An anchor, alias or tag: up to a blank (or a flow indicator in a flow).
void TSynYamlSyn::PropertyProc(int kind) {
  run_ = RunEnd(ScanText(), run_ + 1, [this](char16_t ch) { return !EndsPlain(ch); });
  kind_ = kind;
}

bool TSynYamlSyn::EndsPlain(char16_t ch) const {
  return IsSpace(ch) || ch == u'\0' || IsBreak(ch) || (Flow() > 0 && IsFlowIndicator(ch));
}

void TSynYamlSyn::PlainProc() {
  const std::u16string_view s = ScanText();
  const bool inFlow = Flow() > 0;
  int end = run_;  // past the last non-blank character taken
  for (int i = run_;;) {
    const char16_t ch = At(s, i);
    if (IsLineEnd(ch) || (inFlow && IsFlowIndicator(ch))) break;
    if (IsSpace(ch)) {
      i = SpaceEnd(s, i);
      if (At(s, i) == u'#') break;
      continue;
    }
    if (ch == u':') {
      const char16_t after = At(s, i + 1);
      if (IsSpace(after) || IsLineEnd(after) || (inFlow && IsFlowIndicator(after))) break;
    }
    end = ++i;
  }
  if (end == run_) return Token(tkSymbol, 1);  // never: Dispatch takes these
  const bool key = At(s, SpaceEnd(s, end)) == u':';
  // Blanks before a comment or the end are not part of the scalar. A blank
  // is looked for inside the scalar only, so a line of flow scalars without
  // blanks ("[a[a[a...") is walked once, not once per scalar.
  const bool prose = std::any_of(s.begin() + run_, s.begin() + end, IsSpace);
  TokenTo(key ? tkKey : prose ? tkString : tkValue, end);
}

}  // namespace qm
