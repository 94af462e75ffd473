#include "persistence/InstalledData.h"

#include "persistence/DataLocations.h"
#include "platform/Files.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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

// One shipped entry into the user's folder, unless something is there already.
void SeedEntry(const fs::directory_entry& entry, const fs::path& target) {
  if (entry.is_directory()) {
    fs::create_directories(target);
    return;
  }
  if (Exists(target)) return;
  if (entry.is_symlink() && fs::read_symlink(entry.path()).is_absolute()) {
    fs::copy_symlink(entry.path(), target);
    return;
  }
  WriteFileAtomically(target.string(), ReadFileBytes(entry.path().string()));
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

void SeedDataFolder(const TDataFolderChoice& choice) {
  if (!choice.Installed()) return;
  try {
    fs::create_directories(choice.folder);
    const fs::path shipped = choice.shippedFolder;
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
      SeedEntry(entry, fs::path(choice.folder) / entry.path().lexically_relative(shipped));
    }
  } catch (const fs::filesystem_error& error) {
    // Its own text repeats the call's name; the file and the reason are enough.
    throw std::runtime_error(error.path1().string() + ": " + error.code().message());
  }
}

std::string UseWritableDataFolder(const TDataEnvironment& environment) {
  TDataFolderChoice choice;
  try {
    choice = ChooseDataFolder(environment);
    SeedDataFolder(choice);
  } catch (const std::exception& error) {
    if (!choice.Installed()) choice.shippedFolder = ShippedFolder(environment.programFolder);
    SetDataFolder(choice.shippedFolder);
    return std::string(error.what()) + "; the shipped data is used, and changes are not kept";
  }
  if (choice.Installed()) SetDataFolder(choice.folder);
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
  SetDataFolder(!user.empty() && IsFolder(user) ? user : shipped);
}

}  // namespace qm
