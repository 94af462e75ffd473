// The well-formed UTF-8 sequences by lead byte (strict: no overlong forms, no
// surrogates, nothing above U+10FFFF): the sequence length and the range of
// the second byte; later bytes are always 80..BF. Length 0: not a lead byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qm {

struct TUtf8Lead {
  size_t length;
  uint8_t low, high;
};

constexpr TUtf8Lead Utf8LeadOf(uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead < 0xC2) return {0, 0, 0};  // continuation bytes, overlong C0 and C1
  if (lead < 0xE0) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};  // no overlong forms
  if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (lead < 0xF0) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};  // no overlong forms
  if (lead < 0xF4) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};  // nothing above U+10FFFF
  return {0, 0, 0};
}

// Reads the well-formed sequence at bytes[pos] into code; answers its
// length, or 0 when the bytes there are not one. The one strict UTF-8
// decoder of the program.
inline size_t ReadUtf8(std::string_view bytes, size_t pos, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[pos + i]); };
  const TUtf8Lead lead = Utf8LeadOf(byte(0));
  if (lead.length == 0 || pos + lead.length > bytes.size()) return 0;
  if (lead.length == 1) {
    code = byte(0);
    return 1;
  }
  if (byte(1) < lead.low || byte(1) > lead.high) return 0;
  static constexpr std::array<uint8_t, 5> kLeadMask = {0, 0, 0x1F, 0x0F, 0x07};
  code = byte(0) & kLeadMask[lead.length];
  for (size_t i = 1; i < lead.length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return lead.length;
}

}  // namespace qm
