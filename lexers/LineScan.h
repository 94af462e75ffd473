// Character classes and scanning steps shared by the lexers. The steps scan
// the scan copy of a line, in which any index outside the line reads as 0
// (At) and which holds no 0 inside the line, so 0 always means the line's
// end; no step reads past it. A step that runs "to the end of the line" also
// stops at CR or LF. Everything here is inline: it runs for every token.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm::scan {

// ASCII character classes. A class-table lookup answers the tests of more
// than one range; a single range is one comparison.
enum TCharClass : uint8_t {
  ccLetter = 1,      // "A".."Z", "a".."z"
  ccUnderscore = 2,  // "_"
  ccDigit = 4,       // "0".."9"
  ccHexLetter = 8,   // "A".."F", "a".."f"
};

inline constexpr std::array<uint8_t, 128> kCharClasses = [] {
  std::array<uint8_t, 128> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = table[c - 32] = ccLetter;
  for (int c = 'a'; c <= 'f'; ++c) table[c] = table[c - 32] = ccLetter | ccHexLetter;
  for (int c = '0'; c <= '9'; ++c) table[c] = ccDigit;
  table['_'] = ccUnderscore;
  return table;
}();

// The class bits of a character; 0 for every code above 127.
inline uint8_t CharClass(char16_t ch) { return ch < 128 ? kCharClasses[ch] : 0; }

inline bool IsSpace(char16_t ch) { return ch >= 1 && ch <= 32; }  // codes 1 to 32
inline bool IsDigit(char16_t ch) { return static_cast<unsigned>(ch - u'0') < 10; }
// "A".."Z", "a".."z": setting bit 5 maps exactly those onto "a".."z".
inline bool IsLetter(char16_t ch) { return static_cast<unsigned>((ch | 0x20) - u'a') < 26; }
inline bool IsHexDigit(char16_t ch) { return (CharClass(ch) & (ccDigit | ccHexLetter)) != 0; }
// "A".."Z", "a".."z", "_": what starts an identifier.
inline bool IsIdentStart(char16_t ch) { return (CharClass(ch) & (ccLetter | ccUnderscore)) != 0; }
// The identifier start characters and the digits.
inline bool IsIdentChar(char16_t ch) { return (CharClass(ch) & (ccLetter | ccUnderscore | ccDigit)) != 0; }
// A line-break character inside the line.
inline bool IsBreak(char16_t ch) { return ch == u'\n' || ch == u'\r'; }
// The end of the line (0), or a line-break character.
inline bool IsLineEnd(char16_t ch) { return ch == u'\0' || IsBreak(ch); }

// The character at index i, or 0 outside the line (a negative index, cast to
// size_t, is past the end too).
inline char16_t At(std::u16string_view s, int i) {
  return static_cast<size_t>(i) < s.size() ? s[static_cast<size_t>(i)] : u'\0';
}

// The runs below index the line directly: one bound check a character. A
// run starting outside the line is empty.

// The index after the run of characters starting at from that take.
template <class Take>
int RunEnd(std::u16string_view s, int from, Take take) {
  size_t i = static_cast<size_t>(from);
  while (i < s.size() && take(s[i])) ++i;
  return static_cast<int>(i);
}

// The first index at or after from that is the line's end or a CR/LF.
inline int LineEnd(std::u16string_view s, int from) {
  return RunEnd(s, from, [](char16_t ch) { return !IsLineEnd(ch); });
}

// The index after the run of blanks (codes 1 to 32) starting at from.
inline int SpaceEnd(std::u16string_view s, int from) { return RunEnd(s, from, IsSpace); }

// The index after the run of identifier characters starting at from.
inline int IdentEnd(std::u16string_view s, int from) { return RunEnd(s, from, IsIdentChar); }

// The index after a number's run from from: the characters accept takes,
// and "." unless another "." follows it (so "1..2" is a range).
template <class Accept>
int NumberRunEnd(std::u16string_view s, int from, Accept accept) {
  for (char16_t ch = At(s, from);; ch = At(s, ++from))
    if (ch == u'.' ? At(s, from + 1) == u'.' : !accept(ch)) return from;
}

// Length of the comparison at i: 2 for "<>", "<=" and ">=", else 1 (the
// Basic and Pascal relational operators).
inline int ComparisonLength(std::u16string_view s, int i) {
  const char16_t next = At(s, i + 1);
  return next == u'=' || (At(s, i) == u'<' && next == u'>') ? 2 : 1;
}

// The index just past the first closer (one or two characters) at or after
// from, or -1 when the line ends first.
inline int CloseEnd(std::u16string_view s, int from, std::u16string_view closer) {
  for (; !IsLineEnd(At(s, from)); ++from)
    if (At(s, from) == closer[0] && (closer.size() == 1 || At(s, from + 1) == closer[1]))
      return from + static_cast<int>(closer.size());
  return -1;
}

// The first index at or after a position holding a closer, for a lexer that
// looks ahead for the closer at every opener of a line: the line is searched
// again only once the scan has passed the closer found last, so a line of
// openers without a closer is walked once, not once per opener. Reset it at
// the start of every line.
class TCloserAhead {
public:
  void Reset() { searchedFrom_ = -1; }
  // The index of the first closer at or after from before the line's end
  // (a CR or LF ends it too), or -1.
  int Find(std::u16string_view s, int from, char16_t closer) {
    if (searchedFrom_ < 0 || from < searchedFrom_ || (found_ >= 0 && found_ < from)) {
      searchedFrom_ = from;
      const int end = RunEnd(s, from, [closer](char16_t ch) { return ch != closer && !IsLineEnd(ch); });
      found_ = At(s, end) == closer ? end : -1;
    }
    return found_;
  }

private:
  int searchedFrom_ = -1;
  int found_ = -1;
};

// Quoted texts, each scanned from just after its opening quote to the index
// after its closing quote, or to the line's end when it is not closed.

// The index after the opening quote at i; when the two characters after it
// are the same quote, after all three, so the scan for the closing quote
// starts behind them.
inline int OpeningQuoteEnd(std::u16string_view s, int i) {
  const char16_t quote = At(s, i);
  return At(s, i + 1) == quote && At(s, i + 2) == quote ? i + 3 : i + 1;
}

// No escapes: the text ends at the next quote.
inline int PlainQuotedEnd(std::u16string_view s, int from, char16_t quote) {
  const int end = RunEnd(s, from, [quote](char16_t ch) { return ch != quote && !IsLineEnd(ch); });
  return At(s, end) == quote ? end + 1 : end;
}

// A doubled quote stands for one quote and does not end the text.
inline int DoubledQuotedEnd(std::u16string_view s, int from, char16_t quote) {
  for (char16_t ch = At(s, from); !IsLineEnd(ch); ch = At(s, from)) {
    ++from;
    if (ch == quote) {
      if (At(s, from) != quote) return from;
      ++from;
    }
  }
  return from;
}

// A backslash before the quote or another backslash takes both; any other
// character is taken alone. When continued is given, a backslash that is the
// last character of the line is taken and *continued is set (else cleared).
inline int EscapedQuotedEnd(std::u16string_view s, int from, char16_t quote, bool* continued = nullptr) {
  if (continued) *continued = false;
  for (;;) {
    const char16_t ch = At(s, from);
    if (IsLineEnd(ch)) return from;
    if (ch == u'\\') {
      const char16_t next = At(s, from + 1);
      if (continued && IsLineEnd(next)) {
        *continued = true;
        return from + 1;
      }
      from += next == quote || next == u'\\' ? 2 : 1;
      continue;
    }
    ++from;
    if (ch == quote) return from;
  }
}

}  // namespace qm::scan
