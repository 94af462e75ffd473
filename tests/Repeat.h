// text written times over: the long lines and deep nestings of the tests of
// hostile input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qm::test {

inline std::string Repeat(std::string_view text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace qm::test
