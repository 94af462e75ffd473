/*
 * Reads a regular file with type checks on both sides of the open: stat by path first, fstat on
 * the descriptor after, then reads in chunks until end of file or the limit plus one byte. The
 * Fail helpers build the user-facing messages and throw, and TDescriptor closes the descriptor on
 * every way out of ReadRegularFile, throws included.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm {

namespace {

[[noreturn]] void FailOpen(const std::string& path, int error) {
  throw EFileError("Cannot open file \"" + path + "\". " + std::strerror(error));
}

[[noreturn]] void FailNotRegular(const std::string& path, mode_t mode) {
  // The same kind text goes into the message and into Kind().
  const char* kind = S_ISDIR(mode)                    ? "a folder"
                     : S_ISFIFO(mode)                 ? "a named pipe"
                     : S_ISSOCK(mode)                 ? "a socket"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                      : "not a regular file";
  throw ENotRegularFile("Cannot open file \"" + path + "\". It is " + std::string(kind) + ", not a regular file.",
                        kind);
}

[[noreturn]] void FailTooLarge(const std::string& path, int64_t limit) {
  throw EFileTooLarge("File \"" + path + "\" is larger than " + std::to_string(limit) + " bytes.");
}

class TDescriptor {
public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() { ::close(fd_); }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }

private:
  int fd_;
};

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadRegularFile(const std::string& path, int64_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) FailOpen(path, errno);
  if (!S_ISREG(st.st_mode)) FailNotRegular(path, st.st_mode);

  // O_NONBLOCK keeps an open of a FIFO without a writer from waiting, should the path have changed
  // after the stat.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) FailOpen(path, errno);
  TDescriptor file(fd);
  // The descriptor's own type decides what is read, whatever the path names by now.
  if (::fstat(fd, &st) != 0) FailOpen(path, errno);
  if (!S_ISREG(st.st_mode)) FailNotRegular(path, st.st_mode);
  if (limit >= 0 && st.st_size > limit) FailTooLarge(path, limit);

  // Read up to the limit plus one byte: the extra byte tells a file that
  // grew past the limit since fstat.
  const uint64_t cap = limit >= 0 ? static_cast<uint64_t>(limit) + 1 : UINT64_MAX;
  std::string bytes;
  bytes.reserve(static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), cap)));
  char buffer[65536];
  while (bytes.size() < cap) {
    // With limit 100, cap is 101: a file grown to 150 bytes yields 101 bytes and then
    // EFileTooLarge.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof buffer, cap - bytes.size()));
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EFileError("Cannot read file \"" + path + "\". " + std::strerror(errno));
    // Zero means end of file, so a file that shrank since fstat ends early without error.
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (limit >= 0 && bytes.size() > static_cast<uint64_t>(limit)) FailTooLarge(path, limit);
  return bytes;
}

}  // namespace qm
