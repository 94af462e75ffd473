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

enum class TOutputFormat { Text, Json };

struct TCheckCommand {
  std::vector<std::string> paths;
  bool suggest = false;
  TOutputFormat format = TOutputFormat::Text;
  std::string dataFolder;      // empty: the program's data folder
  int jobs = 0;                // 0: one per processor
  std::string language;        // empty: chosen per file
  int64_t maxFileSizeKB = -1;  // -1: as the settings say; 0: no limit
  bool listLanguages = false;
  bool help = false;
  bool version = false;

  // The project's settings and baselines.
  std::string configFile;         // --config: this project config for every file
  bool noConfig = false;          // --no-config: no project config at all
  std::string baselineFile;       // --baseline: report only misprints not in it
  std::string writeBaselineFile;  // --write-baseline: write the misprints found to it
  bool verbose = false;           // --verbose: a note for each file left out
};

// Raises ECommandLineError naming the offending argument.
TCheckCommand ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace qm::cli
