/*
 * Path helpers that compare and show paths by name alone, never touching the file system past the
 * current folder.
 */
#include "cli/ShownPath.h"

namespace qm::cli {

namespace fs = std::filesystem;

fs::path AbsoluteNormal(const std::string& path) {
  fs::path normal = fs::absolute(path).lexically_normal();
  // "/a/b/" normalizes with an empty filename, so the trailing '/' is dropped; the root has no
  // relative path and stays as it is.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

std::string ShownPath(const fs::path& absolute) {
  const std::optional<fs::path> relative = RelativeBelow(absolute, fs::current_path());
  return relative ? relative->string() : absolute.string();
}

std::optional<fs::path> RelativeBelow(const fs::path& path, const fs::path& folder) {
  fs::path relative = path.lexically_relative(folder);
  // The result is empty when the paths cannot be related, and starts with ".." when path lies
  // above or beside folder.
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative;
}

}  // namespace qm::cli
