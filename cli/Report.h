// How quillon-check prints what it found, one line per misprint:
// compiler-style lines, JSON lines or GitHub workflow annotations.
#pragma once

#include "cli/CheckRunner.h"
#include "cli/CommandLine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>

namespace qm::cli {

// FILE:LINE:COL: WORD, with " -> s1, s2, s3" when suggestions are given.
std::string FormatText(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions);
// {"file":...,"line":N,"column":N,"word":...[,"suggestions":[...]]}
std::string FormatJson(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions);
// "WORD is not in the dictionaries", with " (suggestions: s1, s2)" when
// suggestions are asked for and there are some.
std::string MisprintMessage(const TFoundMisprint& misprint, bool withSuggestions);

// ::warning file=PATH,line=L,col=C,title=Misprint::MESSAGE
std::string FormatGitHub(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions);

using TLineFormatter = std::string (*)(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions);
// The line formatter of a format that prints one line per misprint; nullptr
// for one that prints a whole document at the end.
TLineFormatter LineFormatterFor(TOutputFormat format);

// "1 file", "2 files".
std::string Counted(size_t count, const char* one, const char* many);

// What a run found, for its summary.
struct TRunCounts {
  size_t misprints = 0;
  size_t filesWithMisprints = 0;
  size_t filesChecked = 0;  // read and checked, not skipped
};
// "N misprints in M files (K files checked, T s)", singular for 1.
std::string SummaryLine(const TRunCounts& counts, double seconds);

// Compact JSON text. Bytes that are not UTF-8 (a file name may hold any)
// become U+FFFD, one for each maximal subpart of an ill-formed sequence, so
// the output is always valid UTF-8 and valid JSON.
std::string JsonText(const nlohmann::ordered_json& value);

}  // namespace qm::cli
