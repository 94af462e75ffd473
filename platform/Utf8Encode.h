// UTF-8 bytes of a code point, and of UTF-16 text taken one code unit at a
// time.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// The bytes code takes: 1 below U+0080, 2 below U+0800, 3 below U+10000,
// else 4. A UTF-16 code unit on its own, surrogate halves included, takes
// at most 3.
int Utf8Length(char32_t code);
// Writes the Utf8Length(code) bytes of code to out and answers how many.
int WriteUtf8(char32_t code, char* out);
void AppendUtf8(std::string& bytes, char32_t code);

// Each code unit on its own, surrogate halves too (three bytes each), so a
// lone surrogate still shows and a pair becomes two sequences.
std::string Utf8OfUnits(std::u16string_view text);

// Well-formed UTF-8 for people and other programs: a surrogate pair becomes
// its one code point, a lone surrogate half U+FFFD.
std::string Utf8OfText(std::u16string_view text);

}  // namespace qm
