// Python lexer.
//
// Special cases:
// - Three quotes of one kind open a long string, "Documentation" (every
//   triple-quoted string, not only docstrings), that runs over lines in
//   state 3 (''') or 4 (""") until three quotes of its kind.
// - A one-quote string whose line ends inside it with a backslash as the
//   line's last character continues on the next line (state 5 for ', 6 for
//   "); that line is
//   a "String" up to the first quote of the string's kind that does not
//   follow a backslash.
// - A string prefix ("r", "u", "f", "b", "t" and the pairs "ur", "br", "rb",
//   "fr", "rf", "tr", "rt", in any case) directly before a quote is a token
//   of its own, "StringPrefix", so the string's text starts at its quote.
// - Inside a triple-quoted string, a line whose first non-blank text is the
//   doctest prompt ">>>" (then a blank or the line's end), or "..." on the
//   line after such a line, is example code: one "Doctest" token, up to the
//   string's closing quotes when they are on the line. States 7 (''') and 8
//   (""") mark the doctest lines, so "..." on the next line goes on with one.
// - A backslash not itself escaped hides the quote after it.
// - "$", "?", "@" and every character above code 126 are "SyntaxError".
#include "lexers/SynPythonSyn.h"

#include "lexers/LineScan.h"
#include "platform/CaseMap.h"

#include <algorithm>
#include <iterator>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kReservedWords[] = {
    "False", "None", "True", "and", "as", "assert", "async", "await", "break", "class", "continue", "def",
    "del", "elif", "else", "except", "finally", "for", "from", "global", "if", "import", "in", "is", "lambda",
    "nonlocal", "not", "or", "pass", "raise", "return", "try", "while", "with", "yield",
};
// clang-format on

// Soft keywords and the conventional names of the instance and the class.
constexpr std::string_view kNonreservedKeywords[] = {"case", "cls", "match", "self"};

// clang-format off
constexpr std::string_view kSystemNames[] = {
    // Built-in functions and types.
    "abs", "aiter", "all", "anext", "any", "ascii", "bin", "bool", "breakpoint", "bytearray", "bytes",
    "callable", "chr", "classmethod", "compile", "complex", "delattr", "dict", "dir", "divmod", "enumerate",
    "eval", "exec", "filter", "float", "format", "frozenset", "getattr", "globals", "hasattr", "hash", "help",
    "hex", "id", "input", "int", "isinstance", "issubclass", "iter", "len", "list", "locals", "map", "max",
    "memoryview", "min", "next", "object", "oct", "open", "ord", "pow", "print", "property", "range", "repr",
    "reversed", "round", "set", "setattr", "slice", "sorted", "staticmethod", "str", "sum", "super", "tuple",
    "type", "vars", "zip", "__import__",
    // Built-in constants and module variables.
    "Ellipsis", "NotImplemented", "__debug__", "__name__", "__file__", "__doc__", "__all__", "__builtins__",
    "__package__", "__path__", "__spec__", "__loader__",
    // Built-in exceptions.
    "ArithmeticError", "AssertionError", "AttributeError", "BaseException", "BlockingIOError",
    "BrokenPipeError", "BufferError", "ConnectionError", "EOFError", "EnvironmentError", "Exception",
    "FileExistsError", "FileNotFoundError", "FloatingPointError", "GeneratorExit", "IOError", "ImportError",
    "IndentationError", "IndexError", "InterruptedError", "IsADirectoryError", "KeyError",
    "KeyboardInterrupt", "LookupError", "MemoryError", "ModuleNotFoundError", "NameError",
    "NotADirectoryError", "NotImplementedError", "OSError", "OverflowError", "PermissionError",
    "RecursionError", "ReferenceError", "RuntimeError", "StopAsyncIteration", "StopIteration",
    "SyntaxError", "SystemError", "SystemExit", "TabError", "TimeoutError", "TypeError", "UnboundLocalError",
    "UnicodeDecodeError", "UnicodeEncodeError", "UnicodeError", "ValueError", "ZeroDivisionError",
    "DeprecationWarning", "RuntimeWarning", "UserWarning", "Warning",
};
// clang-format on

bool IsOctDigit(char16_t ch) { return ch >= u'0' && ch <= u'7'; }
bool IsBinDigit(char16_t ch) { return ch == u'0' || ch == u'1'; }
bool IsQuote(char16_t ch) { return ch == u'\'' || ch == u'"'; }

constexpr std::u16string_view kStringPrefixes[] = {u"r",  u"u",  u"f",  u"b",  u"t",  u"ur",
                                                   u"br", u"rb", u"fr", u"rf", u"tr", u"rt"};

// One of kStringPrefixes in any letter case.
bool IsStringPrefix(std::u16string_view word) {
  if (word.size() > 2) return false;
  char16_t lower[2] = {};
  for (size_t i = 0; i < word.size(); ++i) lower[i] = AsciiLower(word[i]);
  const std::u16string_view folded(lower, word.size());
  return std::find(std::begin(kStringPrefixes), std::end(kStringPrefixes), folded) != std::end(kStringPrefixes);
}

