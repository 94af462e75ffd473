/*
 * Holds the --include and --exclude globs, each compiled once into a TNamesPattern, and decides
 * each walked path by matching its names. Every glob that matches is marked, so Unmatched can
 * later list those that never did, include globs first.
 */
#include "cli/PathFilter.h"

#include <string_view>

namespace qm::cli {

namespace {

std::vector<std::string> Labelled(const char* option, const auto& globs) {
  std::vector<std::string> unmatched;
  for (const auto& glob : globs)
    if (!glob.matched) unmatched.push_back(option + ("\"" + glob.text + "\""));
  return unmatched;
}

TNamesPattern Compiled(std::string_view glob) {
  if (glob.substr(0, 2) == "./") glob.remove_prefix(2);
  return TNamesPattern(PathNames(glob), false);
}

}  // namespace

bool GlobMatches(const std::string& glob, const std::string& relativePath) {
  return Compiled(glob).Matches(PathNames(relativePath));
}

TPathFilter::TPathFilter(const std::vector<std::string>& include, const std::vector<std::string>& exclude) {
  for (const std::string& glob : include) include_.push_back({glob, Compiled(glob)});
  for (const std::string& glob : exclude) exclude_.push_back({glob, Compiled(glob)});
}

bool TPathFilter::AnyMatches(std::vector<TGlob>& globs, const std::string& relativePath) {
  if (globs.empty()) return false;  // the path is not even taken apart
  const std::vector<std::string_view> names = PathNames(relativePath);
  bool any = false;
  // There is no early exit, because every matching glob must be marked and not just the first.
  for (TGlob& glob : globs)
    if (glob.pattern.Matches(names)) any = glob.matched = true;
  return any;
}

// Folders are tested against the exclude globs only: include globs name files, and a folder may
// hold a file that one of them matches.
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
