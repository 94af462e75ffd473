#include "cli/GitIgnore.h"

#include "cli/ShownPath.h"
#include "platform/RegularFile.h"

#include <git2.h>

#include <cstdlib>
#include <filesystem>

namespace qm::cli {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kMaxGitFileBytes = 64 * 1024;  // a .git file: "gitdir: PATH"

// The files of a Git folder that libgit2 reads when it opens a repository;
// it opens them blocking, so each one there must be a regular file first.
constexpr const char* kOpenedFiles[] = {"config", "commondir", "HEAD", "gitdir"};

std::string LastGitError() {
  const git_error* error = git_error_last();
  return error && error->message ? error->message : "unknown error";
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Why the file at path must not be handed to libgit2; empty when it may.
std::string NotRegular(const fs::path& path) {
  if (!Exists(path)) return {};
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return ShownPath(AbsoluteNormal(path.string())) + ": " + error.message();
  if (status.type() != fs::file_type::regular)
    return ShownPath(AbsoluteNormal(path.string())) + " is not a regular file";
  return {};
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The Git folder that folder/.git stands for, its kind checked and, for a
// .git file, its "gitdir:" line read without blocking. Raises
// std::runtime_error with the reason when it cannot be used.
fs::path GitFolder(const fs::path& folder) {
  const fs::path dotGit = folder / ".git";
  std::error_code error;
  const fs::file_status status = fs::status(dotGit, error);
  if (error) throw std::runtime_error(dotGit.string() + ": " + error.message());
  if (fs::is_directory(status)) return dotGit;
  const std::string text = ReadRegularFile(dotGit.string(), kMaxGitFileBytes);  // raises for a pipe or a device
  if (text.rfind("gitdir:", 0) != 0) throw std::runtime_error(dotGit.string() + " holds no \"gitdir:\" line");
  const fs::path named = Trimmed(std::string_view(text).substr(7));
  return named.is_absolute() ? named : folder / named;
}

// Raises std::runtime_error when a file libgit2 would open in the Git
// folder, or in the common folder it names, is not a regular file.
void CheckOpenedFiles(const fs::path& gitFolder) {
  for (const char* name : kOpenedFiles)
    if (const std::string why = NotRegular(gitFolder / name); !why.empty()) throw std::runtime_error(why);
  if (!Exists(gitFolder / "commondir")) return;
  const fs::path named = Trimmed(ReadRegularFile((gitFolder / "commondir").string(), kMaxGitFileBytes));
  const fs::path common = named.is_absolute() ? named : gitFolder / named;
  if (const std::string why = NotRegular(common / "config"); !why.empty()) throw std::runtime_error(why);
}

// The user's excludes file: core.excludesFile, else Git's default.
std::string ExcludesFile(git_repository* repository) {
  git_config* config = nullptr;
  std::string path;
  if (git_repository_config_snapshot(&config, repository) == 0) {
    git_buf buffer = GIT_BUF_INIT;
    if (git_config_get_path(&buffer, config, "core.excludesfile") == 0 && buffer.ptr) path = buffer.ptr;
    git_buf_dispose(&buffer);
    git_config_free(config);
  }
  if (!path.empty()) return path;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/git/ignore";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/git/ignore";
  return {};
}

struct TRepositoryFree {
  void operator()(git_repository* repository) const { git_repository_free(repository); }
};

}  // namespace

// Work trees owned by another user are read too (a CI job's checkout often
// is): only ignore rules are read from them, nothing is run.
TGitIgnore::TGitIgnore(std::function<void(const std::string&)> warn) : warn_(std::move(warn)) {
  git_libgit2_init();
  git_libgit2_opts(GIT_OPT_SET_OWNER_VALIDATION, 0);
}

TGitIgnore::~TGitIgnore() { git_libgit2_shutdown(); }

std::optional<TGitIgnore::TRepository> TGitIgnore::Open(const std::string& folder) {
  std::string why;
  try {
    CheckOpenedFiles(GitFolder(folder));
    git_repository* opened = nullptr;
    if (git_repository_open_ext(&opened, folder.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) < 0)
      throw std::runtime_error(LastGitError());
    const std::unique_ptr<git_repository, TRepositoryFree> repository(opened);
    const char* workdir = git_repository_workdir(opened);
    if (!workdir) return std::nullopt;  // bare: nothing to walk
    std::error_code error;
    const fs::path top = fs::canonical(workdir, error);
    if (error) throw std::runtime_error(std::string(workdir) + ": " + error.message());
    return TRepository{top.string() == "/" ? "/" : top.string() + "/", BaseRules(opened)};
  } catch (const std::exception& error) {
    why = error.what();
  }
  if (warn_) warn_(ShownPath(AbsoluteNormal(folder)) + ": Git's ignore rules are not applied: " + why);
  return std::nullopt;
}

std::shared_ptr<const TIgnoreLevel> TGitIgnore::BaseRules(git_repository* repository) {
  std::shared_ptr<const TIgnoreLevel> rules;
  const std::string info = std::string(git_repository_commondir(repository)) + "info/exclude";
  for (const std::string& file : {ExcludesFile(repository), info})
    if (!file.empty())
      if (std::optional<TIgnoreRules> read = ReadIgnoreRules(file, warn_); read && !read->globs.empty())
        rules = std::make_shared<const TIgnoreLevel>(TIgnoreLevel{rules, std::move(*read), 0});
  return rules;
}

std::shared_ptr<const TIgnoreLevel> TGitIgnore::WithFolder(const std::shared_ptr<const TIgnoreLevel>& rules,
                                                           const std::string& folder, size_t depth,
                                                           const std::string& access) const {
  const std::string file = folder + (folder.ends_with('/') ? "" : "/") + ".gitignore";
  std::optional<TIgnoreRules> read = ReadIgnoreRules(file, warn_, access.empty() ? "" : access + "/.gitignore");
  if (!read || read->globs.empty()) return rules;
  return std::make_shared<const TIgnoreLevel>(TIgnoreLevel{rules, std::move(*read), depth});
}

TGitPlace TGitIgnore::PlaceOf(const std::string& folder) {
  bool ignoredOnTheWay = false;
  return Locate(folder, ignoredOnTheWay);
}

bool TGitIgnore::IgnoresFile(const std::string& path) {
  const fs::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  bool ignoredOnTheWay = false;
  const TGitPlace place = Locate(folder, ignoredOnTheWay);
  return ignoredOnTheWay || Ignored(place, file.filename().string(), false);
}

TGitPlace TGitIgnore::Locate(const std::string& folder, bool& ignoredOnTheWay) {
  std::error_code error;
  const fs::path here = fs::canonical(folder, error);
  if (error) return {};
  std::optional<TRepository> repository;
  for (fs::path at = here;; at = at.parent_path()) {
    if (Exists(at / ".git")) {
      repository = Open(at == here ? folder : at.string());
      break;
    }
    if (at == at.parent_path()) return {};
  }
  const std::string inside = here.string() + "/";
  if (!repository || inside.rfind(repository->top, 0) != 0) return {};  // inside .git, or the work tree elsewhere
  // The rules of each folder from the top down; none when Git ignores one of them.
  const std::string relative = inside.substr(repository->top.size());
  TGitPlace place{WithFolder(repository->base, repository->top, 0), "", 0, true};
  for (const std::string_view name : PathNames(relative)) {
    if (Ignored(place, std::string(name), true)) {
      ignoredOnTheWay = true;
      return {};
    }
    place.relative += std::string(name) + "/";
    ++place.depth;
    place.rules = WithFolder(place.rules, repository->top + place.relative, place.depth);
  }
  return place;
}

TGitPlace TGitIgnore::Below(const TGitPlace& place, const std::string& folder, const std::string& name,
                            const std::string& access) {
  const std::string sub = folder + (folder.ends_with('/') ? "" : "/") + name;
  if (Exists(fs::path(access.empty() ? sub : access) / ".git"))
    if (std::optional<TRepository> nested = Open(sub)) return {WithFolder(nested->base, sub, 0), "", 0, true};
  if (!place.inGit) return {};
  return {WithFolder(place.rules, sub, place.depth + 1, access), place.relative + name + "/", place.depth + 1, true};
}

bool TGitIgnore::Ignored(const TGitPlace& place, const std::string& name, bool isFolder) const {
  if (!place.rules) return false;
  std::vector<std::string_view> names = PathNames(place.relative);
  names.push_back(name);
  const std::span<const std::string_view> path(names);
  for (const TIgnoreLevel* level = place.rules.get(); level; level = level->above.get()) {
    bool ignored = false;
    if (level->depth < names.size() && level->rules.Decide(path.subspan(level->depth), isFolder, ignored))
      return ignored;
  }
  return false;
}

}  // namespace qm::cli
