// Unix shell lexer.
//
// Special cases:
// - "#" starts a comment only at the start of a word: "a#b" is one word and
//   "$#" a variable. The "#!" first line is an ordinary comment.
// - Words run up to a blank, a quote, "$", a backslash or one of ";&|()<>";
//   a word of digits is a "Number", a keyword or builtin name its own kind,
//   every other word (options such as "--verbose", paths) an "Identifier".
// - '...' has no escapes and runs over lines (mode 1). "..." and $"..."
//   take backslash escapes and run over lines (mode 2); inside them "$name",
//   "${...}" and the special "$1", "$@", "$?"... are "Variable", "$(...)"
//   (nested parentheses on the line) and backquoted commands "Substitution".
//   $'...' takes backslash escapes and runs over lines (mode 3).
// - Outside strings "$name", "${...}" and "$((...))" are "Variable"; "$(" and
//   a backquote are symbols and the command inside them is lexed as code.
// - "<<WORD", "<<-WORD", "<<'WORD'", "<<\"WORD\"" open a here-document: from
//   the next line on every line is "String" (with the expansions of "..."
//   when the word was not quoted) up to a line that is the word, after tabs
//   for "<<-". "<<<" is a symbol, and "<<" before a digit or inside "((...))"
//   on the line a shift. Only the
//   first here-document opened on a line is followed; one opened on a line
//   that ends inside a quote is not.
// - The delimiter word cannot live in the 32-bit state, so each word is
//   interned in a table of this lexer object and the state holds its id.
//   The table only grows (at most one entry per distinct word, up to 65535;
//   later new words open no here-document), so a stored state stays valid
//   for as long as the lexer lives. A state with an id the table does not
//   hold lexes as a here-document that never closes.
#include "lexers/SynShellSyn.h"

#include "lexers/LineScan.h"

#include <algorithm>
#include <array>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kReservedWords[] = {
    "case", "coproc", "declare", "do", "done", "elif", "else", "esac", "export", "fi", "for", "function", "if",
    "in", "local", "readonly", "return", "select", "then", "time", "typeset", "until", "while",
};

constexpr std::string_view kBuiltins[] = {
    "alias", "bg", "bind", "break", "builtin", "caller", "cd", "command", "compgen", "complete", "continue",
    "dirs", "disown", "echo", "enable", "eval", "exec", "exit", "false", "fc", "fg", "getopts", "hash", "help",
    "history", "jobs", "kill", "let", "logout", "mapfile", "popd", "printf", "pushd", "pwd", "read",
    "readarray", "set", "shift", "shopt", "source", "suspend", "test", "times", "trap", "true", "type",
    "ulimit", "umask", "unalias", "unset", "wait",
};
// clang-format on

// The characters that end an unquoted word.
constexpr std::array<bool, 128> kWordStops = [] {
  std::array<bool, 128> table{};
  for (int c = 0; c <= 32; ++c) table[c] = true;
  for (char c : std::string_view("'\"`$\\;&|()<>")) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool IsWordChar(char16_t ch) { return ch >= 128 || !kWordStops[ch]; }

// The characters that separate commands and redirections.
bool IsMetaChar(char16_t ch) {
  return ch == u';' || ch == u'&' || ch == u'|' || ch == u'(' || ch == u')' || ch == u'<' || ch == u'>';
}

// "$" followed by one of these is a special parameter.
bool IsSpecialParameter(char16_t ch) {
  return IsDigit(ch) || ch == u'@' || ch == u'*' || ch == u'#' || ch == u'?' || ch == u'$' || ch == u'!' || ch == u'-';
}

constexpr uint32_t kDashFlag = 8;
constexpr uint32_t kExpandFlag = 16;
constexpr int kIdShift = 8;
constexpr uint32_t kMaxDelimiters = 0xFFFF;

}  // namespace

// ---------------------------------------------------------------- kinds

void TSynShellKinds::AddShellAttributes() {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkBuiltin, "Builtin", fsBold, 0x800000);
  AddKindAttribute(tkSubstitution, "Substitution", 0, 0x808000);
  AddKindAttribute(tkVariable, "Variable", 0, 0x800080);
}

// ---------------------------------------------------------------- shell

