// Reading a file that a user or a CI run named: only regular files are
// opened (a FIFO, socket or device would block or never end), and never more
// than a limit plus one byte is read, so a file that grows while it is read
// cannot make the reader hold more than that.
#pragma once

#include "platform/Stream.h"

#include <cstdint>
#include <string>
#include <utility>

namespace qm {

// A path that names something other than a regular file (folder, FIFO,
// socket, device).
class ENotRegularFile : public EFileError {
public:
  ENotRegularFile(const std::string& message, std::string kind) : EFileError(message), kind_(std::move(kind)) {}
  // What the path names instead: "a folder", "a named pipe", "a socket",
  // "a device" or "not a regular file".
  const std::string& Kind() const { return kind_; }

private:
  std::string kind_;
};

// A regular file with more bytes than the limit allowed.
class EFileTooLarge : public EFileError {
public:
  using EFileError::EFileError;
};

// The type of a path without opening it: true for a regular file (a link is
// followed). False when it does not exist.
bool IsRegularFile(const std::string& path);

// The whole file when it has at most limit bytes (limit < 0: no limit).
// Raises ENotRegularFile, EFileTooLarge, or EFileError naming the file and
// the system's reason. The type is checked before opening and again on the
// open descriptor, which is opened non-blocking, so a path swapped for a FIFO
// in between cannot block.
std::string ReadRegularFile(const std::string& path, int64_t limit = -1);

}  // namespace qm
