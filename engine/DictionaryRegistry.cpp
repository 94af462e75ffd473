#include "engine/DictionaryRegistry.h"

#include "engine/CodePages.h"
#include "engine/DictionaryFileCheck.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"
#include "platform/CaseMap.h"
#include "platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

namespace qm {

namespace {

// Registry files of earlier versions kept each open speller's address under
// this key. Such a value is never trusted: every line of it is dropped when
// a registry is read, and none is written.
constexpr const char* kStaleSpellerKey = "Spell";

struct TRegistryState {
  std::unique_ptr<TMultiOptions> registry;
  // The open spellers by section name, as SpellerCreate answered them.
  std::map<std::string, SpellerHandle> spellers;
  // The files each open speller was opened from, by section name.
  std::map<std::string, std::pair<std::string, std::string>> files;
  // The word test over the open spellers, rebuilt when generation moved on.
  TSpellerSet view;
  uint64_t viewGeneration = ~uint64_t{0};
  std::vector<TDictionaryFailure> failures;
  std::string userDictionaryFile;
  // The user word file's content as last read or written: a write that would
  // not change it is left out.
  std::string userWordsOnDisk;
  std::vector<std::string> systemFolders{"/usr/share/hunspell/", "/usr/share/myspell/"};
  std::atomic<uint64_t> generation{0};  // read by checks on other threads
  bool readOnly = false;
};

TRegistryState& State() {
  static TRegistryState state;
  return state;
}

// A sorted word list that ignores duplicates (TStringList copies carry no
// settings, so the list is set up in place).
TStringList& SetUpWordList(TStringList& list, bool caseSensitive) {
  list.SetCaseSensitive(caseSensitive);
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetSorted(true);
  return list;
}

std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// "folder/en_US.aff" -> "folder/en_US".
std::string WithoutExtension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

std::string RegistryName(const std::string& affixPath) {
  return AsciiLowerCase(FileNameOf(WithoutExtension(affixPath)));
}

// A half that is missing or unreadable still makes a pair, so that an
// enabled dictionary in that state is reported, not dropped.
TStringList DictionaryPairs(const std::string& folder) { return DictionaryPairsIn(folder); }

struct TDictionaryFiles {
  std::string affix;
  std::string words;
};

// File names are case-sensitive here while registry names are lower case:
// the pair in folder whose lower-cased base name is name (the first in
// listing order), else the lower-case names.
TDictionaryFiles FilesOf(const std::string& folder, const std::string& name) {
  const TStringList pairs = DictionaryPairs(folder);
  for (const std::string& affix : pairs.Lines())
    if (RegistryName(affix) == name) return {affix, WithoutExtension(affix) + ".dic"};
  return {folder + name + ".aff", folder + name + ".dic"};
}

struct TOpenDictionary {
  const std::string& name;
  int position;  // in the registry
  SpellerHandle handle;
  std::string encoding;
};

// Calls visit for each open dictionary in registry order until it answers
// true; whether one did.
template <typename Visit>
bool ForEachOpenDictionary(Visit visit) {
  TMultiOptions* registry = State().registry.get();
  for (int i = 0; registry && i < registry->Count(); ++i) {
    const TOptionsList& section = *registry->SectionAt(i);
    if (SpellerHandle handle = SectionSpeller(section))
      if (visit(TOpenDictionary{section.SectionName, i, handle, ReadOptionString(section, dictkeys::Encoding)}))
        return true;
  }
  return false;
}

int SectionIndex(TMultiOptions& registry, const std::string& name) {
  for (int i = 0; i < registry.Count(); ++i)
    if (registry.SectionAt(i)->SectionName == name) return i;
  return -1;
}

bool HasSpeller(const TOptionsList& section) { return SectionSpeller(section) != nullptr; }

void CloseSpeller(const TOptionsList& section) {
  auto& spellers = State().spellers;
  const auto it = spellers.find(section.SectionName);
  if (it == spellers.end()) return;
  SpellerDestroy(it->second);
  spellers.erase(it);
  ++State().generation;
}

// Every line of key, also the repeated ones a hand-edited file may hold
// (writing an empty value removes only the last).
void RemoveAllLines(TOptionsList& section, const std::string& key) {
  for (int at = section.FindName(key); at >= 0; at = section.FindName(key)) section.Delete(at);
}

void DropStaleSpellerLines(TMultiOptions& registry) {
  for (int i = 0; i < registry.Count(); ++i) RemoveAllLines(*registry.SectionAt(i), kStaleSpellerKey);
}

// A speller whose declared encoding has no converter could test no word.
std::string EncodingFault(const std::string& encoding) {
  try {
    WideToCodePage(u"a", CodePageOf(encoding));
    return {};
  } catch (const std::exception&) {
    return "its encoding \"" + encoding + "\" cannot be converted";
  }
}

// The count of words, then the words, one per line, saved as the user's own
// file (through a symbolic link, keeping hard links; see SaveDocumentFile).
// Raises EFileError naming the file when it cannot be written.
void SaveUserWords() {
  TRegistryState& state = State();
  if (state.readOnly || state.userDictionaryFile.empty()) return;
  const std::string content = std::to_string(UserWords().Count()) + "\r\n" + UserWords().Text();
  if (content == state.userWordsOnDisk) return;
  SaveDocumentFile(state.userDictionaryFile, content);
  state.userWordsOnDisk = content;
}

// As SaveUserWords, where no one waits for the answer (closing): a word file
// that cannot be written then was already reported when the word was added.
void WriteUserWords() {
  try {
    SaveUserWords();
  } catch (...) {
  }
}

// Replaces UserWords by the words of the file (its first line is the count);
// a file that cannot be read leaves them as they were.
void ReadUserWords(const std::string& path) {
  TStringList lines;
  std::string content;
  State().userWordsOnDisk.clear();
  try {
    content = ReadFileBytes(path);
  } catch (...) {
    return;
  }
  State().userWordsOnDisk = content;
  lines.SetText(content);
  if (!lines.Empty()) lines.Delete(0);
  TStringList& words = UserWords();
  words.Clear();
  words.AddStrings(lines.Lines());
}

// The speller of the two files; none when the library gives none or, with
// the reason in fault, when the files or the encoding they declare are
// unusable.
SpellerHandle CreateCheckedSpeller(const TDictionaryFiles& files, bool emptyWordsAllowed, std::string& fault) {
  fault = DictionaryFileFault(files.affix, files.words, emptyWordsAllowed);
  if (!fault.empty()) return nullptr;
  SpellerHandle handle = SpellerCreate(files.affix, files.words);
  if (!handle) return nullptr;
  fault = EncodingFault(SpellerEncoding(handle));
  if (fault.empty()) return handle;
  SpellerDestroy(handle);
  return nullptr;
}

// Opens the speller unless the files are unusable (then the dictionary
// stays closed and is listed as a failure). Without the library nothing is
// opened and nothing is listed: that is reported on its own.
void OpenSpeller(TOptionsList& section) {
  const std::string& name = section.SectionName;
  const TDictionaryFiles files = FilesOf(ReadOptionString(section, dictkeys::Path), name);
  if (SpellerAvailable()) {
    std::string fault;
    if (SpellerHandle handle = CreateCheckedSpeller(files, name == kUserDictionary, fault)) {
      WriteOptionString(section, dictkeys::Encoding, SpellerEncoding(handle));
      State().spellers[name] = handle;
      State().files[name] = {files.affix, files.words};
      ++State().generation;
    } else if (!fault.empty()) {
      State().failures.push_back({name, files.affix, files.words, fault});
    }
  }
  if (name == kUserDictionary) {
    State().userDictionaryFile = files.words;
    ReadUserWords(files.words);
  }
}

void CreateRegistry(const std::string& registryFile) {
  auto registry = std::make_unique<TMultiOptions>();
  if (FileExists(registryFile)) {
    try {
      registry->LoadFromFile(registryFile);
    } catch (...) {
      // What could be read stays.
    }
  }
  for (int i = 0; i < registry->Count(); ++i) RemoveAllLines(*registry->SectionAt(i), dictkeys::Available);
  DropStaleSpellerLines(*registry);
  // The first run: the user's words, English and the programming terms; a
  // section whose files are missing goes again on the scan.
  if (registry->Count() == 0)
    for (const char* name : {kUserDictionary, "en_us", "code"})
      WriteOptionBool(*registry->GetSection(name), dictkeys::Enabled, true);
  State().registry = std::move(registry);
}

bool IsSystemFolder(const std::string& folder) {
  const std::vector<std::string>& folders = State().systemFolders;
  return std::find(folders.begin(), folders.end(), folder) != folders.end();
}

void MarkPair(TOptionsList& section, const std::string& affix) {
  WriteOptionBool(section, dictkeys::Available, true);
  WriteOptionString(section, dictkeys::Path, FolderOf(affix));
}

// The pairs of folder that fill a name no folder before it had; never the
// user dictionary's, whose word file is rewritten in the user's folder.
// Each section filled is first handed to adjust.
template <typename Adjust>
void FillMissingPairs(TMultiOptions& registry, const std::string& folder, Adjust adjust) {
  const TStringList pairs = DictionaryPairs(folder);
  for (const std::string& affix : pairs.Lines()) {
    const std::string name = RegistryName(affix);
    if (name == kUserDictionary) continue;
    TOptionsList* section = registry.GetSection(name);
    if (ReadOptionBool(*section, dictkeys::Available)) continue;
    adjust(*section);
    MarkPair(*section, affix);
  }
}

// A system pair's section stays enabled only when it came from a system
// folder before: a section of the data folder whose files went, or one the
// first run enabled, is disabled.
void MarkSystemPairs(TMultiOptions& registry, const std::string& folder) {
  FillMissingPairs(registry, folder, [](TOptionsList& section) {
    if (ReadOptionBool(section, dictkeys::Enabled) && !IsSystemFolder(ReadOptionString(section, dictkeys::Path)))
      WriteOptionBool(section, dictkeys::Enabled, false);
  });
}

// The installed shipped data counts as the data folder: its pairs keep the
// sections they had (a pair in the user's folder is the user's own and wins).
void MarkShippedPairs(TMultiOptions& registry, const std::string& shipped) {
  FillMissingPairs(registry, shipped, [](TOptionsList&) {});
}

// "Available" tells what this scan found, so the marks of the last one go
// first: a dictionary whose files were removed since then loses its section.
void MarkAvailable(TMultiOptions& registry, const std::string& folder) {
  for (int i = 0; i < registry.Count(); ++i) RemoveAllLines(*registry.SectionAt(i), dictkeys::Available);
  const TStringList pairs = DictionaryPairs(folder);
  for (const std::string& affix : pairs.Lines()) MarkPair(*registry.GetSection(RegistryName(affix)), affix);
  if (const std::string shipped = ShippedDataFolder(); !shipped.empty() && shipped != folder)
    MarkShippedPairs(registry, shipped);
  for (const std::string& system : State().systemFolders)
    if (system != folder && system != ShippedDataFolder()) MarkSystemPairs(registry, system);
}

void DropUnavailable(TMultiOptions& registry) {
  for (int i = registry.Count() - 1; i >= 0; --i) {
    TOptionsList* section = registry.SectionAt(i);
    if (ReadOptionBool(*section, dictkeys::Available)) continue;
    CloseSpeller(*section);
    registry.Delete(i);
  }
}

void BringSpellersInLine(TMultiOptions& registry) {
  for (int i = 0; i < registry.Count(); ++i) {
    TOptionsList& section = *registry.SectionAt(i);
    const bool enabled = ReadOptionBool(section, dictkeys::Enabled);
    if (enabled && !HasSpeller(section)) {
      OpenSpeller(section);
    } else if (!enabled && HasSpeller(section)) {
      CloseSpeller(section);
      if (section.SectionName == kUserDictionary) WriteUserWords();
    }
  }
}

}  // namespace

TMultiOptions* DictionaryRegistry() { return State().registry.get(); }

TStringList& IgnoredWords() {
  static TStringList words;
  static TStringList& list = SetUpWordList(words, false);
  return list;
}

TStringList& UserWords() {
  static TStringList words;
  static TStringList& list = SetUpWordList(words, true);
  return list;
}

const std::string& UserDictionaryFile() { return State().userDictionaryFile; }

SpellerHandle SectionSpeller(const TOptionsList& section) {
  const auto& spellers = State().spellers;
  const auto it = spellers.find(section.SectionName);
  return it == spellers.end() ? nullptr : it->second;
}

const std::vector<TDictionaryFailure>& DictionaryOpenFailures() { return State().failures; }

std::string DescribeDictionaryFailure(const TDictionaryFailure& failure) {
  return "dictionary \"" + failure.Name + "\" (" + failure.AffixFile + ", " + failure.WordFile +
         ") cannot be opened: " + failure.Reason;
}

void LoadDictionaries(const std::string& registryFile, const std::string& folder) {
  TRegistryState& state = State();
  if (!state.registry) CreateRegistry(registryFile);
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  TMultiOptions& registry = *state.registry;
  state.failures.clear();
  MarkAvailable(registry, dir);
  DropUnavailable(registry);
  BringSpellersInLine(registry);
  DropStaleSpellerLines(registry);
  if (!state.readOnly) {
    try {
      registry.SaveToFile(registryFile);
    } catch (...) {
      // A registry file that cannot be written is not reported.
    }
  }
  ++state.generation;
}

void ReleaseDictionaries() {
  TRegistryState& state = State();
  if (!state.registry) return;
  TMultiOptions& registry = *state.registry;
  for (int i = 0; i < registry.Count(); ++i) {
    TOptionsList& section = *registry.SectionAt(i);
    if (section.SectionName == kUserDictionary && HasSpeller(section)) WriteUserWords();
    CloseSpeller(section);
  }
  for (const auto& [name, handle] : state.spellers) SpellerDestroy(handle);  // sections renamed meanwhile
  state.spellers.clear();
  state.registry.reset();
  state.failures.clear();
  ++state.generation;
}

const std::vector<std::string>& SystemDictionaryFolders() { return State().systemFolders; }

void SetSystemDictionaryFolders(const std::vector<std::string>& folders) {
  std::vector<std::string>& kept = State().systemFolders;
  kept.clear();
  for (const std::string& folder : folders)
    if (!folder.empty()) kept.push_back(folder.back() == '/' ? folder : folder + "/");
}

void SetRegistryReadOnly(bool readOnly) { State().readOnly = readOnly; }
bool RegistryReadOnly() { return State().readOnly; }

void AddUserWord(const std::string& word) {
  if (word.empty() || word.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return;
  TMultiOptions* registry = DictionaryRegistry();
  TOptionsList* user = registry ? registry->FindSection(kUserDictionary) : nullptr;
  SpellerHandle handle = user ? SectionSpeller(*user) : nullptr;
  if (!handle) return;
  SpellerAddWord(handle, word);
  UserWords().Add(word);
  ++State().generation;
  // At once, so that a crash later in the run loses no word.
  SaveUserWords();
}

void AddIgnoredWord(const std::string& word) {
  IgnoredWords().Add(word);
  ++State().generation;
}

void GetSuggestions(const std::u16string& word, std::vector<TSuggestion>* list) {
  if (!list) return;
  for (TSuggestionGroup& group : SuggestionsByDictionary(word))
    for (std::u16string& text : group.Suggestions) list->push_back({std::move(text), group.Position});
}

std::vector<TSuggestionGroup> SuggestionsByDictionary(const std::u16string& word) {
  return RegistrySpellers().Suggestions(word);
}

const TSpellerSet& RegistrySpellers() {
  TRegistryState& state = State();
  if (state.viewGeneration == state.generation) return state.view;
  std::vector<TOpenSpeller> spellers;
  ForEachOpenDictionary([&](const TOpenDictionary& dictionary) {
    TOpenSpeller speller{dictionary.name, dictionary.position, dictionary.handle, dictionary.encoding, {}, {}, {}};
    if (const auto it = state.files.find(dictionary.name); it != state.files.end())
      std::tie(speller.AffixFile, speller.WordFile) = it->second;
    if (dictionary.name == kUserDictionary) speller.AddedWords = UserWords().Lines();
    spellers.push_back(std::move(speller));
    return false;
  });
  state.view = TSpellerSet(std::move(spellers), IgnoredWords());
  state.viewGeneration = state.generation;
  return state.view;
}

bool AnyDictionaryAccepts(const std::u16string& word) { return RegistrySpellers().Accepts(word); }

std::runtime_error UnknownDictionary(const std::string& name) {
  return std::runtime_error("no dictionary \"" + name + "\" in the data folder or the system's");
}

std::vector<TOpenSpeller> NamedDictionaries(const std::vector<std::string>& names) {
  std::vector<TOpenSpeller> entries;
  TMultiOptions* registry = DictionaryRegistry();
  for (const std::string& asked : names) {
    const std::string name = AsciiLowerCase(asked);
    const int at = registry ? SectionIndex(*registry, name) : -1;
    if (at < 0) throw UnknownDictionary(asked);
    const TOptionsList& section = *registry->SectionAt(at);
    const TDictionaryFiles files = FilesOf(ReadOptionString(section, dictkeys::Path), name);
    if (const std::string fault = DictionaryFileFault(files.affix, files.words, name == kUserDictionary);
        !fault.empty())
      throw std::runtime_error("dictionary \"" + asked + "\" (" + files.affix + ", " + files.words +
                               ") cannot be opened: " + fault);
    TOpenSpeller entry{
        name, at, SectionSpeller(section), ReadOptionString(section, dictkeys::Encoding), files.affix, files.words, {}};
    if (name == kUserDictionary) entry.AddedWords = UserWords().Lines();
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool AnyDictionaryOpen() {
  return ForEachOpenDictionary([](const TOpenDictionary&) { return true; });
}

bool UserDictionaryOpen() {
  return ForEachOpenDictionary([](const TOpenDictionary& dictionary) { return dictionary.name == kUserDictionary; });
}

std::vector<TDictionaryRow> DictionaryRows() {
  std::vector<TDictionaryRow> rows;
  TMultiOptions* registry = DictionaryRegistry();
  for (int i = 0; registry && i < registry->Count(); ++i) {
    const TOptionsList& section = *registry->SectionAt(i);
    rows.push_back({section.SectionName, DictionaryDescriptions().Value(section.SectionName),
                    ReadOptionBool(section, dictkeys::Enabled)});
  }
  return rows;
}

void SetDictionaryRows(const std::vector<TDictionaryRow>& rows) {
  TMultiOptions* registry = DictionaryRegistry();
  if (!registry) return;
  int position = 0;
  for (const TDictionaryRow& row : rows) {
    const int at = SectionIndex(*registry, row.Name);
    if (at < 0) continue;
    registry->Move(at, position);
    WriteOptionBool(*registry->SectionAt(position), dictkeys::Enabled, row.Enabled);
    ++position;
  }
}

uint64_t DictionaryGeneration() { return State().generation; }

void TouchDictionaryGeneration() { ++State().generation; }

}  // namespace qm

namespace qm {

std::mutex& DictionaryLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace qm
