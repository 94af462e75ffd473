/*
 * Maps case for code points, UTF-16 units and UTF-8 strings. ASCII uses a fixed arithmetic rule;
 * other code points go through towlower_l or towupper_l on a C.UTF-8 locale made once, and fall
 * back to ASCII-only mapping when that locale cannot be made. UTF-16 mapping keeps a unit whose
 * result would need a surrogate pair. The UTF-8 fold decodes each sequence, lowers it and
 * re-encodes it, and CompareTextUtf8 uses that fold only past its ASCII prefix.
 */
#include "platform/CaseMap.h"

#include "platform/Utf8Encode.h"
#include "platform/Utf8Lead.h"

#include <locale.h>
#include <wctype.h>
#include <algorithm>

namespace qm {

namespace {

// The full Unicode character tables, without touching the process locale.
// Null when the locale is missing; mapping then covers ASCII only.
locale_t UnicodeLocale() {
  // As a function-local static, newlocale runs once and every later call shares the same locale,
  // which is never freed.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

bool IsAscii(char32_t cp) { return cp < 0x80; }
bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

char32_t AsciiLowerCode(char32_t cp) {
  return IsAscii(cp) ? static_cast<unsigned char>(AsciiLower(static_cast<char>(cp))) : cp;
}
char32_t AsciiUpper(char32_t cp) { return (cp >= 'a' && cp <= 'z') ? cp - ('a' - 'A') : cp; }

char32_t LowerCodePoint(char32_t cp) {
  const locale_t locale = UnicodeLocale();
  if (IsAscii(cp) || locale == nullptr) return AsciiLowerCode(cp);
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale));
}

char32_t UpperCodePoint(char32_t cp) {
  const locale_t locale = UnicodeLocale();
  if (IsAscii(cp) || locale == nullptr) return AsciiUpper(cp);
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), locale));
}

char16_t MapUnit(char16_t ch, char32_t (*map)(char32_t)) {
  if (IsSurrogate(ch)) return ch;
  const char32_t mapped = map(ch);
  // A result above U+FFFF or inside the surrogate range cannot fit one code unit, so the unit is
  // kept unchanged.
  return (mapped > 0xFFFF || IsSurrogate(mapped)) ? ch : static_cast<char16_t>(mapped);
}

int Sign(int value) { return (value > 0) - (value < 0); }

int CompareBytes(const std::string& a, const std::string& b) {
  // std::string compares char_traits<char>, which orders bytes unsigned.
  return Sign(a.compare(b));
}

}  // namespace

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

std::string AsciiLowerCase(std::string text) {
  for (char& c : text) c = AsciiLower(c);
  return text;
}

char16_t WideLower(char16_t ch) { return MapUnit(ch, LowerCodePoint); }
char16_t WideUpper(char16_t ch) { return MapUnit(ch, UpperCodePoint); }

std::u16string WideLowerCase(std::u16string text) {
  for (char16_t& ch : text) ch = WideLower(ch);
  return text;
}

std::u16string WideUpperCase(std::u16string text) {
  for (char16_t& ch : text) ch = WideUpper(ch);
  return text;
}

std::string FoldCaseUtf8(const std::string& text) {
  std::string folded;
  folded.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (IsAscii(byte)) {
      folded += static_cast<char>(AsciiLowerCode(byte));
      ++at;
      continue;
    }
    char32_t cp = 0;
    // On a length of 0 the byte is copied as it is and the scan moves on by one byte, so invalid
    // bytes survive the fold.
    const size_t length = ReadUtf8(text, at, cp);
    if (length == 0) {
      folded += text[at++];
      continue;
    }
    AppendUtf8(folded, LowerCodePoint(cp));
    at += length;
  }
  return folded;
}

int CompareTextUtf8(const std::string& a, const std::string& b) {
  // ASCII folds to ASCII one byte for one byte, so an ASCII prefix is
  // compared in place; only the rest from the first non-ASCII byte is folded.
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    // Folding only the suffixes from i is enough because the equal prefix before i folds the same
    // on both sides.
    if (!IsAscii(x) || !IsAscii(y)) return CompareBytes(FoldCaseUtf8(a.substr(i)), FoldCaseUtf8(b.substr(i)));
    const int diff = static_cast<int>(AsciiLowerCode(x)) - static_cast<int>(AsciiLowerCode(y));
    if (diff != 0) return Sign(diff);
  }
  // With equal folded prefixes the shorter string sorts first: "ab" against "ABC" gives -1, and
  // equal lengths give 0.
  return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

}  // namespace qm
