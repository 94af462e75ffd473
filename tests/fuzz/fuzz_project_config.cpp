// A .quillon.toml of any bytes is read or refused with EProjectConfigError,
// in time and stack bounded by its size: deep keys, tables and arrays are
// refused before they are parsed.
#include "cli/ProjectConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    // A folder that does not exist: a words-file names nothing readable.
    qm::cli::ParseProjectConfig(text, ".quillon.toml", "/nonexistent-fuzz-folder");
  } catch (const qm::cli::EProjectConfigError&) {
  }
  return 0;
}
