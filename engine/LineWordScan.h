// The word cutting of one line, for scanning it column by column: the word
// around a column and whether a column lies in a link-like token (a path,
// URL, e-mail address or file name). A run of link characters is walked
// once, so asking at every column of a long token costs no more than asking
// once. Columns are 1-based and must lie within the line.
#pragma once

#include <string>
#include <vector>

namespace qm {

class TLineWordScan {
public:
  // Takes the line; it must outlive the scan's use and stay unchanged.
  void Reset(const std::u16string& text);
  // Reads columns first..last as a string whose backslashes start escapes:
  // the backslash of a control escape and its letter ("\n", "\r", "\t")
  // are neither letters of a link token nor a path separator, so
  // "avarege.\n" is no file name and "done\r\n" no path. Other escapes keep
  // the link as it was: a character given by its code ("\u017e") may be a
  // letter of the word, and a backslash before punctuation is a pattern's
  // ("tar\.gz") or a C path's ("C:\\tmp"). Until the next Reset; call
  // before asking about the line.
  void MarkEscapes(int first, int last);

  // The word around column, cut with the character classes; start and end
  // are set, and the answer is whether column lies within the trimmed word.
  bool WordBoundsAt(int column, int& start, int& end) const;
  // Whether column lies inside a link token; start and end are the token's
  // bounds (both column when the character there cannot be in one).
  bool IsLinkAt(int column, int& start, int& end) const;
  // Whether a checkable word lies at column (none inside a link token);
  // start and end are set as the two tests above set them.
  bool WordSpanAt(int column, int& start, int& end) const;
  // The checkable word at column: empty inside a link token.
  void WordAt(int column, int& start, int& end, std::u16string& word) const;

private:
  // The run of link characters last asked about. A token asked for at a
  // column of the run reaches from the run's start to its last character
  // that is not a full stop (or to the column, when that lies beyond).
  struct TRun {
    int start = 0, end = -1;
    int last = 0;                           // the last non-full-stop, start - 1 when none
    int colons = 0, dots = 0, slashes = 0;  // in start..last
    int lastDot = 0;                        // in start..last, 0 when none
  };

  const TRun& RunAt(int column) const;
  // A link character that is not part of an escape.
  bool LinkCharAt(int column) const;

  // The stretch from..to of non-separators last asked about, and its word
  // start..end trimmed of edge characters.
  struct TSpan {
    int from = 0, to = -1;
    int start = 0, end = 0;
  };
  TSpan SpanAround(int column) const;
  char16_t At(int column) const { return (*text_)[static_cast<size_t>(column - 1)]; }

  const std::u16string* text_ = nullptr;
  std::vector<bool> inEscape_;  // per column - 1; empty when no escape is marked
  mutable TRun run_;
  mutable TSpan span_;
};

// "-", ".", "/", digits, ":", "@", letters, "\", "_".
inline bool IsLinkChar(char16_t ch) {
  return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'-' && ch <= u':') || ch == u'@' ||
         ch == u'\\' || ch == u'_';
}

}  // namespace qm
