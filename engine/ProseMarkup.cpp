#include "engine/ProseMarkup.h"

#include "lexers/LineScan.h"
#include "lexers/SynHTMLSyn.h"
#include "platform/CaseMap.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace qm {

namespace {

// The character at a 1-based column; NUL outside the line.
char16_t At(const std::u16string& line, int column) {
  return column >= 1 && column <= static_cast<int>(line.size()) ? line[static_cast<size_t>(column - 1)] : u'\0';
}

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }
bool IsNameChar(char16_t ch) { return scan::IsIdentChar(ch) || ch == u'-'; }
bool In(char16_t ch, std::u16string_view set) { return ch != 0 && set.find(ch) != std::u16string_view::npos; }

// "@" or "\" at column, starting a tag.
bool OpensTag(const std::u16string& line, int column, bool inString) {
  const char16_t mark = At(line, column);
  if (mark != u'@' && (mark != u'\\' || inString)) return false;
  const char16_t before = At(line, column - 1);
  return before == 0 || IsBlank(before) || In(before, u"{*/");
}

// ":name:" or ":name word:" with the first ":" first on its line after blanks.
bool IsFieldMarker(const std::u16string& line, int start, int end) {
  if (At(line, start - 1) != u':') return false;
  for (int column = start - 2; column >= 1; --column)
    if (!IsBlank(At(line, column))) return false;
  int column = end + 1;
  if (At(line, column) == u':') return true;
  if (!IsBlank(At(line, column))) return false;
  while (IsBlank(At(line, column))) ++column;
  while (IsNameChar(At(line, column)) || At(line, column) == u'.') ++column;
  return At(line, column) == u':';
}

// reStructuredText markup around a word: a role (":func:`x`",
// ":prop_tgt:`X`", ":py:meth:`x`") or a directive (".. versionadded:: 3.2",
// ".. code-block:: c"). Their names are short; the look is bounded so that a
// long run of name characters does not cost the square of its length.
constexpr int kRstNameReach = 64;

// The first column past the run of name characters that goes from column in
// direction step (+1 or -1); with colons, a ":" between name characters
// belongs to the run (":py:meth:").
int PastNameRun(const std::u16string& line, int column, int step, bool colons) {
  const int limit = column + step * kRstNameReach;
  while (column != limit &&
         (IsNameChar(At(line, column)) || (colons && At(line, column) == u':' && IsNameChar(At(line, column + step)))))
    column += step;
  return column;
}

bool IsRstRole(const std::u16string& line, int start, int end) {
  const int after = PastNameRun(line, end + 1, 1, true);
  if (At(line, after) != u':' || At(line, after + 1) != u'`') return false;
  const int before = PastNameRun(line, start - 1, -1, true);
  return At(line, before) == u':' && !scan::IsIdentChar(At(line, before - 1));
}

bool IsRstDirective(const std::u16string& line, int start, int end) {
  const int after = PastNameRun(line, end + 1, 1, false);
  if (At(line, after) != u':' || At(line, after + 1) != u':') return false;
  const int before = PastNameRun(line, start - 1, -1, false);
  if (At(line, before) != u' ' || At(line, before - 1) != u'.' || At(line, before - 2) != u'.') return false;
  // Only blanks and comment markers before the "..".
  for (int column = before - 3; column >= 1; --column)
    if (!IsBlank(At(line, column)) && !In(At(line, column), u"#*/;-!")) return false;
  return true;
}

// Names the HTML lexer knows as elements; "<name>" with any other name is
// prose in angle brackets ("<control>", "<your name>").
bool IsHtmlElement(const std::u16string& line, int start, int end) {
  std::string name;
  for (int column = start; column <= end; ++column) {
    const char16_t ch = At(line, column);
    if (ch > 0x7F) return false;
    name += AsciiLower(static_cast<char>(ch));
  }
  const auto& tags = TSynHTMLSyn::TagNames();
  return std::find(tags.begin(), tags.end(), name) != tags.end();
}

// How far back a tag's "<" is looked for: tags in prose are short, and a
// longer look would make a long line cost the square of its length.
constexpr int kTagReach = 256;

// The column of the element name of the tag the word stands in: after the
// last "<" before it on the line with no ">" between; 0 when none.
int TagNameColumn(const std::u16string& line, int start) {
  for (int column = start - 1; column >= 1 && column >= start - kTagReach; --column) {
    if (At(line, column) == u'>') return 0;
    if (At(line, column) == u'<') return At(line, column + 1) == u'/' ? column + 2 : column + 1;
  }
  return 0;
}

