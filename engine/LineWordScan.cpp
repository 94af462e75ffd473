#include "engine/LineWordScan.h"

#include "engine/CharClassTable.h"

#include <algorithm>
#include <string_view>

namespace qm {

void TLineWordScan::Reset(const std::u16string& text) {
  text_ = &text;
  inEscape_.clear();
  run_ = TRun{};
  span_ = TSpan{};
}

namespace {

// The letters of the control escapes ("\n", "\t"). An escape giving a
// character by its code ("\u017e", "\x41") may stand for a letter of the
// word around it, so it stays in the run.
bool IsControlEscapeLetter(char16_t ch) {
  return std::u16string_view(u"abefnrtv").find(ch) != std::u16string_view::npos;
}

}  // namespace

void TLineWordScan::MarkEscapes(int first, int last) {
  last = std::min(last, static_cast<int>(text_->size()));
  for (int column = std::max(first, 1); column < last; ++column) {
    if (At(column) != u'\\') continue;
    if (IsControlEscapeLetter(At(column + 1))) {
      if (inEscape_.empty()) inEscape_.resize(text_->size(), false);
      inEscape_[static_cast<size_t>(column - 1)] = inEscape_[static_cast<size_t>(column)] = true;
    }
    ++column;  // past the escaped character
  }
  run_ = TRun{};
}

bool TLineWordScan::LinkCharAt(int column) const {
  return IsLinkChar(At(column)) && (inEscape_.empty() || !inEscape_[static_cast<size_t>(column - 1)]);
}

// Every column of a stretch without separators has the same trimmed word,
// so the stretch is walked once however many of its columns are asked
// about (a long run of edge characters is asked about at each).
bool TLineWordScan::WordBoundsAt(int column, int& start, int& end) const {
  if (IsSeparator(At(column))) {
    start = end = column;
    return true;
  }
  if (column < span_.from || column > span_.to) span_ = SpanAround(column);
  start = span_.start;
  end = span_.end;
  return start <= column && column <= end;
}

TLineWordScan::TSpan TLineWordScan::SpanAround(int column) const {
  const int n = static_cast<int>(text_->size());
  TSpan span;
  span.from = span.to = column;
  while (span.to < n && !IsSeparator(At(span.to + 1))) ++span.to;
  while (span.from > 1 && !IsSeparator(At(span.from - 1))) --span.from;
  span.start = span.from;
  span.end = span.to;
  for (int k = span.from; k <= span.to; ++k)
    if (!IsEdge(At(k))) {
      span.start = k;
      break;
    }
  for (int k = span.to; k >= span.start; --k)
    if (!IsEdge(At(k))) {
      span.end = k;
      break;
    }
  return span;
}

const TLineWordScan::TRun& TLineWordScan::RunAt(int column) const {
  if (column >= run_.start && column <= run_.end) return run_;
  const int n = static_cast<int>(text_->size());
  TRun run;
  run.start = run.end = column;
  while (run.start > 1 && LinkCharAt(run.start - 1)) --run.start;
  while (run.end < n && LinkCharAt(run.end + 1)) ++run.end;
  run.last = run.end;
  while (run.last >= run.start && At(run.last) == u'.') --run.last;
  for (int i = run.start; i <= run.last; ++i) {
    const char16_t ch = At(i);
    if (ch == u':')
      ++run.colons;
    else if (ch == u'.')
      ++run.dots, run.lastDot = i;
    else if (ch == u'/' || ch == u'\\')
      ++run.slashes;
  }
  run_ = run;
  return run_;
}

// The token's counts are those of its stretch with the character at the
// column counted once more, as the token is walked from the column both
// ways. A token ending closer than four characters after its last full stop,
// with at most one colon, is a file or host name; two slashes make a path or
// URL. Asked within the final full stops of a run, the token ends at the
// column, and every character after the run's last one is a full stop.
bool TLineWordScan::IsLinkAt(int column, int& start, int& end) const {
  start = end = column;
  const char16_t ch = At(column);
  if (!LinkCharAt(column)) return false;
  const TRun& run = RunAt(column);
  start = run.start;
  int colons = run.colons + (ch == u':');
  int dots = run.dots + (ch == u'.');
  int slashes = run.slashes + (ch == u'/' || ch == u'\\');
  int lastDot = run.lastDot;
  end = run.last;
  if (column > run.last) {
    end = column;
    dots += column - run.last;
    lastDot = column;
  }
  return (colons <= 1 && dots > 0 && lastDot + 3 >= end) || slashes > 1;
}

bool TLineWordScan::WordSpanAt(int column, int& start, int& end) const {
  return !IsLinkAt(column, start, end) && WordBoundsAt(column, start, end) && end >= start;
}

void TLineWordScan::WordAt(int column, int& start, int& end, std::u16string& word) const {
  word.clear();
  if (WordSpanAt(column, start, end))
    word.assign(*text_, static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
}

}  // namespace qm
