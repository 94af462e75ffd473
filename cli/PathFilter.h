// --include and --exclude: globs on the paths of what a folder walk finds,
// relative to the walked folder. "*", "?" and "[...]" stay within one path
// segment; "**" as a whole segment stands for any number of segments, none
// included ("**/*.c" matches "a.c" and "x/y/a.c"). A file found is taken
// when it matches an include glob (any file when there are none) and no
// exclude glob; a folder that matches an exclude glob is not walked.
#pragma once

#include "cli/WildMatch.h"

#include <string>
#include <vector>

namespace qm::cli {

bool GlobMatches(const std::string& glob, const std::string& relativePath);

class TPathFilter {
public:
  TPathFilter(const std::vector<std::string>& include, const std::vector<std::string>& exclude);

  bool TakesFolder(const std::string& relativePath);
  bool TakesFile(const std::string& relativePath);
  // The globs that matched nothing so far, as "--include GLOB".
  std::vector<std::string> Unmatched() const;

private:
  struct TGlob {
    std::string text;
    TNamesPattern pattern;
    bool matched = false;
  };
  // Whether any of globs matches, marking each one that does.
  static bool AnyMatches(std::vector<TGlob>& globs, const std::string& relativePath);

  std::vector<TGlob> include_;
  std::vector<TGlob> exclude_;
};

}  // namespace qm::cli
