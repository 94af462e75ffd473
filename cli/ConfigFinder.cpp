#include "cli/ConfigFinder.h"

#include "cli/ShownPath.h"
namespace qm::cli {

namespace fs = std::filesystem;

namespace {

// clang-format off
constexpr std::pair<fs::file_type, const char*> kKinds[] = {
    {fs::file_type::directory, "a folder"},  {fs::file_type::fifo,      "a named pipe"},
    {fs::file_type::socket,    "a socket"},  {fs::file_type::character, "a device"},
    {fs::file_type::block,     "a device"},
};
// clang-format on

// Why the config file at path cannot be read without opening it; empty for
// a regular file.
std::string NotAConfig(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) return error.message();
  if (status.type() == fs::file_type::regular) return {};
  for (const auto& [type, kind] : kKinds)
    if (type == status.type()) return std::string("it is ") + kind + ", not a regular file";
  return "not a regular file";
}

}  // namespace

TConfigFinder::TConfigFinder(const std::string& forced, bool none) : none_(none) {
  if (!none_ && !forced.empty()) forced_ = Load(AbsoluteNormal(forced), forced);
}

const TProjectConfig* TConfigFinder::Load(const fs::path& file, const std::string& shownPath) {
  loaded_.push_back(std::make_unique<TProjectConfig>(LoadProjectConfig(file, shownPath)));
  const TProjectConfig& config = *loaded_.back();
  warnings_.insert(warnings_.end(), config.warnings.begin(), config.warnings.end());
  return &config;
}

// Looks upwards from folder until a config or a folder already looked up is
// found, then remembers the answer for every folder passed on the way.
const TProjectConfig* TConfigFinder::ForFolder(const fs::path& folder) {
  std::vector<fs::path> passed;
  const TProjectConfig* found = nullptr;
  for (fs::path at = folder;; at = at.parent_path()) {
    if (const auto known = byFolder_.find(at); known != byFolder_.end()) {
      found = known->second;
      break;
    }
    passed.push_back(at);
    // Something that is not a config file (a folder, a pipe, a link to a
    // device or into a loop) is passed over, with a warning.
    const fs::path candidate = at / kProjectConfigName;
    std::error_code error;
    if (fs::exists(fs::symlink_status(candidate, error))) {
      if (const std::string why = NotAConfig(candidate); why.empty()) {
        found = Load(candidate, ShownPath(candidate));
        break;
      } else {
        warnings_.push_back(ShownPath(candidate) + ": not read as a project config: " + why);
      }
    }
    if (at == at.parent_path()) break;
  }
  for (const fs::path& at : passed) byFolder_[at] = found;
  return found;
}

namespace {

// The folder part of a path as given: "a/b" of "a/b/c", "" of "c".
std::string GivenFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

const TProjectConfig* TConfigFinder::ForFile(const std::string& path) {
  if (none_) return nullptr;
  if (forced_) return forced_;
  const auto [known, added] = byGivenFolder_.try_emplace(GivenFolder(path), nullptr);
  if (added) known->second = ForFolder(AbsoluteNormal(path).parent_path());
  return known->second;
}

void TConfigFinder::EnterFolder(const std::string& folder, const std::string& access) {
  if (none_ || forced_ || byGivenFolder_.contains(folder)) return;
  const auto parent = byGivenFolder_.find(GivenFolder(folder));
  std::error_code error;
  if (parent == byGivenFolder_.end() ||
      fs::symlink_status(fs::path(access) / kProjectConfigName, error).type() != fs::file_type::not_found)
    return;  // the long way, when the first file is asked about
  byGivenFolder_[folder] = parent->second;
}

std::string TConfigFinder::LeftOut(const std::string& path, bool folder) {
  const TProjectConfig* config = ForFile(path);
  if (!config || config->ignorePaths.empty() || !config->LeavesOut(AbsoluteNormal(path), folder)) return {};
  return "left out by ignore-paths of " + config->shownPath;
}

std::vector<std::string> TConfigFinder::TakeWarnings() {
  std::vector<std::string> taken;
  taken.swap(warnings_);
  return taken;
}

}  // namespace qm::cli
