#include "cli/FileWalker.h"

#include "cli/CommandLine.h"
#include "cli/GitIgnore.h"
#include "cli/ShownPath.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace qm::cli {

namespace fs = std::filesystem;

namespace {

bool Hidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name[0] == '.';
}

// Anything a folder may hold that is neither a folder nor a regular file
// (links followed); a dangling link is none of these.
bool Special(fs::file_type type) {
  return type == fs::file_type::fifo || type == fs::file_type::socket || type == fs::file_type::block ||
         type == fs::file_type::character;
}

// The kind of a folder's entry. The folder's listing tells it for all but
// symbolic links, whose target is looked up: a look-up by the whole path
// costs the path's depth, so a deep tree pays it only for its links.
struct TEntryKind {
  fs::file_type type = fs::file_type::none;  // links followed
  bool link = false;
};

TEntryKind KindOf(const fs::directory_entry& entry) {
  std::error_code ignored;
  TEntryKind kind{entry.symlink_status(ignored).type(), false};
  if (kind.type == fs::file_type::symlink) kind = {entry.status(ignored).type(), true};
  return kind;
}

class TWalk {
public:
  TWalk(const TWalkRules& rules, std::vector<TFileToCheck>& files, std::vector<TPathError>& errors)
      : rules_(rules), files_(files), errors_(errors) {
    if (rules.gitIgnore) git_ = std::make_unique<TGitIgnore>(rules.warn);
  }

  void Start(const fs::path& folder) {
    rootPrefix_ = folder.native() + (folder.native().ends_with('/') ? "" : "/");
    Walk(folder, git_ ? git_->PlaceOf(folder.string()) : TGitPlace{});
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
  void Walk(const fs::path& folder, const TGitPlace& place) {
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      if (!Hidden(it->path())) entries.push_back(*it);
    if (error) {
      errors_.push_back({folder.string(), error.message()});
      return;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const auto& entry : entries) {
      const TEntryKind kind = KindOf(entry);
      const bool isFolder = kind.type == fs::file_type::directory;
      if (kind.link && isFolder) continue;
      if (!isFolder && kind.type != fs::file_type::regular && !Special(kind.type)) continue;
      if (LeftOut(entry.path(), place, isFolder)) continue;
      if (isFolder)
        Walk(entry.path(), git_ ? git_->Below(place, folder.string(), entry.path().filename().string()) : place);
      else
        files_.push_back({entry.path().string(), false});
    }
  }

  bool LeftOut(const fs::path& path, const TGitPlace& place, bool isFolder) {
    std::string reason;
    if (git_ && git_->Ignored(place, path.filename().string(), isFolder))
      reason = "ignored by Git";
    else if (rules_.filter && !Filtered(path, isFolder))
      reason = "left out by --include/--exclude";
    else if (rules_.exclude)
      reason = rules_.exclude(path.string(), isFolder);
    if (reason.empty()) return false;
    if (rules_.leftOut) rules_.leftOut(path.string() + (isFolder ? "/" : ""), reason);
    return true;
  }

  // The walk's paths all start with the root's, then '/': the rest is the
  // path below it, found without taking either path apart.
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

  bool Filtered(const fs::path& path, bool isFolder) const {
    const std::string& whole = path.native();
    const std::string relative = whole.substr(std::min(whole.size(), rootPrefix_.size()));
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
