// The files to check: files as given (the standard input's "-" too), and
// every file below the given folders in sorted order, hidden entries skipped
// and links to folders not followed.
// FIFOs, sockets and devices found in a folder are listed as well, so that
// the check names them when it skips them; they are never opened.
// Inside a Git work tree, what Git ignores is left out of the walk
// (GitIgnore.h), and so is what the rules' exclude says; a folder left out
// is not entered. Files named on the command line are always listed, unless
// the rules say namedToo.
#pragma once

#include "cli/PathFilter.h"

#include <functional>
#include <string>
#include <vector>

namespace qm::cli {

struct TProjectConfig;

struct TPathError {
  std::string path;
  std::string reason;
};

struct TFileToCheck {
  std::string path;
  bool named = false;                      // named on the command line, not found in a folder
  const TProjectConfig* config = nullptr;  // the project config governing it, if any
  bool operator==(const TFileToCheck&) const = default;
};

struct TWalkRules {
  bool gitIgnore = true;  // leave out what Git ignores
  // Why a file or folder found in a walk is left out; empty when it is not.
  std::function<std::string(const std::string& path, bool folder)> exclude;
  // Told of every file or folder (with a trailing '/') left out, and why.
  std::function<void(const std::string& path, const std::string& reason)> leftOut;
  // Told of each folder the walk enters, before what it holds, with a path
  // to it that the kernel resolves at once (see TOpenFolder::AccessPath).
  std::function<void(const std::string& folder, const std::string& access)> enter;
  // Told when Git's rules cannot be read for a folder.
  std::function<void(const std::string& warning)> warn;
  // When given, chooses among what the folders hold by the paths below them.
  TPathFilter* filter = nullptr;
  // The rules leave out files named on the command line too (Git's rules,
  // exclude, and the filter on their path below the current folder).
  bool namedToo = false;
};

std::vector<TFileToCheck> CollectFiles(const std::vector<std::string>& paths, std::vector<TPathError>& errors,
                                       const TWalkRules& rules = {});

}  // namespace qm::cli
