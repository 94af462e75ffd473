// A look at a TOML text's keys before it is parsed: the parser goes one level
// deeper for every part of a dotted key ("a.b.c = 1", "[a.b.c]"), so a key of
// tens of thousands of parts overflows the stack. The scan follows strings,
// comments, headers, inline tables and arrays, and counts the parts of each
// key (dots outside strings), in time linear in the text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm::cli {

// A key longer than the limits: its line (from 1) and what is wrong.
struct TKeyDepthFault {
  size_t line = 0;
  std::string reason;
};

// The first key of more than maxParts parts, or the key that brings the
// parts of every dotted key together above maxTotal (a bound on how deep
// keys inside inline tables and arrays may reach); none when there is none.
std::optional<TKeyDepthFault> FindTooDeepKey(std::string_view text, size_t maxParts, size_t maxTotal);

}  // namespace qm::cli
