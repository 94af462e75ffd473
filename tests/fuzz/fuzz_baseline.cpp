// A baseline of any bytes is read or refused with EBaselineError, never
// anything worse; one that is read is written back as text that reads the
// same.
#include "cli/Baseline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const qm::cli::TBaseline baseline = qm::cli::TBaseline::Parse(text, "b.txt");
    const std::string written = baseline.Text();
    if (qm::cli::TBaseline::Parse(written, "b.txt").Text() != written) std::abort();
  } catch (const qm::cli::EBaselineError&) {
  }
  return 0;
}
