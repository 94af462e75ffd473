// The data folders of an installed program. A program with a data/ folder
// beside it (the build tree, a copy unpacked anywhere) keeps that folder for
// everything. A program without one whose prefix holds
// share/quillon-mini/data/ (bin/ and share/ side by side, as `cmake
// --install` and the Debian package lay them out) is installed: that folder
// is the shipped data, read where it is (ShippedDataFolder()), so that an
// upgrade reaches every user at once; the user's data folder,
// $XDG_DATA_HOME/quillon-mini/ (when the variable holds an absolute path),
// else ~/.local/share/quillon-mini/, holds only what the user owns: the
// settings, the dictionary list, the user dictionary and the log.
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

// Creates the user's data folder when needed and copies into it the shipped
// files that become the user's own (the user dictionary, whose words the
// window adds to) when it does not have them yet (a file already there is
// never replaced). Earlier versions copied every shipped file there: such a
// copy is removed when it still matches the shipped file byte for byte (a
// symbolic link when it names the same file), and kept, as the user's own,
// when the user changed it. Nothing for a program that is not installed.
// Raises std::runtime_error naming the file that failed.
void PrepareUserDataFolder(const TDataFolderChoice& choice);

// The window: chooses the data folder, prepares it and makes it
// DataFolder(), with the shipped data as ShippedDataFolder(). When that
// fails the shipped data is used as the whole data folder (settings and
// words are then not kept) and the reason is returned; else the result is
// empty.
std::string UseWritableDataFolder(const TDataEnvironment& environment = CurrentDataEnvironment());

// quillon-check, which never writes: the user's data folder when it exists
// (with the shipped data as ShippedDataFolder()), else the shipped data as
// the whole data folder; the folder beside the program when not installed.
void UseReadOnlyDataFolder(const TDataEnvironment& environment = CurrentDataEnvironment());

}  // namespace qm
