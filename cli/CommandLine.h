// The options of quillon-check.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm::cli {

class ECommandLineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class TOutputFormat { Text, Json, GitHub, Sarif };

// The path that stands for the standard input.
inline constexpr const char* kStandardInput = "-";

struct TCheckCommand {
  std::vector<std::string> paths;  // kStandardInput at most once
  bool suggest = false;
  TOutputFormat format = TOutputFormat::Text;
  std::string dataFolder;      // empty: the program's data folder
  int jobs = 0;                // 0: one per processor
  std::string language;        // empty: chosen per file
  int64_t maxFileSizeKB = -1;  // -1: as the settings say; 0: no limit
  bool listLanguages = false;
  bool help = false;
  bool version = false;
  bool quiet = false;  // no summary and no progress line
  // The name the standard input is reported under and whose language it
  // takes; empty: kStandardInput.
  std::string stdinFilename;
  // Globs on the paths of the files found in folders (cli/PathFilter.h).
  std::vector<std::string> include;
  std::vector<std::string> exclude;
  // Project settings and the baseline of accepted misprints.
  std::string configFile;  // empty: found as usual
  bool noConfig = false;
  std::string baselineFile;
  std::string writeBaselineFile;
  bool verbose = false;
  // The excludes apply to the files named on the command line too, and such
  // a file skipped as binary or too large does not fail the run (for hooks
  // that name every staged file).
  bool forceExclude = false;
};

// Raises ECommandLineError naming the offending argument.
TCheckCommand ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

// The name the standard input is reported under.
std::string StandardInputName(const TCheckCommand& command);

}  // namespace qm::cli
