#include "persistence/DataLocations.h"

#include "platform/ProgramFile.h"

#include <vector>

namespace qm {

namespace {

std::string& DataFolderOverride() {
  static std::string folder;
  return folder;
}

std::string& ShippedFolder() {
  static std::string folder;
  return folder;
}

std::string WithTrailingSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string ProgramFolder() { return ProgramFileFolder(); }

std::string DataFolder() {
  const std::string& chosen = DataFolderOverride();
  return chosen.empty() ? ProgramFolder() + "data/" : chosen;
}

void SetDataFolder(const std::string& folder) {
  DataFolderOverride() = folder.empty() ? std::string() : WithTrailingSlash(folder);
}

std::string ShippedDataFolder() { return ShippedFolder(); }

void SetShippedDataFolder(const std::string& folder) {
  ShippedFolder() = folder.empty() ? std::string() : WithTrailingSlash(folder);
}

std::string ConfigFile() { return DataFolder() + "config.dat"; }
std::string DictionariesFile() { return DataFolder() + "dictionaries.dat"; }
std::string DictionaryInfoFile() { return DataFolder() + "dictionaries.info"; }
std::string TraceFile() { return DataFolder() + "assertions.dat"; }

TStringList& DictionaryDescriptions() {
  static TStringList descriptions;  // case-insensitive, unsorted: first line wins
  return descriptions;
}

void LoadDictionaryDescriptions() {
  TStringList& descriptions = DictionaryDescriptions();
  descriptions.Clear();
  std::vector<std::string> files{DictionaryInfoFile()};
  if (!ShippedDataFolder().empty() && ShippedDataFolder() != DataFolder())
    files.push_back(ShippedDataFolder() + "dictionaries.info");
  for (const std::string& file : files) {
    TStringList lines;
    try {
      lines.LoadFromFile(file);
    } catch (...) {
      continue;
    }
    descriptions.AddStrings(lines.Lines());
  }
}

std::string DictionaryTitle(const std::string& sectionName) {
  const std::string description = DictionaryDescriptions().Value(sectionName);
  return description.empty() ? sectionName : description;
}

}  // namespace qm
