// A folder held open for a walk: its entries listed by name with their kinds
// and its sub-folders opened relative to it, so that no look-up walks the
// whole path from the root again. In a tree 2,000 folders deep, every look-up
// by the whole path costs the depth in the kernel, and a walk making a few
// per folder becomes quadratic.
#pragma once

#include <string>
#include <vector>

namespace qm {

class TOpenFolder {
public:
  enum class TKind {
    Folder,        // a folder (not through a link)
    LinkToFolder,  // a symbolic link to a folder
    Regular,       // a regular file, also through a link
    Special,       // a named pipe, socket or device, also through a link
    Other,         // a dangling link or anything else
  };
  struct TEntry {
    std::string name;
    TKind kind;
  };

  // Opens the folder at path (links followed); raises std::system_error.
  explicit TOpenFolder(const std::string& path);
  // Opens the sub-folder name of parent (not through a link): path is how it
  // is shown. Raises std::system_error.
  TOpenFolder(const TOpenFolder& parent, const std::string& name, const std::string& path);
  ~TOpenFolder();
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;

  // The entries but "." and "..", sorted by name; raises std::system_error.
  std::vector<TEntry> Entries() const;
  // A path to the folder that the kernel resolves in a step or two
  // (/proc/self/fd/N) while it is open; its shown path where /proc is absent.
  const std::string& AccessPath() const { return access_; }

  // Lets a walk hold as many folders open as the system allows this process.
  static void RaiseOpenFileLimit();

private:
  void Opened(int fd, const std::string& path);

  int fd_ = -1;
  std::string access_;
};

}  // namespace qm
