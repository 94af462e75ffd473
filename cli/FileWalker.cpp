#include "cli/FileWalker.h"

#include "cli/CommandLine.h"
#include "cli/GitIgnore.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace qm::cli {

namespace fs = std::filesystem;

namespace {

bool Hidden(const fs::path& path) {
  const std::string name = path.filename().string();
  return !name.empty() && name[0] == '.';
}

// Anything a folder may hold that is neither a folder nor a regular file
// (links followed); a dangling link is none of these.
bool Special(const fs::directory_entry& entry) {
  std::error_code ignored;
  const fs::file_type type = entry.status(ignored).type();
  return type == fs::file_type::fifo || type == fs::file_type::socket || type == fs::file_type::block ||
         type == fs::file_type::character;
}

class TWalk {
public:
  TWalk(const TWalkRules& rules, std::vector<TFileToCheck>& files, std::vector<TPathError>& errors)
      : rules_(rules), files_(files), errors_(errors) {
    if (rules.gitIgnore) git_ = std::make_unique<TGitIgnore>(rules.warn);
  }

  void Start(const fs::path& folder) {
    root_ = folder;
    Walk(folder, git_ ? git_->PlaceOf(folder.string()) : TGitPlace{});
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
      std::error_code ignored;
      if (entry.is_symlink(ignored) && entry.is_directory(ignored)) continue;
      const bool isFolder = entry.is_directory(ignored);
      if (!isFolder && !entry.is_regular_file(ignored) && !Special(entry)) continue;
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

  bool Filtered(const fs::path& path, bool isFolder) const {
    const std::string relative = path.lexically_relative(root_).generic_string();
    return isFolder ? rules_.filter->TakesFolder(relative) : rules_.filter->TakesFile(relative);
  }

  const TWalkRules& rules_;
  fs::path root_;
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
    } else {
      files.push_back({path, true});
    }
  }
  return files;
}

}  // namespace qm::cli