TSynShellSyn::TSynShellSyn() : TSynShellKinds(tkNull) {
  AddShellAttributes();
  SaveAttributeDefaults();
  for (std::string_view word : kReservedWords) keywords_.Add(word, tkKey);
  for (std::string_view word : kBuiltins) keywords_.Add(word, tkBuiltin);
  SetDefaultFilter("Shell Scripts (*.sh;*.bash;*.zsh;*.ksh)|*.sh;*.bash;*.zsh;*.ksh");
}

void TSynShellSyn::StartLine(std::u16string_view line, int lineIndex) {
  pendingHereDoc_ = 0;
  closerAt_ = wordAt_ = wordEnd_ = -1;
  arithmetic_ = 0;
  TSynShellKinds::StartLine(line, lineIndex);
}

void TSynShellSyn::FinishLine() {
  if (pendingHereDoc_ != 0 && range_ == rsNormal) range_ = pendingHereDoc_;
  pendingHereDoc_ = 0;
}

void TSynShellSyn::NextToken() {
  if (!StartToken()) return FinishLine();
  if (BreakToken(tkSpace)) return;
  switch (range_ & kModeMask) {
    case rsNormal:
      if (run_ == wordAt_) return TokenTo(tkIdentifier, wordEnd_);
      return Dispatch(Cur());
    case rsSingle: return SingleBody();
    case rsDouble: return DoubleBody(false);
    case rsAnsi: return AnsiBody();
    default: return HereDocLine();
  }
}

void TSynShellSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#':
      // After a closing quote or an expansion the word goes on.
      if (Ch(run_ - 1) <= 32 || IsMetaChar(Ch(run_ - 1))) return LineEndToken(tkComment);
      return WordProc();
    case u'\'': ++run_; return SingleBody();
    case u'"': ++run_; return DoubleBody(false);
    case u'$': return DollarProc();
    case u'<': return LessProc();
    case u'\\': return Token(tkSymbol, IsLineEnd(Ch(run_ + 1)) ? 1 : 2);
    // "((" and "))" bracket an arithmetic command, where "<<" is a shift.
    case u'(':
      if (Ch(run_ + 1) != u'(') return Token(tkSymbol, 1);
      ++arithmetic_;
      return Token(tkSymbol, 2);
    case u')':
      if (Ch(run_ + 1) != u')') return Token(tkSymbol, 1);
      if (arithmetic_ > 0) --arithmetic_;
      return Token(tkSymbol, 2);
    case u'`':
    case u';':
    case u'&':
    case u'|':
    case u'>': return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      return WordProc();
  }
}

void TSynShellSyn::WordProc() {
  const std::u16string_view s = ScanText();
  run_ = RunEnd(s, run_ + 1, IsWordChar);
  const int identEnd = IdentEnd(s, tokenPos_);
  if (identEnd == run_ && !IsDigit(Ch(tokenPos_))) {
    kind_ = keywords_.Find(TokenScanText(), tkIdentifier);
  } else {
    kind_ = RunEnd(s, tokenPos_, IsDigit) == run_ ? tkNumber : tkIdentifier;
  }
}

int TSynShellKinds::ClosingEnd(std::u16string_view s, int from, char16_t open, char16_t close) {
  int depth = 1;
  for (char16_t ch = At(s, from); !IsLineEnd(ch); ch = At(s, ++from)) {
    if (ch == u'\\') {
      if (IsLineEnd(At(s, from + 1))) break;
      ++from;
    } else if (ch == open) {
      ++depth;
    } else if (ch == close && --depth == 0) {
      return from + 1;
    }
  }
  return LineEnd(s, from);
}

int TSynShellSyn::ExpansionEnd(int i) const {
  if (makeDollars_ && Ch(i) == u'$') {
    const char16_t after = Ch(i + 1);
    if (after == u'$') return std::max(ShellExpansionEnd(i + 1), i + 2);
    if (after == u'(' || after == u'{') return ClosingEnd(ScanText(), i + 2, after, after == u'(' ? u')' : u'}');
    return IsLineEnd(after) ? i : i + 2;
  }
  return ShellExpansionEnd(i);
}

