#include "cli/ConfigFinder.h"

#include "cli/ShownPath.h"
#include "platform/RegularFile.h"

namespace qm::cli {

namespace fs = std::filesystem;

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
    const fs::path candidate = at / kProjectConfigName;
    if (IsRegularFile(candidate.string())) {
      found = Load(candidate, ShownPath(candidate));
      break;
    }
    if (at == at.parent_path()) break;
  }
  for (const fs::path& at : passed) byFolder_[at] = found;
  return found;
}

const TProjectConfig* TConfigFinder::ForFile(const std::string& path) {
  if (none_) return nullptr;
  if (forced_) return forced_;
  return ForFolder(AbsoluteNormal(path).parent_path());
}

std::string TConfigFinder::LeftOut(const std::string& path, bool folder) {
  const TProjectConfig* config = ForFile(path);
  if (!config || !config->LeavesOut(AbsoluteNormal(path), folder)) return {};
  return "left out by ignore-paths of " + config->shownPath;
}

std::vector<std::string> TConfigFinder::TakeWarnings() {
  std::vector<std::string> taken;
  taken.swap(warnings_);
  return taken;
}

}  // namespace qm::cli
