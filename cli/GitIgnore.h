// Git's ignore rules for the folder walk: the .gitignore files of every
// level, .git/info/exclude and the user's excludes file (core.excludesFile,
// else ~/.config/git/ignore), as Git reads them. The rules alone decide, as
// "git check-ignore --no-index" does: a tracked file that they match is left
// out as well.
//
// The walk asks about a folder before it enters it, so an ignored build tree
// or node_modules is never read, and the checker needs no git program at run
// time. libgit2 only opens the repository (whose damage is warned about) and
// reads its settings; the rule files are read here (IgnoreRules.h), so that
// one that is a named pipe or a device is never opened and a pattern of many
// wildcards is matched in bounded time. Each folder's rules are read once,
// when the walk enters it, and linked to those above it, so a walk costs the
// same at every depth.
#pragma once

#include "cli/IgnoreRules.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct git_repository;

namespace qm::cli {

// The rules that apply in one folder of a work tree: its own and those of
// the folders above it, the work tree's info/exclude and the user's excludes
// file last.
struct TIgnoreLevel {
  std::shared_ptr<const TIgnoreLevel> above;
  TIgnoreRules rules;
  size_t depth = 0;  // the names from the top of the work tree to the rules' folder
};

// Where a walked folder lies: the rules that apply there and its path in its
// work tree ("" at the top, else ending in '/').
struct TGitPlace {
  std::shared_ptr<const TIgnoreLevel> rules;  // null when no rule applies
  std::string relative;
  size_t depth = 0;    // the names in relative
  bool inGit = false;  // in a work tree whose rules apply
};

class TGitIgnore {
public:
  // warn: told when a repository or a rule file cannot be read (its rules
  // then do not apply).
  explicit TGitIgnore(std::function<void(const std::string&)> warn);
  ~TGitIgnore();
  TGitIgnore(const TGitIgnore&) = delete;
  TGitIgnore& operator=(const TGitIgnore&) = delete;

  // The place of a folder a walk starts at, found by looking upwards. A
  // folder that Git itself ignores is walked without Git's rules: it was
  // asked for by name.
  TGitPlace PlaceOf(const std::string& folder);
  // Whether Git ignores a file named by its path: its own name or the name
  // of a folder it lies in.
  bool IgnoresFile(const std::string& path);
  // The place of the sub-folder name of a walked folder at place; a folder
  // holding its own .git (a nested repository, a submodule) starts its own.
  // access: a shorter path to the sub-folder, for the look-ups in it.
  TGitPlace Below(const TGitPlace& place, const std::string& folder, const std::string& name,
                  const std::string& access = "");
  // Whether Git ignores the entry name (a folder when isFolder is set) of a
  // walked folder at place.
  bool Ignored(const TGitPlace& place, const std::string& name, bool isFolder) const;

private:
  struct TRepository {
    std::string top;                           // the work tree, canonical, ending in '/'
    std::shared_ptr<const TIgnoreLevel> base;  // info/exclude and the excludes file
  };
  // The repository whose .git is in folder; none (after a warning) when it
  // cannot be used, or when it has no work tree.
  std::optional<TRepository> Open(const std::string& folder);
  // PlaceOf, telling through ignoredOnTheWay when a folder on the way from
  // the top of the work tree is one that Git ignores (the place is then none).
  TGitPlace Locate(const std::string& folder, bool& ignoredOnTheWay);
  std::shared_ptr<const TIgnoreLevel> BaseRules(git_repository* repository);
  // The rules of place with those of the .gitignore in folder (at depth) added.
  // access: a shorter path to folder to read the file by (folder's own when empty).
  std::shared_ptr<const TIgnoreLevel> WithFolder(const std::shared_ptr<const TIgnoreLevel>& rules,
                                                 const std::string& folder, size_t depth,
                                                 const std::string& access = "") const;

  std::function<void(const std::string&)> warn_;
};

}  // namespace qm::cli
