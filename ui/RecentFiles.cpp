/*
 * Keeps the recent-file list in the options: adding rereads the cleaned list, so the list written
 * never holds empty lines.
 */
#include "ui/RecentFiles.h"

#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"

#include <algorithm>

namespace qm {

std::vector<std::string> ReadRecentFiles(const TOptionsList& options) {
  std::vector<std::string> files = ReadOptionLines(options, keys::RecentFiles);
  std::erase_if(files, [](const std::string& file) { return file.empty(); });
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  return files;
}

void AddRecentFile(TOptionsList& options, const std::string& fileName) {
  if (fileName.empty()) return;
  std::vector<std::string> files = ReadRecentFiles(options);
  // Removing every copy before inserting at the front moves a reopened file to the top instead of
  // listing it twice.
  std::erase(files, fileName);
  files.insert(files.begin(), fileName);
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  WriteOptionLines(options, keys::RecentFiles, files);
}

}  // namespace qm
