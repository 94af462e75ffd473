/*
 * Converts text between UTF-8 and UTF-16 for test fixtures and splits UTF-16 text into lines.
 * Utf16 decodes one lead byte and its continuation bytes at a time. It turns any byte that does
 * not start a complete sequence into U+FFFD and moves on by a single byte. Utf8 first joins a
 * surrogate pair into one code point and then encodes it.
 */
#include "TestText.h"

namespace qm::test {

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Sorts the lead byte by its top bits: 110xxxxx needs one continuation byte, 1110xxxx two,
    // 11110xxx three. A continuation byte or any other value gives -1. Example: 0xC3 >> 5 is 6, so
    // one extra byte.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    // The last continuation byte, at i + extra, must lie inside the string.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size() + 0;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      // Example: C3 A4 gives (0x03 << 6) | 0x24 = 0xE4.
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      // Only the bad lead byte is skipped, so the bytes after it are tried again as lead bytes.
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    // Example: U+1F600 minus 0x10000 is 0xF600. The high unit is 0xD800 + 0x3D = 0xD83D and the
    // low unit is 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf8(std::u16string_view utf16) {
  std::string out;
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // Only a high surrogate directly followed by a low one is combined. Any other unit is encoded
    // on its own.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Example: "a\n\nb\r\n" gives "a", "", "b". Empty text gives no lines.
std::vector<std::u16string> DocumentLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find_first_of(u"\r\n", start);
    if (stop == std::u16string::npos) stop = text.size();
    lines.emplace_back(text, start, stop - start);
    // A CR directly followed by LF is one break, so the LF is stepped over here.
    if (stop < text.size() && text[stop] == u'\r' && stop + 1 < text.size() && text[stop + 1] == u'\n') ++stop;
    start = stop + 1;
  }
  return lines;
}

}  // namespace qm::test
