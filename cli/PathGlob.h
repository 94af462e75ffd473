// One pattern of the kind .gitignore holds, over '/'-separated paths relative
// to a base folder:
// - "*", "?" and "[...]" stand within one name, "**" for any number of names
//   ("**/x", "a/**/x", "a/**": everything below a);
// - a pattern with a '/' at its start or inside is anchored at the base;
//   one without matches a name at any depth;
// - a trailing '/' matches folders only;
// - a leading '!' re-includes what an earlier pattern left out.
// Only the path itself is matched, not the folders above it: the folder walk
// never enters a folder that was left out. Matching takes time bounded by
// the pattern's and the path's lengths (WildMatch.h).
#pragma once

#include "cli/WildMatch.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::cli {

class TPathGlob {
public:
  explicit TPathGlob(std::string_view pattern);

  const std::string& Pattern() const { return pattern_; }
  bool Negated() const { return negated_; }
  // relative: no leading "./", no trailing '/'.
  bool Matches(std::string_view relative, bool folder) const;
  // The same for a path given as its names.
  bool MatchesNames(std::span<const std::string_view> names, bool folder) const;

private:
  std::string pattern_;
  TNamesPattern names_{{}, false};
  bool empty_ = true;  // "", "/", "!": matches nothing
  bool negated_ = false;
  bool foldersOnly_ = false;
};

// Whether the path is left out: the last of the globs that matches it is not
// a negated one.
bool LeftOutByGlobs(const std::vector<TPathGlob>& globs, std::string_view relative, bool folder);

}  // namespace qm::cli
