// Where the system keeps its files: the data folder beside the program and
// the files in it, plus the folder listing and file size helpers other parts
// use, and the dictionary descriptions read from dictionaries.info.
#pragma once

#include "platform/StringList.h"

#include <cstdint>
#include <string>

namespace qm {

// The folder of the running program file, with a trailing "/".
std::string ProgramFolder();

// ProgramFolder() + "data/", unless SetDataFolder chose another folder (an
// installed program chooses the user's, see InstalledData.h).
std::string DataFolder();
// A folder for the data files instead of the one beside the program (a "/"
// is added when missing); an empty path goes back to the default.
void SetDataFolder(const std::string& folder);

// The shipped data of an installed program (its dictionaries and their
// descriptions), read where the package put them while DataFolder() holds
// only what the user owns; empty, the default, when DataFolder() holds
// everything (the build tree, --data). A file of the same name in
// DataFolder() is the user's own and comes first.
std::string ShippedDataFolder();
void SetShippedDataFolder(const std::string& folder);

std::string ConfigFile();          // DataFolder() + "config.dat"
std::string DictionariesFile();    // DataFolder() + "dictionaries.dat"
std::string DictionaryInfoFile();  // DataFolder() + "dictionaries.info"
std::string TraceFile();           // DataFolder() + "assertions.dat"

// The lines of dictionaries.info ("name=description"); names are looked up
// ignoring case, the first match wins.
TStringList& DictionaryDescriptions();
// Replaces DictionaryDescriptions() with the lines of DictionaryInfoFile()
// followed by those of the shipped data's dictionaries.info; a file that
// cannot be read adds nothing.
void LoadDictionaryDescriptions();
// The description of a dictionary section, else the section name itself.
std::string DictionaryTitle(const std::string& sectionName);

}  // namespace qm
