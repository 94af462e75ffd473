/*
 * Measures C operators and preprocessor lines from a start index, reading the view through At with
 * a lookahead of at most two code units.
 */
#include "lexers/CFamilyScan.h"

namespace qm::cfamily {

using scan::At;
using scan::IsLineEnd;

int OperatorLength(std::u16string_view s, int i) {
  const char16_t c = At(s, i);
  const char16_t next = At(s, i + 1);
  switch (c) {
    // clang-format off
    case u'!': case u'%': case u'*': case u'/': case u'=': case u'^':
      return next == u'=' ? 2 : 1;
    // clang-format on
    case u'&':
    case u'|': return next == c || next == u'=' ? 2 : 1;
    case u'+': return next == u'+' || next == u'=' ? 2 : 1;
    case u'-': return next == u'-' || next == u'=' || next == u'>' ? 2 : 1;
    case u':': return next == u':' ? 2 : 1;
    case u'.': return next == u'.' && At(s, i + 2) == u'.' ? 3 : 1;
    // clang-format off
    case u'<': case u'>':
      // A doubled "<" or ">" is a shift: "<<=" gives 3 and "<<" gives 2; otherwise "<=" gives 2
      // and "<" gives 1.
      if (next == c) return At(s, i + 2) == u'=' ? 3 : 2;
      // clang-format on
      return next == u'=' ? 2 : 1;
    default: return 1;
  }
}

int DirectiveEnd(std::u16string_view s, int from, TDirectiveStop& stop) {
  // The loop has no bound of its own and ends only through one of its three returns, so the scan
  // relies on meeting a line-end character.
  for (;; ++from) {
    const char16_t ch = At(s, from);
    const char16_t next = At(s, from + 1);
    if (IsLineEnd(ch)) {
      stop = TDirectiveStop::LineEnd;
      return from;
    }
    if (ch == u'/' && (next == u'/' || next == u'*')) {
      stop = next == u'/' ? TDirectiveStop::LineComment : TDirectiveStop::BlockComment;
      return from;
    }
    if (ch == u'\\' && IsLineEnd(next)) {
      stop = TDirectiveStop::Continued;
      // from + 1 keeps the backslash inside the directive token: for "#x \" followed by the line
      // end, the backslash sits at 3 and the answer is 4.
      return from + 1;
    }
  }
}

}  // namespace qm::cfamily
