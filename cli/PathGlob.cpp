/*
 * Compiles one ignore-file line into a TNamesPattern after taking off its leading '!' and trailing
 * '/', which are kept as flags that gate each match.
 */
#include "cli/PathGlob.h"

namespace qm::cli {

TPathGlob::TPathGlob(std::string_view pattern) : pattern_(pattern) {
  if (!pattern.empty() && pattern.front() == '!') {
    negated_ = true;
    pattern.remove_prefix(1);
  }
  if (!pattern.empty() && pattern.back() == '/') {
    foldersOnly_ = true;
    pattern.remove_suffix(1);
  }
  std::vector<std::string_view> parts = PathNames(pattern);
  if (parts.empty()) return;
  empty_ = false;
  if (pattern.find('/') == std::string_view::npos) parts.insert(parts.begin(), "**");  // not anchored
  names_ = TNamesPattern(parts, true);
}

bool TPathGlob::Matches(std::string_view relative, bool folder) const {
  return MatchesNames(PathNames(relative), folder);
}

bool TPathGlob::MatchesNames(std::span<const std::string_view> names, bool folder) const {
  // A pattern that was empty once its marks were taken off, such as "!" alone, never matches.
  if (empty_ || (foldersOnly_ && !folder)) return false;
  return names_.Matches(names);
}

bool LeftOutByGlobs(const std::vector<TPathGlob>& globs, std::string_view relative, bool folder) {
  const std::vector<std::string_view> names = PathNames(relative);
  for (auto glob = globs.rbegin(); glob != globs.rend(); ++glob)
    if (glob->MatchesNames(names, folder)) return !glob->Negated();
  return false;
}

}  // namespace qm::cli
