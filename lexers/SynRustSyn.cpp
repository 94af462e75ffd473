// Rust lexer.
//
// Special cases:
// - "///" and "//!" line comments and "/**", "/*!" block comments are
//   "Documentation"; "////", "/**/" and "/***" are plain comments.
// - In line comments a `code span` (or ``code span``) on the line is "Code",
//   not checked. A line doc comment whose text starts with three backquotes
//   opens a fenced code example that the next such line closes; the fences
//   and the lines between them are "Code". Any other token ends the example
//   (the state keeps it in bit 28).
// - Block comments nest: the depth is kept in the line state, so a comment
//   runs over lines until its last "*/". The depth saturates at 0xFFFF.
// - A "..." string runs over lines until its closing quote (a line break is
//   part of the string); a backslash takes the character after it.
// - "b", "c", "r", "br" and "cr" directly before a string belong to it; the
//   raw ones ("r", "br", "cr") take no escapes and may put "#"s between the
//   prefix and the quote, which then close only with as many "#"s after the
//   quote (r#"..."#); the count is kept in the line state over lines.
//   "r#name" is a raw identifier.
// - A quote opens a character literal ('a', '\n', '\u{1F600}', '\'', b'x')
//   when the literal closes where it should; before a word that it does not
//   close it starts a lifetime or a label ('a, 'static), "Lifetime".
// - "#[" and "#![" open an attribute, "Attribute", up to its matching "]",
//   over lines; strings and comments inside it are lexed as such, so the
//   text of #[doc = "..."] is checked, except the value of a key that names
//   something (feature = "std", target_os = "linux", rename = "id"), which
//   belongs to the attribute.
// - A word directly followed by "!" (not "!=") is a macro name; the "!"
//   belongs to it.
// - Numbers take "_" separators, a base prefix (0x, 0o, 0b), a fraction and
//   an exponent, and a type suffix (1u8, 2.5f32, 1e-3f64).
// - Characters above code 127 are taken as identifier characters.
#include "lexers/SynRustSyn.h"

#include "lexers/CFamilyScan.h"
#include "lexers/LineScan.h"

#include <algorithm>

namespace qm {

using namespace scan;

namespace {

// clang-format off
constexpr std::string_view kKeywords[] = {
    // Strict keywords.
    "as", "async", "await", "break", "const", "continue", "crate", "dyn", "else", "enum", "extern", "false",
    "fn", "for", "if", "impl", "in", "let", "loop", "match", "mod", "move", "mut", "pub", "ref", "return",
    "self", "Self", "static", "struct", "super", "trait", "true", "type", "unsafe", "use", "where", "while",
    // Reserved for later use.
    "abstract", "become", "box", "do", "final", "macro", "override", "priv", "try", "typeof", "unsized",
    "virtual", "yield",
    // Weak keywords.
    "macro_rules", "union",
};

constexpr std::string_view kPrimitiveTypes[] = {
    "bool", "char", "str", "f32", "f64", "i8", "i16", "i32", "i64", "i128", "isize", "u8", "u16", "u32", "u64",
    "u128", "usize",
};
// clang-format on

// Attribute keys whose values are names (features, targets, versions,
// renamed fields), not prose.
// clang-format off
constexpr std::string_view kNameKeys[] = {
    "alias", "bound", "crate", "crate_name", "crate_type", "default", "deserialize_with", "enable",
    "export_name", "feature", "from", "into", "issue", "kind", "link_name", "name", "panic", "path", "rename",
    "rename_all", "serialize_with", "since", "tag", "target_arch", "target_endian", "target_env",
    "target_family", "target_feature", "target_has_atomic", "target_os", "target_pointer_width",
    "target_vendor", "try_from", "with",
};
// clang-format on

// Whether the quote at i, inside an attribute, opens the value of a name
// key: "key = " before it on the line.
bool NamesValue(std::u16string_view s, int i) {
  while (i > 0 && At(s, i - 1) == u' ') --i;
  if (At(s, i - 1) != u'=' || At(s, i - 2) == u'=') return false;
  --i;
  while (i > 0 && At(s, i - 1) == u' ') --i;
  const int end = i;
  while (i > 0 && IsIdentChar(At(s, i - 1)) && end - i < 24) --i;
  const std::u16string_view key = s.substr(static_cast<size_t>(i), static_cast<size_t>(end - i));
  for (std::string_view name : kNameKeys)
    if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin())) return true;
  return false;
}

