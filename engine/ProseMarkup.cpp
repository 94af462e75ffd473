#include "engine/ProseMarkup.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace qm {

namespace {

// The character at a 1-based column; NUL outside the line.
char16_t At(const std::u16string& line, int column) {
  return column >= 1 && column <= static_cast<int>(line.size()) ? line[static_cast<size_t>(column - 1)] : u'\0';
}

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }
bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
bool IsHexDigit(char16_t ch) { return IsDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F'); }
bool IsAsciiLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
bool IsNameChar(char16_t ch) { return IsAsciiLetter(ch) || IsDigit(ch) || ch == u'_' || ch == u'-'; }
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

// The elements of HTML, sorted; "<name>" with any other name is prose in
// angle brackets ("<control>", "<your name>").
// clang-format off
constexpr std::u16string_view kHtmlElements[] = {
    u"a", u"abbr", u"address", u"area", u"article", u"aside", u"audio", u"b", u"base", u"bdi", u"bdo",
    u"big", u"blockquote", u"body", u"br", u"button", u"canvas", u"caption", u"center", u"cite", u"code",
    u"col", u"colgroup", u"data", u"datalist", u"dd", u"del", u"details", u"dfn", u"dialog", u"div", u"dl",
    u"dt", u"em", u"embed", u"fieldset", u"figcaption", u"figure", u"font", u"footer", u"form", u"h1", u"h2",
    u"h3", u"h4", u"h5", u"h6", u"head", u"header", u"hr", u"html", u"i", u"iframe", u"img", u"input",
    u"ins", u"kbd", u"label", u"legend", u"li", u"link", u"main", u"map", u"mark", u"meta", u"meter", u"nav",
    u"noscript", u"object", u"ol", u"optgroup", u"option", u"output", u"p", u"param", u"picture", u"pre",
    u"progress", u"q", u"rp", u"rt", u"ruby", u"s", u"samp", u"script", u"section", u"select", u"small",
    u"source", u"span", u"strike", u"strong", u"style", u"sub", u"summary", u"sup", u"table", u"tbody",
    u"td", u"template", u"textarea", u"tfoot", u"th", u"thead", u"time", u"title", u"tr", u"track", u"tt",
    u"u", u"ul", u"var", u"video", u"wbr",
};
// clang-format on

bool IsHtmlElement(const std::u16string& line, int start, int end) {
  std::u16string name(line, static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
  for (char16_t& ch : name)
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 32);
  return std::binary_search(std::begin(kHtmlElements), std::end(kHtmlElements), name);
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
  while (IsAsciiLetter(At(line, nameEnd)) || IsDigit(At(line, nameEnd))) ++nameEnd;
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
    case u'x': return coded(start + 1, 2, IsHexDigit);
    case u'u': return coded(start + 1, 4, IsHexDigit);
    case u'U': return coded(start + 1, 8, IsHexDigit);
    default:
      if (IsDigit(first)) return coded(start, 3, [](char16_t ch) { return ch >= u'0' && ch <= u'7'; });
      return In(first, u"abefnrtv") ? 1 : 0;
  }
}

// "%", flags, width and precision before start: the word's length modifiers
// and conversion letter form the specifier.
int FormatLength(const std::u16string& line, int start, int end) {
  constexpr int kReach = 16;  // flags, width and precision are short
  int column = start - 1;
  while (column > start - kReach && (IsDigit(At(line, column)) || At(line, column) == u'.')) --column;
  while (column > start - kReach && In(At(line, column), u"-+ #0")) --column;
  if (At(line, column) != u'%' || At(line, column - 1) == u'%') return 0;
  int length = 0;
  while (start + length <= end && In(At(line, start + length), u"hlLqjzt")) ++length;
  const bool conversion = start + length <= end && In(At(line, start + length), u"diouxXeEfFgGaAcspn");
  return conversion && start + length == end ? length + 1 : 0;
}

}  // namespace

bool IsDocTagWord(const std::u16string& line, int start, int end, bool inString) {
  return OpensTag(line, start - 1, inString) || IsFieldMarker(line, start, end) || IsHtmlTagName(line, start, end);
}

int EscapeOrFormatLength(const std::u16string& line, int start, int end) {
  if (AfterEscapingBackslash(line, start)) return EscapeLength(line, start, end);
  return FormatLength(line, start, end);
}

bool IsQualifiedNamePart(const std::u16string& line, int start, int end) {
  const auto nameChar = [](char16_t ch) { return IsAsciiLetter(ch) || IsDigit(ch) || ch == u'_'; };
  return (At(line, start - 1) == u'.' && nameChar(At(line, start - 2))) ||
         (At(line, end + 1) == u'.' && nameChar(At(line, end + 2)));
}

bool IsBraceField(const std::u16string& line, int start, int end) {
  return At(line, start - 1) == u'{' && In(At(line, end + 1), u"}:!");
}

}  // namespace qm
