#include "cli/FileWalker.h"

#include "cli/CommandLine.h"
#include "cli/GitIgnore.h"
#include "cli/ShownPath.h"
#include "platform/OpenFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace qm::cli {

namespace fs = std::filesystem;

namespace {

std::string WithSlash(const std::string& folder) { return folder.ends_with('/') ? folder : folder + "/"; }

class TWalk {
public:
  TWalk(const TWalkRules& rules, std::vector<TFileToCheck>& files, std::vector<TPathError>& errors)
      : rules_(rules), files_(files), errors_(errors) {
    if (rules.gitIgnore) git_ = std::make_unique<TGitIgnore>(rules.warn);
  }

  void Start(const std::string& folder) {
    rootPrefix_ = WithSlash(folder);
    std::unique_ptr<TOpenFolder> open;
    try {
      open = std::make_unique<TOpenFolder>(folder);
    } catch (const std::system_error& error) {
      errors_.push_back({folder, error.code().message()});
      return;
    }
    Walk(*open, folder, git_ ? git_->PlaceOf(folder) : TGitPlace{});
  }

  // Whether a file named on the command line is left out by the rules, as
  // it would be if a walk of the current folder found it: by its own path
  // or by that of a folder it lies in.
  bool NamedLeftOut(const std::string& path) {
    std::string reason = git_ && git_->IgnoresFile(path) ? "ignored by Git" : "";
    std::vector<fs::path> folders;
    for (fs::path folder = fs::path(path).parent_path(); !folder.empty() && folder != folder.parent_path();
         folder = folder.parent_path())
      folders.push_back(folder);
    for (auto folder = folders.rbegin(); reason.empty() && folder != folders.rend(); ++folder)
      reason = NamedReason(folder->string(), true);
    if (reason.empty()) reason = NamedReason(path, false);
    if (reason.empty()) return false;
    if (rules_.leftOut) rules_.leftOut(path, reason);
    return true;
  }

private:
  using TKind = TOpenFolder::TKind;

  // Every look-up goes through the open folder, never through the whole
  // path: a deep tree costs no more per folder than a shallow one.
  void Walk(const TOpenFolder& open, const std::string& folder, const TGitPlace& place) {
    if (rules_.enter) rules_.enter(folder, open.AccessPath());
    std::vector<TOpenFolder::TEntry> entries;
    try {
      entries = open.Entries();
    } catch (const std::system_error& error) {
      errors_.push_back({folder, error.code().message()});
      return;
    }
    const std::string prefix = WithSlash(folder);
    for (const auto& entry : entries) {
      if (entry.name.front() == '.') continue;  // hidden
      const bool isFolder = entry.kind == TKind::Folder;
      if (!isFolder && entry.kind != TKind::Regular && entry.kind != TKind::Special) continue;
      const std::string path = prefix + entry.name;
      if (LeftOut(path, entry.name, place, isFolder)) continue;
      if (isFolder)
        WalkBelow(open, folder, entry.name, place);
      else
        files_.push_back({path, false});
    }
  }

  void WalkBelow(const TOpenFolder& parent, const std::string& folder, const std::string& name,
                 const TGitPlace& place) {
    const std::string path = WithSlash(folder) + name;
    std::unique_ptr<TOpenFolder> open;
    try {
      open = std::make_unique<TOpenFolder>(parent, name, path);
    } catch (const std::system_error& error) {
      // With no descriptor left for it, the folder is opened by its path.
      if (error.code() != std::errc::too_many_files_open) return errors_.push_back({path, error.code().message()});
      try {
        open = std::make_unique<TOpenFolder>(path);
      } catch (const std::system_error& again) {
        return errors_.push_back({path, again.code().message()});
      }
    }
    Walk(*open, path, git_ ? git_->Below(place, folder, name, open->AccessPath()) : place);
  }

  bool LeftOut(const std::string& path, const std::string& name, const TGitPlace& place, bool isFolder) {
    std::string reason;
    if (git_ && git_->Ignored(place, name, isFolder))
      reason = "ignored by Git";
    else if (rules_.filter && !Filtered(path, isFolder))
      reason = "left out by --include/--exclude";
    else if (rules_.exclude)
      reason = rules_.exclude(path, isFolder);
    if (reason.empty()) return false;
    if (rules_.leftOut) rules_.leftOut(path + (isFolder ? "/" : ""), reason);
    return true;
  }

  // Why the filter (on the path below the current folder) or exclude leaves
  // out a named file or a folder it lies in; empty when they do not.
  std::string NamedReason(const std::string& path, bool isFolder) {
    if (rules_.filter) {
      if (const auto relative = RelativeBelow(AbsoluteNormal(path), fs::current_path()); relative && *relative != ".") {
        const std::string below = relative->generic_string();
        if (!(isFolder ? rules_.filter->TakesFolder(below) : rules_.filter->TakesFile(below)))
          return "left out by --include/--exclude";
      }
    }
    return rules_.exclude ? rules_.exclude(path, isFolder) : std::string();
  }

  // The walk's paths all start with the root's, then '/': the rest is the
  // path below it, found without taking either path apart.
  bool Filtered(const std::string& path, bool isFolder) const {
    const std::string relative = path.substr(std::min(path.size(), rootPrefix_.size()));
    return isFolder ? rules_.filter->TakesFolder(relative) : rules_.filter->TakesFile(relative);
  }

  const TWalkRules& rules_;
  std::string rootPrefix_;
  std::vector<TFileToCheck>& files_;
  std::vector<TPathError>& errors_;
  std::unique_ptr<TGitIgnore> git_;
};

}  // namespace

std::vector<TFileToCheck> CollectFiles(const std::vector<std::string>& paths, std::vector<TPathError>& errors,
                                       const TWalkRules& rules) {
  std::vector<TFileToCheck> files;
  TWalk walk(rules, files, errors);
  for (const std::string& path : paths) {
    if (path == kStandardInput) {  // read by the check
      files.push_back({path, true});
      continue;
    }
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
      errors.push_back({path, error ? error.message() : std::strerror(ENOENT)});
    } else if (fs::is_directory(status)) {
      walk.Start(path);
    } else if (!rules.namedToo || !walk.NamedLeftOut(path)) {
      files.push_back({path, true});
    }
  }
  return files;
}

}  // namespace qm::cli
