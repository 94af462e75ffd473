#include "cli/PathGlob.h"

#include <fnmatch.h>

namespace qm::cli {

namespace {

constexpr std::string_view kAnyNames = "**";

std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty()) names.push_back(name);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

}  // namespace

TPathGlob::TPathGlob(std::string_view pattern) : pattern_(pattern) {
  if (!pattern.empty() && pattern.front() == '!') {
    negated_ = true;
    pattern.remove_prefix(1);
  }
  if (!pattern.empty() && pattern.back() == '/') {
    foldersOnly_ = true;
    pattern.remove_suffix(1);
  }
  const std::vector<std::string_view> names = Names(pattern);
  if (names.empty()) return;  // "", "/", "!": matches nothing
  const bool anchored = pattern.find('/') != std::string_view::npos;
  if (!anchored) parts_.emplace_back(kAnyNames);
  parts_.insert(parts_.end(), names.begin(), names.end());
}

bool TPathGlob::Matches(std::string_view relative, bool folder) const {
  if (parts_.empty() || (foldersOnly_ && !folder)) return false;
  return MatchFrom(0, Names(relative), 0);
}

bool TPathGlob::MatchFrom(size_t part, const std::vector<std::string_view>& names, size_t name) const {
  if (part == parts_.size()) return name == names.size();
  if (parts_[part] == kAnyNames) {
    // A trailing "**" stands for what lies below: at least one name.
    if (part + 1 == parts_.size()) return names.size() > name;
    for (size_t skip = name; skip <= names.size(); ++skip)
      if (MatchFrom(part + 1, names, skip)) return true;
    return false;
  }
  if (name == names.size()) return false;
  const std::string text(names[name]);
  return ::fnmatch(parts_[part].c_str(), text.c_str(), 0) == 0 && MatchFrom(part + 1, names, name + 1);
}

bool LeftOutByGlobs(const std::vector<TPathGlob>& globs, std::string_view relative, bool folder) {
  for (auto glob = globs.rbegin(); glob != globs.rend(); ++glob)
    if (glob->Matches(relative, folder)) return !glob->Negated();
  return false;
}

}  // namespace qm::cli
