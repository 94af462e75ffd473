// The lines of a .gitignore (or .git/info/exclude, or the user's excludes
// file), read as Git reads them: blank lines and '#' comments skipped, a
// trailing CR and unescaped trailing blanks dropped, "\#" and "\!" for a
// pattern starting with those; the patterns are PathGlob's, matched in time
// bounded by the pattern's and the path's lengths.
//
// The files are read only when they are regular files of at most
// kMaxIgnoreFileBytes; anything else (a named pipe, a device, a folder, a
// link into a loop) is never opened and gives a warning.
#pragma once

#include "cli/PathGlob.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::cli {

inline constexpr size_t kMaxIgnoreFileBytes = size_t{4} << 20;

struct TIgnoreRules {
  std::string source;  // the file they come from, for messages
  std::vector<TPathGlob> globs;

  // Whether the rules decide about a path given by its names below their
  // folder: true with ignored set when one of them matches (the last one
  // that does decides).
  bool Decide(std::span<const std::string_view> names, bool folder, bool& ignored) const;
};

// The rules in text, read from the file source.
TIgnoreRules ParseIgnoreRules(std::string_view text, const std::string& source);

// The rules of the file at path; none when there is no such file, or when
// it cannot be read (then warn is told why, naming it as ShownPath does).
// access: a shorter path to the same file to read it by (path when empty).
std::optional<TIgnoreRules> ReadIgnoreRules(const std::string& path,
                                            const std::function<void(const std::string&)>& warn,
                                            const std::string& access = "");

}  // namespace qm::cli
