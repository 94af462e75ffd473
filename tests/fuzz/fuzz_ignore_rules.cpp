// Ignore rules of any text, asked about any paths, never fail and answer in
// time bounded by the lengths of the patterns and the paths. The bytes up to
// the first NUL are the rules file; the lines after it are the paths (a
// trailing '/' for a folder).
#include "cli/IgnoreRules.h"
#include "cli/WildMatch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  const qm::cli::TIgnoreRules rules = qm::cli::ParseIgnoreRules(bytes.substr(0, split), ".gitignore");
  if (split == std::string_view::npos) return 0;
  std::string_view paths = bytes.substr(split + 1);
  while (!paths.empty()) {
    const size_t end = paths.find('\n');
    std::string_view path = paths.substr(0, end);
    paths = end == std::string_view::npos ? std::string_view() : paths.substr(end + 1);
    const bool folder = path.ends_with('/');
    if (folder) path.remove_suffix(1);
    const auto names = qm::cli::PathNames(path);
    bool ignored = false;
    rules.Decide(names, folder, ignored);
  }
  return 0;
}
