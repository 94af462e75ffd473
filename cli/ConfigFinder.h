// Which .quillon.toml governs a file: the nearest one in the file's folder or
// above it (each folder looked up once per run); or, with --config, the one
// named for every file; or none with --no-config. A config is read when it is
// first needed and kept for the run; a broken one raises EProjectConfigError.
// A .quillon.toml that is not a regular file (a folder, a named pipe, a link
// to a device or into a loop) is passed over, never opened, with a warning.
#pragma once

#include "cli/ProjectConfig.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::cli {

class TConfigFinder {
public:
  // forced: the file --config names, empty to look for configs; none: --no-config.
  TConfigFinder(const std::string& forced, bool none);

  // The config of a file (as given); null when none governs it.
  const TProjectConfig* ForFile(const std::string& path);
  // Why a file or folder found in a walk is left out (ignore-paths of the
  // config governing the folder it is in); empty when it is not.
  std::string LeftOut(const std::string& path, bool folder);
  // A walk enters folder (a path to it that resolves at once: access): its
  // config is its parent's unless it holds one, found without taking paths
  // apart or looking up the whole path.
  void EnterFolder(const std::string& folder, const std::string& access);
  // The warnings of the configs read since the last call.
  std::vector<std::string> TakeWarnings();

private:
  const TProjectConfig* ForFolder(const std::filesystem::path& folder);
  const TProjectConfig* Load(const std::filesystem::path& file, const std::string& shownPath);

  bool none_;
  const TProjectConfig* forced_ = nullptr;
  std::map<std::filesystem::path, const TProjectConfig*> byFolder_;
  // The configs of folders as a walk names them ("./src/lib").
  std::unordered_map<std::string, const TProjectConfig*> byGivenFolder_;
  std::vector<std::unique_ptr<TProjectConfig>> loaded_;
  std::vector<std::string> warnings_;
};

}  // namespace qm::cli
