// quillon-check's SARIF 2.1.0 output: one log with one run, written at the
// end, whose results are the misprints in the order they were found, each
// with a fix per suggestion when suggestions are asked for.
#pragma once

#include "cli/CheckRunner.h"

#include <string>
#include <utility>
#include <vector>

namespace qm::cli {

// Where a file is, for a SARIF artifact location: a relative reference under
// the folder the run started in (%SRCROOT%), or an absolute file URI for a
// file outside it. Every byte but the unreserved characters and "/" is
// percent-encoded.
struct TArtifactUri {
  std::string uri;
  bool underBase = false;
};
TArtifactUri SarifArtifactUri(const std::string& path, const std::string& baseFolder);

class TSarifReport {
public:
  // baseFolder: the absolute folder the relative paths start from.
  TSarifReport(std::string toolVersion, std::string baseFolder, bool withFixes);

  void Add(const std::string& path, const TFoundMisprint& misprint);
  // The whole log as JSON text.
  std::string Text() const;

private:
  std::string toolVersion_;
  std::string baseFolder_;
  bool withFixes_;
  std::vector<std::pair<std::string, TFoundMisprint>> misprints_;
};

}  // namespace qm::cli
