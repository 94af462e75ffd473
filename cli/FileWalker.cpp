#include "cli/FileWalker.h"

#include "cli/CommandLine.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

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

// The entries of a folder walk and what they are checked against.
struct TWalk {
  fs::path root;
  TPathFilter* filter;
  std::vector<TFileToCheck>& files;
  std::vector<TPathError>& errors;

  bool Takes(const fs::path& path, bool folder) const {
    if (!filter) return true;
    const std::string relative = path.lexically_relative(root).generic_string();
    return folder ? filter->TakesFolder(relative) : filter->TakesFile(relative);
  }
};

void Walk(const fs::path& folder, const TWalk& walk) {
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (!Hidden(it->path())) entries.push_back(*it);
  if (error) {
    walk.errors.push_back({folder.string(), error.message()});
    return;
  }
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  for (const auto& entry : entries) {
    std::error_code ignored;
    if (entry.is_symlink(ignored) && entry.is_directory(ignored)) continue;
    if (entry.is_directory(ignored)) {
      if (walk.Takes(entry.path(), true)) Walk(entry.path(), walk);
    } else if ((entry.is_regular_file(ignored) || Special(entry)) && walk.Takes(entry.path(), false)) {
      walk.files.push_back({entry.path().string(), false});
    }
  }
}

}  // namespace

std::vector<TFileToCheck> CollectFiles(const std::vector<std::string>& paths, std::vector<TPathError>& errors,
                                       TPathFilter* filter) {
  std::vector<TFileToCheck> files;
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
      Walk(path, TWalk{path, filter, files, errors});
    } else {
      files.push_back({path, true});
    }
  }
  return files;
}

}  // namespace qm::cli
