// Perl lexer.
//
// Special cases:
// - "#" starts a comment, except in the punctuation variables ("$#", "$'",
//   "$\"" ...), which are lexed first so their quote opens no string.
// - Double-quoted strings: a backslash not itself escaped hides a quote, and
//   an opening quote followed by two more takes all three first. Single-
//   quoted strings have no escapes. Strings end with their line.
// - No pattern literals, POD blocks or here-documents: "/" is a symbol, and
//   the text of a pattern or a POD block lexes as code.
// - Variable names and identifiers may contain "$", "%" and "@".
#include "lexers/SynPerlSyn.h"

#include "lexers/LineScan.h"

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kReservedWords[] = {
    // Control and declarations.
    "if", "elsif", "else", "unless", "while", "until", "for", "foreach", "do", "last", "next", "redo", "goto",
    "return", "sub", "my", "our", "local", "state", "package", "use", "no", "require", "BEGIN", "END", "INIT",
    "CHECK", "UNITCHECK", "AUTOLOAD", "DESTROY", "__END__", "__DATA__", "__FILE__", "__LINE__", "__PACKAGE__",
    "__SUB__",
    // Quote-like operators.
    "q", "qq", "qw", "qr", "qx", "m", "s", "tr", "y",
    // Built-in functions.
    "abs", "atan2", "binmode", "bless", "caller", "chdir", "chmod", "chomp", "chop", "chown", "chr", "close",
    "closedir", "cos", "defined", "delete", "die", "each", "eof", "eval", "exec", "exists", "exit", "exp",
    "fork", "getc", "glob", "gmtime", "grep", "hex", "index", "int", "join", "keys", "kill", "lc", "lcfirst",
    "length", "link", "localtime", "lock", "log", "lstat", "map", "mkdir", "oct", "open", "opendir", "ord",
    "pack", "pop", "pos", "print", "printf", "push", "quotemeta", "rand", "read", "readdir", "readline",
    "ref", "rename", "reverse", "rewinddir", "rindex", "rmdir", "say", "scalar", "seek", "select", "shift",
    "sin", "sleep", "sort", "splice", "split", "sprintf", "sqrt", "srand", "stat", "substr", "symlink",
    "syscall", "sysopen", "sysread", "system", "syswrite", "tell", "time", "uc", "ucfirst", "umask", "undef",
    "unlink", "unpack", "unshift", "utime", "values", "wait", "waitpid", "wantarray", "warn", "write",
};
// clang-format on

constexpr std::string_view kOperators[] = {"and", "or", "not", "xor", "eq", "ne", "lt", "gt", "le", "ge", "cmp", "x"};

// clang-format off
constexpr std::string_view kPragmas[] = {
    "attributes", "autodie", "base", "bigint", "bignum", "bytes", "constant", "diagnostics", "feature",
    "fields", "integer", "less", "lib", "locale", "overload", "parent", "strict", "subs", "utf8", "vars",
    "warnings",
};
// clang-format on

constexpr std::string_view kVariables[] = {
    "$_", "@_", "$0", "@ARGV", "$ARGV", "%ENV", "@INC", "%INC", "%SIG", "STDIN", "STDOUT", "STDERR", "ARGV",
};

// What an identifier or a variable name is made of.
bool IsWordChar(char16_t ch) {
  return IsLetter(ch) || IsDigit(ch) || ch == u'_' || ch == u'$' || ch == u'%' || ch == u'@';
}
// ASCII punctuation other than "_": the second character of "$!", "$#" ...
bool IsPunctuation(char16_t ch) {
  return (ch >= 33 && ch <= 47) || (ch >= 58 && ch <= 64) || (ch >= 91 && ch <= 96 && ch != u'_') ||
         (ch >= 123 && ch <= 126);
}

}  // namespace

TSynPerlSyn::TSynPerlSyn() : TSynStatelessLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  KindAttribute(tkString)->SetForeground(0x008000);
  AddKindAttribute(tkUnknown, "IllegalChar", 0, 0x0000FF);
  AddKindAttribute(tkOperator, "Operator", fsBold);
  AddKindAttribute(tkPragma, "Pragma", fsBold);
  AddKindAttribute(tkVariable, "Variable", 0, 0x800000);
  SaveAttributeDefaults();

  for (std::string_view word : kReservedWords) keywords_.Add(word, tkKey);
  for (std::string_view word : kOperators) keywords_.Add(word, tkOperator);
  for (std::string_view word : kPragmas) keywords_.Add(word, tkPragma);
  for (std::string_view word : kVariables) keywords_.Add(word, tkVariable);
  SetDefaultFilter("Perl Files (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi");
}

void TSynPerlSyn::NextToken() {
  if (StartToken()) Dispatch(Cur());
}

void TSynPerlSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#': return LineEndToken(tkComment);
    case u'"': return TokenTo(tkString, EscapedQuotedEnd(ScanText(), OpeningQuoteEnd(ScanText(), run_), u'"'));
    case u'\'': return TokenTo(tkString, PlainQuotedEnd(ScanText(), run_ + 1, u'\''));
    case u'$': return DollarProc();
    case u'%':
    case u'@': return SigilProc();
    case u'x':
      if (Ch(run_ + 1) == u'=') return Token(tkOperator, 2);  // "x=", repeat and assign
      return WordProc();
    case u'`': return Token(tkUnknown, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch)) return WordProc();
      return Token(ch < 127 ? tkSymbol : tkUnknown, 1);
  }
}

// "$^W" and the punctuation variables ("$_" is a word); otherwise a name.
void TSynPerlSyn::DollarProc() {
  const char16_t next = Ch(run_ + 1);
  if (next == u'^' && IsLetter(Ch(run_ + 2))) return Token(tkVariable, 3);
  if (IsPunctuation(next)) return Token(tkVariable, 2);
  WordProc();
}

// "%=" is an operator; "%name", "@name", "@$ref" are variables.
void TSynPerlSyn::SigilProc() {
  const char16_t next = Ch(run_ + 1);
  if (Cur() == u'%' && next == u'=') return Token(tkOperator, 2);
  if (IsLetter(next) || next == u'_' || next == u'$') return WordProc();
  Token(tkSymbol, 1);
}

void TSynPerlSyn::WordProc() {
  ++run_;
  while (IsWordChar(Cur())) ++run_;
  const std::u16string_view word = TokenScanText();
  const char16_t first = word.front();
  const bool sigil = first == u'$' || first == u'%' || first == u'@';
  kind_ = keywords_.Find(word, sigil ? tkVariable : tkIdentifier);
}

// Decimal numbers with "_", a fraction (not before "..") and an exponent;
// "0x" hexadecimal and "0b" binary.
void TSynPerlSyn::NumberProc() {
  kind_ = tkNumber;
  const char16_t second = Ch(run_ + 1);
  if (Cur() == u'0' && (second == u'x' || second == u'X' || second == u'b' || second == u'B')) {
    run_ += 2;
    while (IsHexDigit(Cur()) || Cur() == u'_') ++run_;
    return;
  }
  while (IsDigit(Cur()) || Cur() == u'_') ++run_;
  if (Cur() == u'.' && Ch(run_ + 1) != u'.') {
    ++run_;
    while (IsDigit(Cur()) || Cur() == u'_') ++run_;
  }
  if (Cur() == u'e' || Cur() == u'E') {
    const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
    if (IsDigit(Ch(run_ + 1 + sign))) {
      run_ += 1 + sign;
      while (IsDigit(Cur())) ++run_;
    }
  }
}

}  // namespace qm
