// The well-formed UTF-8 sequences by lead byte (strict: no overlong forms, no
// surrogates, nothing above U+10FFFF): the sequence length and the range of
// the second byte; later bytes are always 80..BF. Length 0: not a lead byte.
#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace qm
