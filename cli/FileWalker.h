// The files to check: files as given (the standard input's "-" too), and
// every file below the given folders in sorted order, hidden entries skipped
// and links to folders not followed.
// FIFOs, sockets and devices found in a folder are listed as well, so that
// the check names them when it skips them; they are never opened.
#pragma once

#include "cli/PathFilter.h"

#include <string>
#include <vector>

namespace qm::cli {

struct TPathError {
  std::string path;
  std::string reason;
};

struct TFileToCheck {
  std::string path;
  bool named = false;  // named on the command line, not found in a folder
  bool operator==(const TFileToCheck&) const = default;
};

// filter, when given, chooses among what the folders hold.
std::vector<TFileToCheck> CollectFiles(const std::vector<std::string>& paths, std::vector<TPathError>& errors,
                                       TPathFilter* filter = nullptr);

}  // namespace qm::cli
