/*
 * Encodes code points and UTF-16 text as UTF-8. Utf8Length picks the sequence length, WriteUtf8
 * fills a buffer and AppendUtf8 adds the bytes to a string; the two text functions differ only in
 * how they treat surrogate halves.
 */
#include "platform/Utf8Encode.h"

namespace qm {

int Utf8Length(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4; }

int WriteUtf8(char32_t code, char* out) {
  // The lead byte's marker bits by sequence length.
  static constexpr unsigned char kLeadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  const int length = Utf8Length(code);
  // Continuation bytes are filled from the end, six bits each, leaving the lead bits in code; e.g.
  // U+20AC: AC, then 82, then E0 | 2 = E2.
  for (int i = length - 1; i > 0; --i) {
    out[i] = static_cast<char>(0x80 | (code & 0x3F));
    code >>= 6;
  }
  out[0] = static_cast<char>(kLeadMarks[length] | code);
  return length;
}

void AppendUtf8(std::string& bytes, char32_t code) {
  char buffer[4];
  bytes.append(buffer, static_cast<size_t>(WriteUtf8(code, buffer)));
}

std::string Utf8OfUnits(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 3);
  // Three bytes per unit is the most a single unit takes.
  for (const char16_t unit : text) AppendUtf8(bytes, unit);
  return bytes;
}

std::string Utf8OfText(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool lowNext = i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (high && lowNext) {
      AppendUtf8(bytes, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else {
      AppendUtf8(bytes, unit >= 0xD800 && unit <= 0xDFFF ? char32_t{0xFFFD} : char32_t{unit});
    }
  }
  return bytes;
}

}  // namespace qm