bool IsWordChar(char16_t ch) { return IsIdentChar(ch) || ch > 127; }
bool IsOctDigit(char16_t ch) { return ch >= u'0' && ch <= u'7'; }
bool IsBinDigit(char16_t ch) { return ch == u'0' || ch == u'1'; }
bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }

}  // namespace

TSynRustSyn::TSynRustSyn() : TSynTokenLexer(tkNull) {
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  AddKindAttribute(tkAttribute, "Attribute", 0, 0x808000);
  AddKindAttribute(tkCharacter, "Character", 0, 0x800080);
  AddKindAttribute(tkCode, "Code", 0, 0x808080);
  AddKindAttribute(tkDocumentation, "Documentation", fsItalic, 0x808000);
  AddKindAttribute(tkLifetime, "Lifetime", 0, 0x008080);
  AddKindAttribute(tkMacro, "Macro", 0, 0x800000);
  AddKindAttribute(tkType, "BasicTypes", fsBold);
  SaveAttributeDefaults();

  for (std::string_view word : kKeywords) keywords_.Add(word, tkKey);
  for (std::string_view word : kPrimitiveTypes) keywords_.Add(word, tkType);
  SetDefaultFilter("Rust Files (*.rs)|*.rs");
}

void TSynRustSyn::StartLine(std::u16string_view line, int lineIndex) {
  lineComment_ = -1;
  TSynTokenLexer::StartLine(line, lineIndex);
}

void TSynRustSyn::NextToken() {
  if (!StartToken() || BreakToken(tkSpace)) return;
  if (lineComment_ >= 0) return LineCommentText();
  if ((range_ & kDocFence) && Mode() == rsNormal && Cur() > 32 && !LineDocAt(run_)) range_ &= ~kDocFence;
  switch (Mode()) {
    case rsComment:
    case rsDocComment: return BlockCommentBody();
    case rsString: return StringBody();
    case rsRawString: return RawStringBody();
    default:
      if (AttributeDepth() > 0) {
        kind_ = tkAttribute;
        return AttributeBody();
      }
      return Dispatch(Cur());
  }
}

void TSynRustSyn::Dispatch(char16_t ch) {
  switch (ch) {
    case u'/': return SlashProc();
    case u'"':
      ++run_;
      SetMode(rsString);
      return StringBody();
    case u'\'': return QuoteProc();
    case u'#': return HashProc();
    default:
      if (ch <= 32) return SpaceToken(tkSpace);
      if (IsDigit(ch)) return NumberProc();
      if (IsIdentStart(ch) || ch > 127) return IdentProc();
      return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
  }
}

void TSynRustSyn::SlashProc() {
  const char16_t next = Ch(run_ + 1);
  if (next == u'/') {
    const bool doc = LineDocAt(run_);
    if (doc) {
      const int text = SpaceEnd(ScanText(), run_ + 3);
      const bool fence = Ch(text) == u'`' && Ch(text + 1) == u'`' && Ch(text + 2) == u'`';
      if (fence) range_ ^= kDocFence;
      if (fence || (range_ & kDocFence)) return LineEndToken(tkCode);
    }
    lineComment_ = doc ? tkDocumentation : tkComment;
    kind_ = lineComment_;
    run_ += doc ? 3 : 2;
    return LineCommentRun();
  }
  if (next != u'*') return Token(tkSymbol, cfamily::OperatorLength(ScanText(), run_));
  const char16_t third = Ch(run_ + 2);
  const char16_t fourth = Ch(run_ + 3);
  const bool doc = third == u'!' || (third == u'*' && fourth != u'*' && fourth != u'/');
  run_ += 2;
  SetMode(doc ? rsDocComment : rsComment, 1);
  BlockCommentBody();
}

bool TSynRustSyn::LineDocAt(int i) const {
  if (Ch(i) != u'/' || Ch(i + 1) != u'/') return false;
  return Ch(i + 2) == u'!' || (Ch(i + 2) == u'/' && Ch(i + 3) != u'/');
}

