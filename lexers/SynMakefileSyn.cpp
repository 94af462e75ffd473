// Makefile lexer.
//
// Special cases:
// - "#" starts a comment anywhere outside a recipe, unless a backslash comes
//   before it; a comment whose line ends with a backslash goes on over the
//   next line (mode 3).
// - A line starting with a tab (not the continuation of another line), and
//   the text after ";" on a rule line ("target: prerequisites ; command"),
//   are recipe text, lexed by the shell lexer: there "#" comments and the
//   shell's strings are checked. A recipe line ending with a backslash goes
//   on over the next line, which is lexed in the shell state the line ended
//   in (mode 1, the shell state in bits 0-23).
// - "$(...)" and "${...}" (nested brackets on the line), "$$" and "$" with
//   any other character ("$@", "$<", "$^", "$X") are "Variable"; so they are
//   in recipes, also inside the shell's strings, where "$$" followed by a
//   shell expansion ("$$HOME", "$${x}") is one "Variable".
// - A line whose first word is "define" (or "override", "export" or
//   "private" and then "define") opens a body that runs up to the
//   matching "endef" (nested defines counted up to 31); its lines are
//   "Macro" and never checked.
// - Quotes outside recipes are ordinary characters: make gives them no
//   meaning.
#include "lexers/SynMakefileSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kDirectives[] = {
    "-include", "define", "else", "endef", "endif", "export", "ifdef", "ifeq", "ifndef", "ifneq", "include",
    "override", "private", "sinclude", "undefine", "unexport", "vpath",
};
// clang-format on

// Outside recipes: the characters that end a word.
bool IsMakeWordChar(char16_t ch) {
  if (ch > 127) return true;
  if (ch <= 32) return false;
  switch (ch) {
    case u'$':
    case u'#':
    case u':':
    case u'=':
    case u';':
    case u'|':
    case u'(':
    case u')':
    case u',':
    case u'\\': return false;
    default: return true;
  }
}

constexpr int kModeShift = 24;
constexpr int kDepthShift = 27;
constexpr uint32_t kShellMask = (1u << TSynShellSyn::kStateBits) - 1;
constexpr uint32_t kMaxDepth = 31;

}  // namespace

TSynMakefileSyn::TSynMakefileSyn() : TSynShellHostLexer(tkNull) {
  AddShellAttributes();
  AddKindAttribute(tkMacro, "Macro", 0, 0x808080);
  SetMakeDollars();
  SaveAttributeDefaults();
  for (std::string_view word : kDirectives) keywords_.Add(word, tkKey);
  SetDefaultFilter("Makefiles (Makefile;makefile;GNUmakefile;*.mk;*.mak)|Makefile;makefile;GNUmakefile;*.mk;*.mak");
}

std::u16string_view TSynMakefileSyn::FirstWord() const {
  const std::u16string_view s = ScanText();
  const int start = SpaceEnd(s, 0);
  return s.substr(static_cast<size_t>(start), static_cast<size_t>(RunEnd(s, start, IsMakeWordChar) - start));
}

// "define NAME", also after "override", "export" or "private".
bool TSynMakefileSyn::OpensDefine() const {
  const std::u16string_view first = FirstWord();
  if (first == u"define") return true;
  if (first != u"override" && first != u"export" && first != u"private") return false;
  const std::u16string_view s = ScanText();
  const int start = SpaceEnd(s, static_cast<int>(first.data() - s.data() + first.size()));
  return s.substr(static_cast<size_t>(start), static_cast<size_t>(RunEnd(s, start, IsMakeWordChar) - start)) ==
         u"define";
}

// Decides how the line is lexed from the state it starts in.
void TSynMakefileSyn::BeginLine() {
  lineKind_ = lkCode;
  inComment_ = ruleColon_ = assignment_ = opensDefine_ = false;
  const uint32_t mode = (range_ >> kModeShift) & 7;
  depth_ = range_ >> kDepthShift;
  switch (mode) {
    case rsRecipe: return StartShell(0, range_ & kShellMask);
    case rsComment:
      lineKind_ = lkComment;
      inComment_ = true;
      return;
    case rsDefine: {
      const std::u16string_view word = FirstWord();
      if (word == u"endef") {
        if (depth_ > 0) --depth_;
        if (depth_ == 0) return;
      } else if (word == u"define" && depth_ < kMaxDepth) {
        ++depth_;
      }
      lineKind_ = lkDefineBody;
      return;
    }
    case rsContinued: return;
    default:
      if (Ch(0) == u'\t') return StartShell(0, 0);
      opensDefine_ = OpensDefine();
  }
}

void TSynMakefileSyn::FinishLine() {
  uint32_t mode = rsNormal;
  uint32_t shell = 0;
  if (lineKind_ == lkDefineBody || opensDefine_) {
    mode = rsDefine;
    if (opensDefine_) depth_ = 1;
  } else if (LineContinues()) {
    if (InShell()) {
      mode = rsRecipe;
      shell = ShellState() & kShellMask;
    } else {
      mode = inComment_ ? rsComment : rsContinued;
    }
  }
  range_ = mode == rsNormal ? 0 : (depth_ << kDepthShift) | (mode << kModeShift) | shell;
}

void TSynMakefileSyn::NextToken() {
  if (HostedToken()) return;
  if (BreakToken(tkSpace)) return;
  switch (lineKind_) {
    case lkDefineBody: return LineEndToken(tkMacro);
    case lkComment: return LineEndToken(tkComment);
    default: return Dispatch(Cur());
  }
}

void TSynMakefileSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#': inComment_ = true; return LineEndToken(tkComment);
    case u'$': return VariableProc();
    case u'\\': return Token(tkSymbol, IsLineEnd(Ch(run_ + 1)) ? 1 : 2);
    case u':':
      if (Ch(run_ + 1) == u'=' || (Ch(run_ + 1) == u':' && Ch(run_ + 2) == u'=')) {
        assignment_ = true;
        return Token(tkSymbol, Ch(run_ + 1) == u'=' ? 2 : 3);
      }
      ruleColon_ = ruleColon_ || !assignment_;
      return Token(tkSymbol, 1);
    case u'=': assignment_ = true; return Token(tkSymbol, 1);
    case u';':
      Token(tkSymbol, 1);
      if (ruleColon_ && !assignment_) StartShell(run_, 0);
      return;
    case u'|':
    case u'(':
    case u')':
    case u',': return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if ((ch == u'?' || ch == u'+' || ch == u'!') && Ch(run_ + 1) == u'=') {
        assignment_ = true;
        return Token(tkSymbol, 2);
      }
      return WordProc();
  }
}

void TSynMakefileSyn::VariableProc() {
  const char16_t next = Ch(run_ + 1);
  if (next == u'(') return TokenTo(tkVariable, ClosingEnd(ScanText(), run_ + 2, u'(', u')'));
  if (next == u'{') return TokenTo(tkVariable, ClosingEnd(ScanText(), run_ + 2, u'{', u'}'));
  if (IsLineEnd(next)) return Token(tkSymbol, 1);
  Token(tkVariable, 2);
}

void TSynMakefileSyn::WordProc() {
  run_ = RunEnd(ScanText(), run_ + 1, IsMakeWordChar);
  kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
}

}  // namespace qm