// A doctest prompt at i: three marks (">>>" opens an example, "..." goes on
// with it), then a blank or the line's end.
bool IsPromptAt(std::u16string_view s, int i, char16_t mark) {
  const char16_t after = At(s, i + 3);
  return At(s, i) == mark && At(s, i + 1) == mark && At(s, i + 2) == mark && (IsSpace(after) || IsLineEnd(after));
}

}  // namespace

TSynPythonSyn::TSynPythonSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  KindAttribute(tkString)->SetForeground(0x008000);
  AddKindAttribute(tkDocumentation, "Documentation", fsItalic, 0x808000);
  AddKindAttribute(tkFloat, "Float", 0, 0x000080);
  AddKindAttribute(tkHex, "Hexadecimal", 0, 0x000080);
  AddKindAttribute(tkNonKeyword, "NonreservedKeyword", 0, 0x800000);
  AddKindAttribute(tkOct, "Octal", 0, 0x000080);
  AddKindAttribute(tkSystemDefined, "SystemFunctionsAndVariables", fsBold);
  AddKindAttribute(tkUnknown, "SyntaxError", 0, 0x0000FF);
  AddKindAttribute(tkDoctest, "Doctest", 0, 0x808000);
  AddKindAttribute(tkStringPrefix, "StringPrefix", 0, 0x008000);
  SaveAttributeDefaults();

  for (std::string_view word : kReservedWords) keywords_.Add(word, tkKey);
  for (std::string_view word : kNonreservedKeywords) keywords_.Add(word, tkNonKeyword);
  for (std::string_view word : kSystemNames) keywords_.Add(word, tkSystemDefined);
  SetDefaultFilter("Python Files (*.py)|*.py");
  range_ = rsNormal;
}

void TSynPythonSyn::ResetRangeState() { range_ = rsNormal; }

// The quote of a continued string is part of the line state, so every line
// lexes the same from its stored state.
void TSynPythonSyn::ContinueString(char16_t quote) { range_ = quote == u'"' ? rsContinuedDouble : rsContinuedString; }

void TSynPythonSyn::NextToken() {
  if (run_ == 0) StartLongStringLine();
  if (!StartToken()) return;
  switch (range_) {
    case rsContinuedString:
    case rsContinuedDouble:
      if (BreakToken(tkSpace)) return;
      return ContinuedStringBody();
    case rsSingleTriple:
    case rsDoubleTriple:
      if (BreakToken(tkSpace)) return;
      kind_ = tkDocumentation;
      return LongStringBody(range_ == rsSingleTriple ? u'\'' : u'"');
    case rsSingleDoctest:
    case rsDoubleDoctest:
      if (BreakToken(tkSpace)) return;
      // The example from the line's start, then the closing quotes when they
      // are on its line.
      kind_ = tokenPos_ == 0 ? tkDoctest : tkDocumentation;
      return LongStringBody(range_ == rsSingleDoctest ? u'\'' : u'"', kind_ == tkDoctest);
    default: return Dispatch(Cur());
  }
}

// At a line's start inside a triple-quoted string: a doctest line takes the
// string's doctest state, any other line its plain state.
void TSynPythonSyn::StartLongStringLine() {
  const bool single = range_ == rsSingleTriple || range_ == rsSingleDoctest;
  const bool afterDoctest = range_ == rsSingleDoctest || range_ == rsDoubleDoctest;
  if (!single && !afterDoctest && range_ != rsDoubleTriple) return;
  const bool example = IsDoctestLine(afterDoctest);
  range_ = single ? (example ? rsSingleDoctest : rsSingleTriple) : (example ? rsDoubleDoctest : rsDoubleTriple);
}

bool TSynPythonSyn::IsDoctestLine(bool afterDoctest) const {
  const int start = SpaceEnd(ScanText(), 0);
  return IsPromptAt(ScanText(), start, u'>') || (afterDoctest && IsPromptAt(ScanText(), start, u'.'));
}

void TSynPythonSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'#': return LineEndToken(tkComment);
    case u'"':
    case u'\'': return StringProc();
    // clang-format off
    case u'$': case u'?': case u'@':
      return Token(tkUnknown, 1);
    // clang-format on
    case u'.':
      if (IsDigit(Ch(run_ + 1))) return NumberProc();
      return Token(tkSymbol, 1);
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch)) return IdentProc();
      // Operators, brackets, backslash and backquote; the rest is not Python.
      return Token(ch < 127 ? tkSymbol : tkUnknown, 1);
  }
}

