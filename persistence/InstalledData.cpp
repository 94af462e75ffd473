#include "persistence/InstalledData.h"

#include "persistence/DataLocations.h"
#include "platform/Files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace qm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kBesideProgram = "data/";
constexpr const char* kShippedBelowPrefix = "../share/quillon-mini/data/";
constexpr const char* kUserFolderName = "quillon-mini/";

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// The shipped data of an installed program, "/usr/share/..." rather than
// "/usr/bin/../share/..."; empty when the program is not installed.
std::string ShippedFolder(const std::string& programFolder) {
  if (IsFolder(programFolder + kBesideProgram)) return "";
  const std::string shipped = programFolder + kShippedBelowPrefix;
  if (!IsFolder(shipped)) return "";
  return WithSlash(fs::path(shipped).lexically_normal().string());
}

// XDG_DATA_HOME counts only when absolute, as the XDG base directory rules say.
std::string UserDataHome(const TDataEnvironment& environment) {
  if (!environment.xdgDataHome.empty() && environment.xdgDataHome.front() == '/')
    return WithSlash(environment.xdgDataHome);
  if (!environment.home.empty()) return WithSlash(environment.home) + ".local/share/";
  throw std::runtime_error("no folder for the user's data: neither XDG_DATA_HOME nor HOME is set");
}

// The shipped files the user's folder starts with, as the user's own.
constexpr const char* kUserOwnedFiles[] = {"user.aff", "user.dic"};

bool UserOwned(const fs::path& relative) {
  for (const char* name : kUserOwnedFiles)
    if (relative == name) return true;
  return false;
}

// Where a symbolic link points, as an absolute path without "." or "..".
fs::path LinkTarget(const fs::path& link) { return (link.parent_path() / fs::read_symlink(link)).lexically_normal(); }

bool SameBytes(const fs::path& copy, const fs::path& shipped) {
  std::error_code error;
  if (!fs::is_regular_file(shipped, error) || fs::file_size(copy) != fs::file_size(shipped)) return false;
  return ReadFileBytes(copy.string()) == ReadFileBytes(shipped.string());
}

// Whether the user's copy is what an earlier version copied from the shipped
// file and nobody changed since: the same bytes, or a link to the same file
// (also when neither file is there, the system's dictionary not installed).
bool UnchangedCopy(const fs::path& copy, const fs::path& shipped) {
  const fs::file_status status = fs::symlink_status(copy);
  if (fs::is_regular_file(status)) return SameBytes(copy, shipped);
  if (!fs::is_symlink(status)) return false;
  std::error_code error;
  if (fs::equivalent(copy, shipped, error)) return true;
  return fs::is_symlink(fs::symlink_status(shipped)) && LinkTarget(copy) == LinkTarget(shipped);
}

// Removes the unchanged copies of shipped files from the user's folder, then
// the folders that held nothing else.
void DropUnchangedCopies(const fs::path& shipped, const fs::path& user) {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
    const fs::path relative = entry.path().lexically_relative(shipped);
    if (entry.is_directory()) {
      folders.push_back(user / relative);
    } else if (!UserOwned(relative) && Exists(user / relative) && UnchangedCopy(user / relative, entry.path())) {
      fs::remove(user / relative);
    }
  }
  std::error_code error;
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
    if (fs::is_directory(fs::symlink_status(*folder, error)) && fs::is_empty(*folder, error)) fs::remove(*folder);
}

void CopyUserOwnedFiles(const fs::path& shipped, const fs::path& user) {
  for (const char* name : kUserOwnedFiles)
    if (!Exists(user / name) && Exists(shipped / name))
      WriteFileAtomically((user / name).string(), ReadFileBytes((shipped / name).string()));
}

}  // namespace

TDataEnvironment CurrentDataEnvironment() { return {ProgramFolder(), Variable("XDG_DATA_HOME"), Variable("HOME")}; }

TDataFolderChoice ChooseDataFolder(const TDataEnvironment& environment) {
  TDataFolderChoice choice;
  choice.shippedFolder = ShippedFolder(environment.programFolder);
  choice.folder =
      choice.Installed() ? UserDataHome(environment) + kUserFolderName : environment.programFolder + kBesideProgram;
  return choice;
}

void PrepareUserDataFolder(const TDataFolderChoice& choice) {
  if (!choice.Installed()) return;
  try {
    fs::create_directories(choice.folder);
    DropUnchangedCopies(choice.shippedFolder, choice.folder);
    CopyUserOwnedFiles(choice.shippedFolder, choice.folder);
  } catch (const fs::filesystem_error& error) {
    // Its own text repeats the call's name; the file and the reason are enough.
    throw std::runtime_error(error.path1().string() + ": " + error.code().message());
  }
}

std::string UseWritableDataFolder(const TDataEnvironment& environment) {
  TDataFolderChoice choice;
  try {
    choice = ChooseDataFolder(environment);
    PrepareUserDataFolder(choice);
  } catch (const std::exception& error) {
    if (!choice.Installed()) choice.shippedFolder = ShippedFolder(environment.programFolder);
    SetDataFolder(choice.shippedFolder);
    SetShippedDataFolder("");
    return std::string(error.what()) + "; the shipped data is used, and changes are not kept";
  }
  if (choice.Installed()) {
    SetDataFolder(choice.folder);
    SetShippedDataFolder(choice.shippedFolder);
  }
  return "";
}

void UseReadOnlyDataFolder(const TDataEnvironment& environment) {
  const std::string shipped = ShippedFolder(environment.programFolder);
  if (shipped.empty()) return;
  std::string user;
  try {
    user = ChooseDataFolder(environment).folder;
  } catch (const std::runtime_error&) {
    // No home: the shipped data it is.
  }
  const bool own = !user.empty() && IsFolder(user);
  SetDataFolder(own ? user : shipped);
  SetShippedDataFolder(own ? shipped : "");
}

}  // namespace qm
