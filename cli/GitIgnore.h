// Git's ignore rules for the folder walk: the .gitignore files of every
// level, .git/info/exclude and the user's excludes file (core.excludesFile,
// else ~/.config/git/ignore), as Git reads them. The rules alone decide, as
// "git check-ignore --no-index" does: a tracked file that they match is left
// out as well.
//
// The rules come from libgit2 rather than from one batched
// "git check-ignore --stdin -z" call: the walk asks about a folder before it
// enters it, so an ignored build tree or node_modules is never read, where
// the batched call would need every path listed first (a walk through the
// ignored trees too); and the checker needs no git program at run time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct git_repository;

namespace qm::cli {

// Where a walked folder lies: its work tree (none outside Git) and its path
// in it ("" at the top, else ending in '/').
struct TGitPlace {
  git_repository* repository = nullptr;
  std::string relative;
};

class TGitIgnore {
public:
  // warn: told when a repository cannot be read (its rules then do not apply).
  explicit TGitIgnore(std::function<void(const std::string&)> warn);
  ~TGitIgnore();
  TGitIgnore(const TGitIgnore&) = delete;
  TGitIgnore& operator=(const TGitIgnore&) = delete;

  // The place of a folder a walk starts at, found by looking upwards. A
  // folder that Git itself ignores is walked without Git's rules: it was
  // asked for by name.
  TGitPlace PlaceOf(const std::string& folder);
  // The place of the sub-folder name of a walked folder at place; a folder
  // holding its own .git (a nested repository, a submodule) starts its own.
  TGitPlace Below(const TGitPlace& place, const std::string& folder, const std::string& name);
  // Whether Git ignores the entry name (a folder when isFolder is set) of a
  // walked folder at place.
  bool Ignored(const TGitPlace& place, const std::string& name, bool isFolder) const;

private:
  git_repository* Open(const std::string& folder, bool search);

  struct TRepositoryFree {
    void operator()(git_repository* repository) const;
  };
  std::function<void(const std::string&)> warn_;
  std::vector<std::unique_ptr<git_repository, TRepositoryFree>> repositories_;
};

}  // namespace qm::cli