// At a quote.
void TSynPythonSyn::StringProc() {
  const char16_t quote = Cur();
  if (Ch(run_ + 1) == quote && Ch(run_ + 2) == quote) {
    kind_ = tkDocumentation;
    range_ = quote == u'\'' ? rsSingleTriple : rsDoubleTriple;
    run_ += 3;
    return LongStringBody(quote);
  }
  kind_ = tkString;
  ++run_;
  ShortStringBody(quote);
}

// A backslash takes the character after it, so it hides a following quote
// unless it is itself taken by a backslash before it. With keepCloser the
// closing quotes are left to the next token.
void TSynPythonSyn::LongStringBody(char16_t quote, bool keepCloser) {
  for (;;) {
    const char16_t ch = Cur();
    if (run_ >= len_ || IsBreak(ch)) return;
    if (ch == u'\\') {
      run_ += run_ + 1 < len_ && !IsBreak(Ch(run_ + 1)) ? 2 : 1;
    } else if (ch == quote && Ch(run_ + 1) == quote && Ch(run_ + 2) == quote) {
      if (keepCloser) return;
      run_ += 3;
      range_ = rsNormal;
      return;
    } else {
      ++run_;
    }
  }
}

// A backslash takes the character after it; one that ends the line
// continues the string on the next line.
void TSynPythonSyn::ShortStringBody(char16_t quote) {
  run_ = EscapedQuotedEnd(ScanText(), run_, quote);
  if (run_ >= len_ && Ch(len_ - 1) == u'\\') ContinueString(quote);
}

// States 5 and 6: the string goes on up to its quote; here any backslash directly
// before the quote hides it.
void TSynPythonSyn::ContinuedStringBody() {
  kind_ = tkString;
  const char16_t quote = range_ == rsContinuedDouble ? u'"' : u'\'';
  for (;;) {
    if (run_ >= len_) {
      if (Ch(len_ - 1) == u'\\')
        ContinueString(quote);
      else
        range_ = rsNormal;
      return;
    }
    const char16_t ch = Cur();
    if (IsBreak(ch)) return;
    ++run_;
    if (ch == quote && Ch(run_ - 2) != u'\\') {
      range_ = rsNormal;
      return;
    }
  }
}

void TSynPythonSyn::IdentProc() {
  run_ = IdentEnd(ScanText(), run_);
  const std::u16string_view word = TokenScanText();
  kind_ = IsQuote(Cur()) && IsStringPrefix(word) ? tkStringPrefix : keywords_.Find(word, tkIdentifier);
}

void TSynPythonSyn::ScanDigits(bool (*isDigit)(char16_t)) {
  while (isDigit(Cur()) || (Cur() == u'_' && isDigit(Ch(run_ + 1)))) ++run_;
}

// "0x..." hexadecimal, "0o..." and old-style "0777" octal, "0b..." binary;
// decimals with a fraction, an exponent or the imaginary "j" are floats.
void TSynPythonSyn::NumberProc() {
  const char16_t second = Ch(run_ + 1);
  if (Cur() == u'0' && (second == u'x' || second == u'X') && IsHexDigit(Ch(run_ + 2))) {
    kind_ = tkHex;
    run_ += 2;
    ScanDigits(IsHexDigit);
  } else if (Cur() == u'0' && (second == u'o' || second == u'O') && IsOctDigit(Ch(run_ + 2))) {
    kind_ = tkOct;
    run_ += 2;
    ScanDigits(IsOctDigit);
  } else if (Cur() == u'0' && (second == u'b' || second == u'B') && IsBinDigit(Ch(run_ + 2))) {
    kind_ = tkNumber;
    run_ += 2;
    ScanDigits(IsBinDigit);
  } else {
    kind_ = tkNumber;
    ScanDigits(IsDigit);
    const int length = run_ - tokenPos_;
    if (length > 1 && Ch(tokenPos_) == u'0') {
      bool octal = true;
      for (int i = tokenPos_ + 1; i < run_; ++i) octal = octal && (IsOctDigit(Ch(i)) || Ch(i) == u'_');
      if (octal && Cur() != u'.' && Cur() != u'e' && Cur() != u'E' && Cur() != u'j' && Cur() != u'J') kind_ = tkOct;
    }
    if (kind_ == tkNumber) return ExponentAndSuffix();
  }
  if (Cur() == u'l' || Cur() == u'L') ++run_;
}

void TSynPythonSyn::ExponentAndSuffix() {
  if (Cur() == u'.') {
    kind_ = tkFloat;
    ++run_;
    ScanDigits(IsDigit);
  }
  if (Cur() == u'e' || Cur() == u'E') {
    const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
    if (IsDigit(Ch(run_ + 1 + sign))) {
      kind_ = tkFloat;
      run_ += 1 + sign;
      ScanDigits(IsDigit);
    }
  }
  if (Cur() == u'j' || Cur() == u'J') {
    kind_ = tkFloat;
    ++run_;
  } else if (kind_ == tkNumber && (Cur() == u'l' || Cur() == u'L')) {
    ++run_;
  }
}

}  // namespace qm
