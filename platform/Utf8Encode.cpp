#include "platform/Utf8Encode.h"

namespace qm {

int Utf8Length(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4; }

int WriteUtf8(char32_t code, char* out) {
  // The lead byte's marker bits by sequence length.
  static constexpr unsigned char kLeadMarks[] = {0, 0x00, 0xC0, 0xE0, 0xF0};
  const int length = Utf8Length(code);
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
  for (const char16_t unit : text) AppendUtf8(bytes, unit);
  return bytes;
}

}  // namespace qm
