/*
 * Reads a descriptor to its end with a byte cap, for the standard input.
 */
#include "cli/StandardInput.h"

#include "platform/RegularFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm::cli {

std::string ReadAllOf(int fd, const std::string& name, int64_t limit) {
  // One byte past the limit is allowed so that overflow shows. With limit 10 at most 11 bytes are
  // read, and reading 11 raises EFileTooLarge.
  const uint64_t cap = limit >= 0 ? static_cast<uint64_t>(limit) + 1 : UINT64_MAX;
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < cap) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, cap - bytes.size()));
    const ssize_t n = ::read(fd, buffer, want);
    // A read interrupted by a signal is retried rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileError("Cannot read " + name + ". " + std::strerror(errno));
    // End of input.
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (limit >= 0 && bytes.size() > static_cast<uint64_t>(limit))
    throw EFileTooLarge(name + " is larger than " + std::to_string(limit) + " bytes.");
  return bytes;
}

std::string ReadStandardInput(int64_t limit) { return ReadAllOf(STDIN_FILENO, "the standard input", limit); }

}  // namespace qm::cli
