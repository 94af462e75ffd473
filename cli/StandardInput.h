// Reading the document quillon-check is given on its standard input ("-"),
// with the same size limit as files.
#pragma once

#include <cstdint>
#include <string>

namespace qm::cli {

// Everything up to the end of fd when it has at most limit bytes (limit < 0:
// no limit); never more than limit plus one byte is read. Raises
// EFileTooLarge, or EFileError with the system's reason; name says what fd is.
std::string ReadAllOf(int fd, const std::string& name, int64_t limit);

std::string ReadStandardInput(int64_t limit);

}  // namespace qm::cli
