/*
 * Gathers file helpers for existence and size checks, for listing files by a shell mask, and for
 * saving. Saving first resolves symbolic links. It then either writes a temporary in the same
 * folder and renames it over the file, or, for a file with several hard links or another owner or
 * group, copies it to a backup beside itself and overwrites it in place. Every failed write raises
 * EFileError naming the file and the system's reason.
 */
#include "platform/Files.h"

#include "platform/FileStream.h"
#include "platform/ProgramFile.h"
#include "platform/RegularFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace qm {

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadFileBytes(const std::string& path) {
  TFileStream file(path, FileMode::OpenRead);
  std::string bytes = file.ReadRest();
  return bytes;
}

int64_t FileSizeOf(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO or device; the size comes from fstat on the
  // open descriptor, and a folder answers -1.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return ok ? static_cast<int64_t>(st.st_size) : -1;
}

namespace {

// Names in folder matching pattern, hidden ones left out, in byte order.
std::vector<std::string> MatchingNames(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    // FNM_PERIOD makes a leading dot match only a literal dot; names starting with a dot are
    // already skipped above.
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_PERIOD) != 0) continue;
    if (!IsRegularFile(folder + name)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void FindFiles(const std::string& mask, TStringList& list) {
  const size_t slash = mask.rfind('/');
  const std::string folder = slash == std::string::npos ? ProgramFileFolder() : mask.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
  try {
    for (const std::string& name : MatchingNames(folder, pattern)) list.Add(folder + name);
  } catch (...) {
    // A failed listing ends silently with what was found.
  }
}

namespace {

[[noreturn]] void FailWrite(const std::string& path, int error) {
  throw EFileError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The process's file-creation mask, read without changing it (umask() would
// have to set it to read it, which races with other threads).
mode_t CurrentUmask() {
  FILE* status = std::fopen("/proc/self/status", "r");
  mode_t mask = 022;
  if (!status) return mask;
  char line[256];
  while (std::fgets(line, sizeof line, status)) {
    unsigned value = 0;
    // The status file holds a line such as "Umask: 0022"; when the file or that line is missing,
    // 022 is assumed.
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& bytes) {
  // A short hidden name in the same folder, so the rename stays on one file
  // system and a long target name cannot make the temporary name too long.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string pattern = folder + ".qm-save-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) FailWrite(path, errno);
  const std::string temp(name.data());

  struct stat old {};
  // An existing file's mode bits, setuid, setgid and sticky included, are carried over; a new file
  // gets 0666 less the umask, so 0644 under a umask of 022.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0666 & ~CurrentUmask();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // errno is taken before close can overwrite it; when every step succeeded the value goes unused.
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  // Any failed step removes the temporary, so the target keeps either its old content or the whole
  // new content.
  if (!ok) {
    ::unlink(temp.c_str());
    FailWrite(path, error);
  }
}

namespace {

constexpr int kMaxLinkDepth = 40;  // as the kernel's own limit on a path

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// How a file's name reads in a message: the link's name, and the real file
// when they differ.
std::string Named(const std::string& path, const std::string& target) {
  if (path == target) return "\"" + path + "\"";
  return "\"" + path + "\" (a link to \"" + target + "\")";
}

// Truncating before writing means a failure leaves a partial file, which is why the message points
// to the backup.
void WriteInPlace(const std::string& path, const std::string& bytes, const std::string& backup) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) FailWrite(path, errno);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok)
    throw EFileError("Cannot write file \"" + path + "\". " + std::strerror(error) + ". Its previous content is in \"" +
                     backup + "\".");
}

}  // namespace

std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
    if (length < 0) throw EFileError("Cannot read link \"" + current + "\". " + std::strerror(errno));
    const std::string next(target.data(), static_cast<size_t>(length));
    // A relative target is read against the link's own folder: "/a/doc" linking to "../b/doc"
    // continues with "/a/../b/doc".
    current = next.starts_with('/') ? next : FolderOf(current) + next;
  }
  throw EFileError("Cannot save \"" + path + "\". " + std::strerror(ELOOP));
}

void SaveDocumentFile(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) FailWrite(target, errno);
    // ENOENT means nothing is there yet, so the atomic path creates the file; any other stat error
    // is raised.
    return WriteFileAtomically(target, bytes);  // a new file, or a link's lost target
  }
  if (!S_ISREG(st.st_mode)) throw EFileError("Cannot save " + Named(path, target) + ": it is not a regular file.");
  if ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)
    throw EFileError("Cannot save " + Named(path, target) + ": the file is read-only.");
  // Replacing by rename would cut the file off from its other hard links and give it this
  // process's owner and group. Such files are therefore copied to a "~" backup and rewritten in
  // place.
  if (st.st_nlink > 1 || st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
    const std::string backup = target + "~";
    WriteFileAtomically(backup, ReadRegularFile(target));
    return WriteInPlace(target, bytes, backup);
  }
  WriteFileAtomically(target, bytes);
}

}  // namespace qm