// At a backquote: a run of one or two backquotes opens a code span that
// the next run of as many closes; a run without a closer, or a longer one,
// is text. (Runs of one length find no closer at most once a line, so the
// line is scanned a bounded number of times.)
void TSynRustSyn::LineCommentText() {
  kind_ = lineComment_;
  if (Cur() == u'`') {
    const auto isBackquote = [](char16_t ch) { return ch == u'`'; };
    const int open = RunEnd(ScanText(), run_, isBackquote);
    const int length = open - run_;
    for (int i = open; length <= 2 && !IsLineEnd(Ch(i));) {
      if (Ch(i) != u'`') {
        ++i;
        continue;
      }
      const int close = RunEnd(ScanText(), i, isBackquote);
      if (close - i == length) return TokenTo(tkCode, close);
      i = close;
    }
    run_ = open;
  }
  LineCommentRun();
}

void TSynRustSyn::LineCommentRun() {
  run_ = RunEnd(ScanText(), run_, [](char16_t ch) { return ch != u'`' && !IsLineEnd(ch); });
}

// Counts "/*" and "*/" up to the "*/" that closes the outermost comment or
// the line's end. A saturated depth counts down from the cap.
void TSynRustSyn::BlockCommentBody() {
  kind_ = Mode() == rsDocComment ? tkDocumentation : tkComment;
  uint32_t depth = Count() > 0 ? Count() : 1;  // a stored depth of 0 is not made by lexing
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) break;
    const char16_t next = Ch(run_ + 1);
    if (ch == u'/' && next == u'*') {
      if (depth < kMaxCount) ++depth;
      run_ += 2;
    } else if (ch == u'*' && next == u'/') {
      run_ += 2;
      if (--depth == 0) return SetMode(rsNormal);
    } else {
      ++run_;
    }
  }
  SetMode(Mode(), depth);
}

void TSynRustSyn::StringBody() {
  kind_ = tkString;
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    if (ch == u'\\') {
      run_ += IsLineEnd(Ch(run_ + 1)) ? 1 : 2;
    } else {
      ++run_;
      if (ch == u'"') return SetMode(rsNormal);
    }
  }
}

// At the first "#" or the quote after a raw prefix.
void TSynRustSyn::RawStringProc(int hashes) {
  run_ += hashes + 1;
  SetMode(rsRawString, static_cast<uint32_t>(hashes));
  RawStringBody();
}

// Up to a quote followed by the string's count of "#"s.
void TSynRustSyn::RawStringBody() {
  kind_ = tkString;
  const int hashes = static_cast<int>(Count());
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) return;
    ++run_;
    if (ch != u'"') continue;
    int found = 0;
    while (found < hashes && Ch(run_ + found) == u'#') ++found;
    if (found == hashes) {
      run_ += hashes;
      return SetMode(rsNormal);
    }
    run_ += found;
  }
}

// A character literal when it closes where it must, else a lifetime or
// label before a word, else a lone quote.
void TSynRustSyn::QuoteProc() {
  const char16_t first = Ch(run_ + 1);
  if (first == u'\\') {
    // An escape: "\n", "\x7F", "\u{10FFFF}"; a few characters at most.
    int end = IsLineEnd(Ch(run_ + 2)) ? run_ + 2 : run_ + 3;
    while (end < run_ + 12 && !IsLineEnd(Ch(end)) && Ch(end) != u'\'') ++end;
    return TokenTo(tkCharacter, Ch(end) == u'\'' ? end + 1 : end);
  }
  if (!IsLineEnd(first) && first != u'\'') {
    const int width = IsHighSurrogate(first) && Ch(run_ + 2) >= 0xDC00 && Ch(run_ + 2) <= 0xDFFF ? 2 : 1;
    if (Ch(run_ + 1 + width) == u'\'') return Token(tkCharacter, width + 2);
    if (IsIdentStart(first)) return TokenTo(tkLifetime, IdentEnd(ScanText(), run_ + 1));
  }
  Token(tkSymbol, 1);
}

// "#[" and "#![" open an attribute; any other "#" is a symbol.
void TSynRustSyn::HashProc() {
  const int open = Ch(run_ + 1) == u'[' ? 2 : Ch(run_ + 1) == u'!' && Ch(run_ + 2) == u'[' ? 3 : 0;
  if (open == 0) return Token(tkSymbol, 1);
  run_ += open;
  kind_ = tkAttribute;
  SetAttributeDepth(1);
  AttributeBody();
}

