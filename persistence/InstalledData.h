// The data folder of an installed program. A program with a data/ folder
// beside it (the build tree, a copy unpacked anywhere) keeps that folder. A
// program without one whose prefix holds share/quillon-mini/data/ (bin/ and
// share/ side by side, as `cmake --install` and the Debian package lay them
// out) is installed: that folder is the shipped data, read-only, and the
// user's data folder is $XDG_DATA_HOME/quillon-mini/ (when the variable
// holds an absolute path), else ~/.local/share/quillon-mini/.
#pragma once

#include <string>

namespace qm {

// What the choice depends on; CurrentDataEnvironment() reads it from the
// process, tests make their own.
struct TDataEnvironment {
  std::string programFolder;  // trailing "/"
  std::string xdgDataHome;    // $XDG_DATA_HOME, empty when unset
  std::string home;           // $HOME, empty when unset
};

TDataEnvironment CurrentDataEnvironment();

struct TDataFolderChoice {
  std::string folder;         // the data folder, trailing "/"
  std::string shippedFolder;  // the installed shipped data, trailing "/"; empty when not installed
  bool Installed() const { return !shippedFolder.empty(); }
};

// The data folder by the rule above. Raises std::runtime_error for an
// installed program when neither XDG_DATA_HOME nor HOME gives a folder.
TDataFolderChoice ChooseDataFolder(const TDataEnvironment& environment);

// Creates the user's data folder when needed and copies into it every shipped
// file (sub-folders too) it does not have yet; a file already there is never
// replaced, a symbolic link is copied as the link. Nothing for a program that
// is not installed. Raises std::runtime_error naming the file that failed.
void SeedDataFolder(const TDataFolderChoice& choice);

// The window: chooses the data folder, seeds it and makes it DataFolder().
// When that fails the shipped data is used as it is (settings and words are
// then not kept) and the reason is returned; else the result is empty.
std::string UseWritableDataFolder(const TDataEnvironment& environment = CurrentDataEnvironment());

// quillon-check, which never writes: the user's data folder when it exists,
// else the shipped data directly; the folder beside the program when not
// installed. Makes it DataFolder().
void UseReadOnlyDataFolder(const TDataEnvironment& environment = CurrentDataEnvironment());

}  // namespace qm
