#include "cli/PathFilter.h"

#include <fnmatch.h>

#include <string_view>

namespace qm::cli {

namespace {

std::vector<std::string> Segments(std::string_view path) {
  std::vector<std::string> segments;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string_view::npos; start = slash + 1)
    segments.emplace_back(path.substr(start, slash - start));
  segments.emplace_back(path.substr(start));
  return segments;
}

bool SegmentsMatch(const std::vector<std::string>& glob, size_t g, const std::vector<std::string>& path, size_t p) {
  if (g == glob.size()) return p == path.size();
  if (glob[g] == "**") {
    for (size_t skipped = p; skipped <= path.size(); ++skipped)
      if (SegmentsMatch(glob, g + 1, path, skipped)) return true;
    return false;
  }
  return p < path.size() && ::fnmatch(glob[g].c_str(), path[p].c_str(), FNM_PATHNAME) == 0 &&
         SegmentsMatch(glob, g + 1, path, p + 1);
}

std::vector<std::string> Labelled(const char* option, const auto& globs) {
  std::vector<std::string> unmatched;
  for (const auto& glob : globs)
    if (!glob.matched) unmatched.push_back(option + ("\"" + glob.text + "\""));
  return unmatched;
}

}  // namespace

bool GlobMatches(const std::string& glob, const std::string& relativePath) {
  std::string_view pattern = glob;
  if (pattern.substr(0, 2) == "./") pattern.remove_prefix(2);
  return SegmentsMatch(Segments(pattern), 0, Segments(relativePath), 0);
}

TPathFilter::TPathFilter(const std::vector<std::string>& include, const std::vector<std::string>& exclude) {
  for (const std::string& glob : include) include_.push_back({glob});
  for (const std::string& glob : exclude) exclude_.push_back({glob});
}

bool TPathFilter::AnyMatches(std::vector<TGlob>& globs, const std::string& relativePath) {
  bool any = false;
  for (TGlob& glob : globs)
    if (GlobMatches(glob.text, relativePath)) any = glob.matched = true;
  return any;
}

bool TPathFilter::TakesFolder(const std::string& relativePath) { return !AnyMatches(exclude_, relativePath); }

bool TPathFilter::TakesFile(const std::string& relativePath) {
  const bool included = include_.empty() || AnyMatches(include_, relativePath);
  return !AnyMatches(exclude_, relativePath) && included;
}

std::vector<std::string> TPathFilter::Unmatched() const {
  std::vector<std::string> unmatched = Labelled("--include ", include_);
  for (std::string& glob : Labelled("--exclude ", exclude_)) unmatched.push_back(std::move(glob));
  return unmatched;
}

}  // namespace qm::cli
