/*
 * Holds one folder by descriptor so that listing it and opening its sub-folders go through the *at
 * calls relative to it. Both constructors pass their open result to Opened, which keeps the
 * descriptor and the access path. Entries lists through a duplicate of the descriptor but
 * classifies each name against the kept one, then sorts names in byte order. RaiseOpenFileLimit
 * touches no folder and only lifts the process's descriptor limit.
 */
#include "platform/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

namespace qm {

namespace {

std::system_error LastError(const std::string& path) { return std::system_error(errno, std::generic_category(), path); }

// Checked once per process; the static keeps the first answer.
bool ProcFilesAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

TOpenFolder::TKind KindOfMode(mode_t mode) {
  if (S_ISDIR(mode)) return TOpenFolder::TKind::Folder;
  if (S_ISREG(mode)) return TOpenFolder::TKind::Regular;
  if (S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode)) return TOpenFolder::TKind::Special;
  return TOpenFolder::TKind::Other;
}

// The kind of the entry name of the folder fd: from the listing's type when
// it tells, else looked up relative to the folder (a link's target too).
TOpenFolder::TKind KindOf(int fd, const char* name, unsigned char type) {
  // A listing type of DT_UNKNOWN takes the default branch and asks the folder without following
  // links; only a link goes on to the followed look-up below.
  struct stat st {};
  switch (type) {
    case DT_DIR: return TOpenFolder::TKind::Folder;
    case DT_REG: return TOpenFolder::TKind::Regular;
    case DT_FIFO:
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK: return TOpenFolder::TKind::Special;
    case DT_LNK: break;
    default:
      if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return TOpenFolder::TKind::Other;
      if (!S_ISLNK(st.st_mode)) return KindOfMode(st.st_mode);
  }
  // A dangling link or a loop of links fails here and counts as Other.
  if (::fstatat(fd, name, &st, 0) != 0) return TOpenFolder::TKind::Other;
  const TOpenFolder::TKind kind = KindOfMode(st.st_mode);
  // Only a folder reached through a link gets its own kind; a link to a regular file reports
  // Regular.
  return kind == TOpenFolder::TKind::Folder ? TOpenFolder::TKind::LinkToFolder : kind;
}

struct TDirClose {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

TOpenFolder::TOpenFolder(const std::string& path) {
  Opened(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), path);
}

TOpenFolder::TOpenFolder(const TOpenFolder& parent, const std::string& name, const std::string& path) {
  // O_NOFOLLOW makes the open fail when name is a symbolic link, so a walk never descends through
  // one.
  Opened(::openat(parent.fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC), path);
}

void TOpenFolder::Opened(int fd, const std::string& path) {
  if (fd < 0) throw LastError(path);
  fd_ = fd;
  access_ = ProcFilesAvailable() ? "/proc/self/fd/" + std::to_string(fd) : path;
}

TOpenFolder::~TOpenFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::vector<TOpenFolder::TEntry> TOpenFolder::Entries() const {
  // The listing reads through a copy of the descriptor, which it closes.
  const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) throw LastError(access_);
  std::unique_ptr<DIR, TDirClose> dir(::fdopendir(copy));
  if (!dir) {
    const std::system_error error = LastError(access_);
    ::close(copy);
    throw error;
  }
  std::vector<TEntry> entries;
  // readdir answers null both at the end and on failure, and only a failure sets errno, so errno
  // is cleared before each call, also after KindOf, whose failing fstatat can set it.
  errno = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") entries.push_back({name, KindOf(fd_, entry->d_name, entry->d_type)});
    errno = 0;
  }
  if (errno != 0) throw LastError(access_);
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.name < b.name; });
  return entries;
}

void TOpenFolder::RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace qm