int TSynShellSyn::ShellExpansionEnd(int i) const {
  const std::u16string_view s = ScanText();
  if (At(s, i) == u'`') return ClosingEnd(s, i + 1, u'\0', u'`');
  const char16_t next = At(s, i + 1);
  if (IsIdentStart(next)) return IdentEnd(s, i + 1);
  if (IsSpecialParameter(next)) return i + 2;
  if (next == u'{') return ClosingEnd(s, i + 2, u'{', u'}');
  if (next == u'(') return ClosingEnd(s, i + 2, u'(', u')');
  return i;
}

bool TSynShellSyn::MakeDollarProc() {
  if (!makeDollars_) return false;
  const bool doubled = Ch(run_ + 1) == u'$';
  if (doubled && Ch(run_ + 2) == u'(' && Ch(run_ + 3) != u'(') {
    Token(tkSymbol, 3);  // "$$(" opens a command substitution
  } else if (doubled && Ch(run_ + 2) == u'(') {
    TokenTo(tkVariable, ClosingEnd(ScanText(), run_ + 3, u'(', u')'));  // "$$((" arithmetic
  } else if (const int end = ExpansionEnd(run_); end > run_) {
    TokenTo(tkVariable, end);
  } else {
    Token(tkSymbol, 1);
  }
  return true;
}

void TSynShellSyn::DollarProc() {
  if (MakeDollarProc()) return;
  const char16_t next = Ch(run_ + 1);
  if (next == u'\'') {
    run_ += 2;
    return AnsiBody();
  }
  if (next == u'"') {
    run_ += 2;
    return DoubleBody(false);
  }
  if (next == u'(') {
    if (Ch(run_ + 2) == u'(') return TokenTo(tkVariable, ClosingEnd(ScanText(), run_ + 2, u'(', u')'));
    return Token(tkSymbol, 2);
  }
  const int end = ExpansionEnd(run_);
  if (end > run_) return TokenTo(tkVariable, end);
  Token(tkSymbol, 1);
}

void TSynShellSyn::SingleBody() {
  kind_ = tkString;
  const int end = RunEnd(ScanText(), run_, [](char16_t ch) { return ch != u'\'' && !IsLineEnd(ch); });
  if (Ch(end) == u'\'') {
    run_ = end + 1;
    range_ = rsNormal;
  } else {
    run_ = end;
    range_ = rsSingle;
  }
}

void TSynShellSyn::AnsiBody() {
  kind_ = tkString;
  range_ = rsAnsi;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    ++run_;
    if (ch == u'\\') {
      if (!IsLineEnd(Cur())) ++run_;
    } else if (ch == u'\'') {
      range_ = rsNormal;
      return;
    }
  }
}

void TSynShellSyn::DoubleBody(bool inHereDoc) {
  kind_ = tkString;
  if (!inHereDoc) range_ = rsDouble;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    if (ch == u'\\') {
      run_ += IsLineEnd(Ch(run_ + 1)) ? 1 : 2;
    } else if (ch == u'"' && !inHereDoc) {
      ++run_;
      range_ = rsNormal;
      return;
    } else if (ch == u'$' || ch == u'`') {
      const int end = ExpansionEnd(run_);
      if (end > run_) {
        // The string's text up to here first, the expansion as the next token.
        if (run_ > tokenPos_) return;
        const bool variable = ch == u'$' && Ch(run_ + 1) != u'(';
        return TokenTo(variable ? tkVariable : tkSubstitution, end);
      }
      ++run_;
    } else {
      ++run_;
    }
  }
}

void TSynShellSyn::LessProc() {
  if (Ch(run_ + 1) != u'<') return Token(tkSymbol, 1);
  if (Ch(run_ + 2) == u'<') return Token(tkSymbol, 3);
  const bool dash = Ch(run_ + 2) == u'-';
  Token(tkSymbol, dash ? 3 : 2);
  HereDocOpener(run_);
}