// Inside an HTML tag: the word is an element's name after "<" or "</", or
// an attribute name ("=" after it) inside such a tag.
bool IsHtmlTagName(const std::u16string& line, int start, int end) {
  const bool afterOpener = At(line, start - 1) == u'<' || (At(line, start - 1) == u'/' && At(line, start - 2) == u'<');
  if (!afterOpener && At(line, end + 1) != u'=') return false;
  const int name = TagNameColumn(line, start);
  if (name == 0) return false;
  int nameEnd = name;
  while (scan::IsLetter(At(line, nameEnd)) || scan::IsDigit(At(line, nameEnd))) ++nameEnd;
  if (nameEnd == name || !IsHtmlElement(line, name, nameEnd - 1)) return false;
  return name == start || At(line, end + 1) == u'=';
}

// Whether the character before column is escaped by an odd run of "\".
bool AfterEscapingBackslash(const std::u16string& line, int column) {
  int count = 0;
  for (int at = column - 1; At(line, at) == u'\\'; --at) ++count;
  return count % 2 == 1;
}

// A control escape ("\n") is one letter. A character given by its code
// ("\x1b", "\u00e9", "\033") may be a letter of the word that follows, so
// that word cannot be told and is passed over whole.
int EscapeLength(const std::u16string& line, int start, int end) {
  const char16_t first = At(line, start);
  const auto coded = [&](int from, int most, bool (*accepts)(char16_t)) {
    int n = 0;
    while (n < most && from + n <= end && accepts(At(line, from + n))) ++n;
    return n > 0 ? end - start + 1 : 0;
  };
  switch (first) {
    case u'x': return coded(start + 1, 2, scan::IsHexDigit);
    case u'u': return coded(start + 1, 4, scan::IsHexDigit);
    case u'U': return coded(start + 1, 8, scan::IsHexDigit);
    default:
      if (scan::IsDigit(first)) return coded(start, 3, [](char16_t ch) { return ch >= u'0' && ch <= u'7'; });
      return In(first, u"abefnrtv") ? 1 : 0;
  }
}

// "%", flags, width and precision before start: the word's length modifiers
// and conversion letter form the specifier.
int FormatLength(const std::u16string& line, int start, int end) {
  constexpr int kReach = 16;  // flags, width and precision are short
  int column = start - 1;
  while (column > start - kReach && (scan::IsDigit(At(line, column)) || At(line, column) == u'.')) --column;
  while (column > start - kReach && In(At(line, column), u"-+ #0")) --column;
  if (At(line, column) != u'%' || At(line, column - 1) == u'%') return 0;
  int length = 0;
  while (start + length <= end && In(At(line, start + length), u"hlLqjzt")) ++length;
  const bool conversion = start + length <= end && In(At(line, start + length), u"diouxXeEfFgGaAcspn");
  return conversion && start + length == end ? length + 1 : 0;
}

}  // namespace

bool IsDocTagWord(const std::u16string& line, int start, int end, bool inString) {
  return OpensTag(line, start - 1, inString) || IsFieldMarker(line, start, end) || IsHtmlTagName(line, start, end) ||
         IsRstRole(line, start, end) || IsRstDirective(line, start, end);
}

int EscapeOrFormatLength(const std::u16string& line, int start, int end) {
  if (AfterEscapingBackslash(line, start)) return EscapeLength(line, start, end);
  return FormatLength(line, start, end);
}

bool StringsTakeBackslashEscapes(const std::string& languageName) {
  static constexpr std::string_view kLiteralBackslash[] = {
      "BorlandForms",    "COBOL",        "Eiffel",       "Fortran", "Foxpro",      "HTML",
      "InnoSetupScript", "MS-DOS_Batch", "ObjectPascal", "SQL",     "VisualBasic", "XML",
  };
  return std::find(std::begin(kLiteralBackslash), std::end(kLiteralBackslash), languageName) ==
         std::end(kLiteralBackslash);
}

bool IsQualifiedNamePart(const std::u16string& line, int start, int end) {
  return (At(line, start - 1) == u'.' && scan::IsIdentChar(At(line, start - 2))) ||
         (At(line, end + 1) == u'.' && scan::IsIdentChar(At(line, end + 2)));
}

bool IsBraceField(const std::u16string& line, int start, int end) {
  return At(line, start - 1) == u'{' && In(At(line, end + 1), u"}:!");
}

}  // namespace qm