// The attribute's text up to its closing "]", the line's end, or a string
// or comment inside it, which is lexed as its own token (right here when the
// token starts with it).
void TSynRustSyn::AttributeBody() {
  uint32_t depth = AttributeDepth();
  for (;;) {
    const char16_t ch = Cur();
    if (IsLineEnd(ch)) break;
    if (ch == u'"' && NamesValue(ScanText(), run_)) {
      run_ = EscapedQuotedEnd(ScanText(), run_ + 1, u'"');
      continue;
    }
    if (ch == u'"' || (ch == u'/' && (Ch(run_ + 1) == u'/' || Ch(run_ + 1) == u'*'))) {
      if (run_ == tokenPos_) return Dispatch(ch);
      break;
    }
    if (IsIdentStart(ch)) {
      const int start = run_;
      run_ = IdentEnd(ScanText(), run_);
      const std::u16string_view word = ScanText().substr(static_cast<size_t>(start), static_cast<size_t>(run_ - start));
      if (StringOpenerAfter(word) >= 0) {
        run_ = start;
        if (run_ == tokenPos_) return IdentProc();
        break;
      }
      continue;
    }
    ++run_;
    if (ch == u'[' && depth < kMaxAttributeDepth) {
      ++depth;
    } else if (ch == u']' && --depth == 0) {
      break;
    }
  }
  SetAttributeDepth(depth);
}

int TSynRustSyn::StringOpenerAfter(std::u16string_view word) const {
  if (word.empty() || word.size() > 2) return -1;
  const char16_t ch = Cur();
  if (word == u"b" || word == u"c") return ch == u'"' ? 0 : -1;
  if (word != u"r" && word != u"br" && word != u"cr") return -1;
  int hashes = 0;
  while (Ch(run_ + hashes) == u'#') ++hashes;
  return Ch(run_ + hashes) == u'"' ? hashes + 1 : -1;
}

void TSynRustSyn::IdentProc() {
  run_ = RunEnd(ScanText(), run_, IsWordChar);
  const std::u16string_view word = TokenScanText();
  const int opener = StringOpenerAfter(word);
  if (opener == 0) {
    ++run_;
    SetMode(rsString);
    return StringBody();
  }
  if (opener > 0) return RawStringProc(opener - 1);
  const char16_t next = Cur();
  if (next == u'\'' && word == u"b") return QuoteProc();
  if (next == u'#' && word == u"r" && IsIdentStart(Ch(run_ + 1)))
    return TokenTo(tkIdentifier, RunEnd(ScanText(), run_ + 1, IsWordChar));
  kind_ = keywords_.Find(word, tkIdentifier);
  if (kind_ == tkIdentifier && next == u'!' && Ch(run_ + 1) != u'=') Token(tkMacro, 1);
}

void TSynRustSyn::NumberProc() {
  kind_ = tkNumber;
  const char16_t base = Ch(run_ + 1);
  bool (*isDigit)(char16_t) = nullptr;
  if (Cur() == u'0')
    isDigit = base == u'x' ? IsHexDigit : base == u'o' ? IsOctDigit : base == u'b' ? IsBinDigit : nullptr;
  if (isDigit) {
    run_ = RunEnd(ScanText(), run_ + 2, [isDigit](char16_t ch) { return isDigit(ch) || ch == u'_'; });
    run_ = IdentEnd(ScanText(), run_);
    return;
  }
  const auto decimal = [](char16_t ch) { return IsDigit(ch) || ch == u'_'; };
  run_ = RunEnd(ScanText(), run_, decimal);
  // "1.5" and "1." are numbers; "1..2" is a range and "1.max(2)" a call.
  if (Cur() == u'.' && Ch(run_ + 1) != u'.' && !IsIdentStart(Ch(run_ + 1)) && !(Ch(run_ + 1) > 127))
    run_ = RunEnd(ScanText(), run_ + 1, decimal);
  if (Cur() == u'e' || Cur() == u'E') {
    const int sign = Ch(run_ + 1) == u'+' || Ch(run_ + 1) == u'-' ? 1 : 0;
    if (decimal(Ch(run_ + 1 + sign))) run_ = RunEnd(ScanText(), run_ + 1 + sign, decimal);
  }
  run_ = IdentEnd(ScanText(), run_);
}

}  // namespace qm
