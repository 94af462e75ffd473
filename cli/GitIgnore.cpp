#include "cli/GitIgnore.h"

#include <git2.h>

#include <filesystem>

namespace qm::cli {

namespace fs = std::filesystem;

namespace {

std::string LastGitError() {
  const git_error* error = git_error_last();
  return error && error->message ? error->message : "unknown error";
}

}  // namespace

void TGitIgnore::TRepositoryFree::operator()(git_repository* repository) const { git_repository_free(repository); }

// Work trees owned by another user are read too (a CI job's checkout often
// is): only ignore rules are read from them, nothing is run.
TGitIgnore::TGitIgnore(std::function<void(const std::string&)> warn) : warn_(std::move(warn)) {
  git_libgit2_init();
  git_libgit2_opts(GIT_OPT_SET_OWNER_VALIDATION, 0);
}

TGitIgnore::~TGitIgnore() {
  repositories_.clear();
  git_libgit2_shutdown();
}

// The repository whose work tree holds folder (at folder itself unless
// search); null outside any, for a bare one, or when it cannot be read.
git_repository* TGitIgnore::Open(const std::string& folder, bool search) {
  git_repository* repository = nullptr;
  const int status =
      git_repository_open_ext(&repository, folder.c_str(), search ? 0 : GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr);
  if (status == GIT_ENOTFOUND) return nullptr;
  if (status < 0) {
    if (warn_) warn_(folder + ": Git's ignore rules are not applied: " + LastGitError());
    return nullptr;
  }
  repositories_.emplace_back(repository);
  return git_repository_workdir(repository) ? repository : nullptr;
}

TGitPlace TGitIgnore::PlaceOf(const std::string& folder) {
  git_repository* repository = Open(folder, true);
  if (!repository) return {};
  std::error_code topError, hereError;
  const fs::path top = fs::canonical(git_repository_workdir(repository), topError);
  const fs::path here = fs::canonical(folder, hereError);
  if (topError || hereError) return {};
  const fs::path relative = here.lexically_relative(top);
  if (relative.empty() || *relative.begin() == "..") return {};  // inside .git
  if (relative == ".") return {repository, ""};
  TGitPlace place{repository, relative.generic_string() + "/"};
  int ignored = 0;
  if (git_ignore_path_is_ignored(&ignored, repository, place.relative.c_str()) == 0 && ignored) return {};
  return place;
}

TGitPlace TGitIgnore::Below(const TGitPlace& place, const std::string& folder, const std::string& name) {
  const std::string sub = (fs::path(folder) / name).string();
  std::error_code error;
  if (fs::exists(fs::path(sub) / ".git", error))
    if (git_repository* nested = Open(sub, false)) return {nested, ""};
  if (!place.repository) return {};
  return {place.repository, place.relative + name + "/"};
}

bool TGitIgnore::Ignored(const TGitPlace& place, const std::string& name, bool isFolder) const {
  if (!place.repository) return false;
  const std::string path = place.relative + name + (isFolder ? "/" : "");
  int ignored = 0;
  return git_ignore_path_is_ignored(&ignored, place.repository, path.c_str()) == 0 && ignored != 0;
}

}  // namespace qm::cli
