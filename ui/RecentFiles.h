// The "Recent Files" list of the File menu: the files last opened or saved,
// most recent first, kept in the settings under keys::RecentFiles as one path
// a line.
#pragma once

#include "persistence/OptionsList.h"

#include <string>
#include <vector>

namespace qm {

inline constexpr size_t kMaxRecentFiles = 10;

// The stored list, empty lines dropped, at most kMaxRecentFiles entries.
std::vector<std::string> ReadRecentFiles(const TOptionsList& options);
// Puts fileName at the top of the stored list: an earlier entry for the same
// path goes, and the oldest ones beyond kMaxRecentFiles are dropped.
void AddRecentFile(TOptionsList& options, const std::string& fileName);

}  // namespace qm
