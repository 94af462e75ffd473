// How quillon-check prints what it found: compiler-style lines or JSON lines.
#pragma once

#include "cli/CheckRunner.h"
#include "cli/CommandLine.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace qm::cli {

// FILE:LINE:COL: WORD, with " -> s1, s2, s3" when suggestions are given.
std::string FormatText(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions);
// {"file":...,"line":N,"column":N,"word":...[,"suggestions":[...]]}
std::string FormatJson(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions);

// Compact JSON text. Bytes that are not UTF-8 (a file name may hold any)
// become U+FFFD, one for each maximal subpart of an ill-formed sequence, so
// the output is always valid UTF-8 and valid JSON.
std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace qm::cli
