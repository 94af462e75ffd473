// Scanning steps for constructs that nest or carry a count over lines: block
// comments that nest (Kotlin, Swift), bracketed code inside strings (string
// templates, interpolations) and delimiters made of a repeated character
// (Lua's "[==[", Swift's "#\"...\"#"). Counts kept in a line state
// saturate at kMaxNesting: past it an opener is not counted, a closer still
// is, so a document that deep only ends its construct early, never breaks.
#pragma once

#include "lexers/LineScan.h"

#include <cstdint>
#include <string_view>

namespace qm::scan {

inline constexpr uint32_t kMaxNesting = 0xFFFF;

// The rest of a nesting "/* */" comment from index from, depth levels deep
// (at least 1): "/*" opens one level more, "*/" closes one. Answers the index
// after the "*/" that closes the last level, or the line's end with depth
// levels still open.
inline int NestedCommentEnd(std::u16string_view s, int from, uint32_t& depth) {
  for (;;) {
    const char16_t ch = At(s, from);
    if (IsLineEnd(ch)) return from;
    const char16_t next = At(s, from + 1);
    if (ch == u'*' && next == u'/') {
      from += 2;
      if (--depth == 0) return from;
    } else if (ch == u'/' && next == u'*') {
      from += 2;
      if (depth < kMaxNesting) ++depth;
    } else {
      ++from;
    }
  }
}

// The index after the close that balances an open just before from, on this
// line: further opens nest, and quoted text ("..." and '...', where a
// backslash takes the quote after it) is skipped. The line's end when the
// line ends first.
inline int BalancedEnd(std::u16string_view s, int from, char16_t open, char16_t close) {
  for (int depth = 1;;) {
    const char16_t ch = At(s, from);
    if (IsLineEnd(ch)) return from;
    ++from;
    if (ch == open) {
      ++depth;
    } else if (ch == close) {
      if (--depth == 0) return from;
    } else if (ch == u'"' || ch == u'\'') {
      from = EscapedQuotedEnd(s, from, ch);
    }
  }
}

// The number of ch characters in the run starting at from.
inline int RepeatCount(std::u16string_view s, int from, char16_t ch) {
  return RunEnd(s, from, [ch](char16_t c) { return c == ch; }) - from;
}

// A count taken from a run of delimiter characters, saturated for a state.
inline uint32_t SaturatedCount(int count) {
  return static_cast<uint32_t>(count) < kMaxNesting ? static_cast<uint32_t>(count) : kMaxNesting;
}

// Whether a run of count delimiter characters closes a construct opened with
// wanted (a saturated count matches any run at least that long).
inline bool CountMatches(int count, uint32_t wanted) {
  return static_cast<uint32_t>(count) == wanted || (wanted == kMaxNesting && static_cast<uint32_t>(count) >= wanted);
}

}  // namespace qm::scan
