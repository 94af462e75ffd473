#include "cli/ShownPath.h"

namespace qm::cli {

namespace fs = std::filesystem;

fs::path AbsoluteNormal(const std::string& path) {
  fs::path normal = fs::absolute(path).lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

std::string ShownPath(const fs::path& absolute) {
  const fs::path relative = absolute.lexically_relative(fs::current_path());
  if (relative.empty() || *relative.begin() == "..") return absolute.string();
  return relative.string();
}

}  // namespace qm::cli
