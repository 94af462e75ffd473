// How quillon-check names the files and folders it finds: paths made absolute
// (without following links) to compare and match them, and shown relative to
// the current folder when they lie below it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qm::cli {

// The path against the current folder, "." and ".." parts resolved by name
// and no trailing '/'.
std::filesystem::path AbsoluteNormal(const std::string& path);

// absolute relative to the current folder when it lies in or below it
// ("src/a.c", "."), else absolute itself.
std::string ShownPath(const std::filesystem::path& absolute);

// path relative to folder when it lies in or below it ("src/a.c", "."),
// compared by name; none when it lies elsewhere.
std::optional<std::filesystem::path> RelativeBelow(const std::filesystem::path& path,
                                                   const std::filesystem::path& folder);

}  // namespace qm::cli