// After "<<" or "<<-" (the token up to from): reads the delimiter word and,
// when it is the line's first here-document, keeps the state its body
// starts in. Quotes and backslashes in the word do not belong to the
// delimiter but stop its body's expansions.
void TSynShellSyn::HereDocOpener(int from) {
  const std::u16string_view s = ScanText();
  int i = from;
  while (At(s, i) == u' ' || At(s, i) == u'\t') ++i;
  const char16_t first = At(s, i);
  if (IsDigit(first) || (!IsWordChar(first) && first != u'\'' && first != u'"' && first != u'\\')) return;
  const int start = i;
  std::u16string word;
  bool quoted = false;
  for (char16_t ch = At(s, i); !IsLineEnd(ch); ch = At(s, i)) {
    if (ch == u'\'' || ch == u'"') {
      quoted = true;
      const int end = RunEnd(s, i + 1, [ch](char16_t c) { return c != ch && !IsLineEnd(c); });
      word.append(s.substr(static_cast<size_t>(i + 1), static_cast<size_t>(end - i - 1)));
      i = At(s, end) == ch ? end + 1 : end;
    } else if (ch == u'\\') {
      quoted = true;
      if (!IsLineEnd(At(s, i + 1))) word.push_back(At(s, i + 1));
      i += 2;
    } else if (IsWordChar(ch)) {
      word.push_back(ch);
      ++i;
    } else {
      break;
    }
  }
  if (word.empty() || arithmetic_ > 0) return;
  wordAt_ = start;
  wordEnd_ = i;
  if (pendingHereDoc_ != 0) return;
  const uint32_t id = DelimiterId(word);
  if (id == 0) return;
  const bool dash = Ch(tokenPos_ + 2) == u'-';
  pendingHereDoc_ = rsHereDoc | (dash ? kDashFlag : 0) | (quoted ? 0 : kExpandFlag) | (id << kIdShift);
}

uint32_t TSynShellSyn::DelimiterId(std::u16string_view word) {
  std::u16string key(word);
  const auto found = delimiterIds_.find(key);
  if (found != delimiterIds_.end()) return found->second;
  if (delimiters_.size() >= kMaxDelimiters) return 0;
  delimiters_.push_back(key);
  const auto id = static_cast<uint32_t>(delimiters_.size());
  delimiterIds_.emplace(std::move(key), id);
  return id;
}

// A line of a here-document body: the closing word, or body text.
void TSynShellSyn::HereDocLine() {
  if (run_ == closerAt_) {
    range_ = rsNormal;
    return LineEndToken(tkIdentifier);
  }
  if (run_ == 0) {
    const std::u16string_view s = ScanText();
    const int start = (range_ & kDashFlag) != 0 ? RunEnd(s, 0, [](char16_t ch) { return ch == u'\t'; }) : 0;
    const int end = LineEnd(s, start);
    const uint32_t id = (range_ >> kIdShift) & kMaxDelimiters;
    if (id != 0 && id <= delimiters_.size() &&
        s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)) == delimiters_[id - 1]) {
      if (start == 0) {
        range_ = rsNormal;
        return TokenTo(tkIdentifier, end);
      }
      closerAt_ = start;
      return TokenTo(tkSpace, start);
    }
  }
  if ((range_ & kExpandFlag) != 0) return DoubleBody(true);
  LineEndToken(tkString);
}

// ---------------------------------------------------------------- host

void TSynShellHostLexer::StartShell(int from, uint32_t state) {
  shellFrom_ = from;
  shell_.SetRangeState(state);
  shell_.StartLine(std::u16string_view(Line()).substr(static_cast<size_t>(from)), LineIndex());
}

bool TSynShellHostLexer::ShellToken() {
  if (shell_.AtLineEnd()) return false;
  tokenPos_ = shellFrom_ + shell_.TokenStart();
  kind_ = shell_.TokenKind();
  run_ = tokenPos_ + static_cast<int>(shell_.TokenText().size());
  shell_.NextToken();
  return true;
}

bool TSynShellHostLexer::HostedToken() {
  if (!begun_) {
    begun_ = true;
    shellFrom_ = -1;
    BeginLine();
  }
  if (!StartToken()) {
    FinishLine();
    return true;
  }
  if (!InShell()) return false;
  if (!ShellToken()) {
    EndLineToken();
    FinishLine();
  }
  return true;
}

bool TSynShellHostLexer::LineContinues() const {
  int end = len_;
  while (end > 0 && IsBreak(Ch(end - 1))) --end;
  return end > 0 && Ch(end - 1) == u'\\';
}

}  // namespace qm
