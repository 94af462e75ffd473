// The dictionary registry: which Hunspell dictionaries of the data folder
// and of the system are consulted and in which order, with their open
// spellers; the user dictionary's words; the words ignored for the rest of
// the run; and the suggestions of every dictionary that rejects a word.
#pragma once

#include "engine/SpellerLibrary.h"
#include "engine/SpellerSet.h"
#include "persistence/MultiOptions.h"
#include "platform/StringList.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

// Keys of a registry section (one section per dictionary, named by the
// dictionary's lower-cased base file name). The open spellers themselves are
// never part of a section: they live in memory only (SectionSpeller).
namespace dictkeys {
inline constexpr const char* Enabled = "Enabled";      // the user wants it consulted
inline constexpr const char* Available = "Available";  // both files found by the last scan
inline constexpr const char* Path = "Path";            // folder of the files, trailing "/"
inline constexpr const char* Encoding = "Encoding";    // encoding the speller declared
}  // namespace dictkeys

// The section of the user dictionary, whose word file the registry rewrites.
inline constexpr const char* kUserDictionary = "user";

// The sections in checking order; none before the first LoadDictionaries
// and after ReleaseDictionaries.
TMultiOptions* DictionaryRegistry();

// UTF-8 words accepted for the rest of the run: sorted, case-insensitive,
// duplicates ignored.
TStringList& IgnoredWords();
// The user dictionary's words: sorted, case-sensitive, duplicates ignored.
TStringList& UserWords();
// The user dictionary's word file, known once the user dictionary was opened.
const std::string& UserDictionaryFile();

// The open speller of the dictionary the section names (by its name); none
// while that dictionary is closed. Only LoadDictionaries opens spellers, and
// nothing read from a file ever becomes one.
SpellerHandle SectionSpeller(const TOptionsList& section);

// An enabled dictionary that the last LoadDictionaries could not open.
struct TDictionaryFailure {
  std::string Name;       // the section name
  std::string AffixFile;  // the two files that were tried
  std::string WordFile;
  std::string Reason;  // what is wrong with them, e.g. "the word file is empty"
};

// The enabled dictionaries the last LoadDictionaries left closed because
// their files are unusable, in registry order; empty after ReleaseDictionaries.
const std::vector<TDictionaryFailure>& DictionaryOpenFailures();
// One line for the user: the dictionary, its files and the reason.
std::string DescribeDictionaryFailure(const TDictionaryFailure& failure);

// Creates the registry on the first call (from registryFile, else with the
// sections "user", "en_us" and "code" enabled), scans folder, then the
// installed shipped data (ShippedDataFolder(), as part of the data folder:
// folder's pairs win, and the user dictionary is only folder's) and then the
// system's dictionary folders for .aff/.dic pairs, drops the sections whose
// files are gone, adds new pairs as disabled last sections, opens the enabled
// dictionaries and closes the disabled ones, and saves the registry to
// registryFile. A pair of folder wins over a system pair of the same name,
// and a system pair stays enabled only when the registry already had it
// from a system folder (the user enabled it): a dictionary of the data
// folder whose files went is not replaced by the system's without asking.
// An enabled dictionary whose files are unusable (see DictionaryFileFault)
// stays closed and is listed in DictionaryOpenFailures; other errors are not
// reported.
void LoadDictionaries(const std::string& registryFile, const std::string& folder);
// Writes the user words when they changed since they were last read or
// written (while the user dictionary is open), closes every speller and
// frees the registry, without writing the registry file.
void ReleaseDictionaries();

// The folders of the system's Hunspell dictionaries, each with a trailing
// "/"; at first /usr/share/hunspell/ and /usr/share/myspell/. Earlier
// folders win over later ones.
const std::vector<std::string>& SystemDictionaryFolders();
void SetSystemDictionaryFolders(const std::vector<std::string>& folders);

// While the switch is on, LoadDictionaries and ReleaseDictionaries write
// neither the registry file nor the user word file.
void SetRegistryReadOnly(bool readOnly);
bool RegistryReadOnly();

// Adds a UTF-8 word to the open user dictionary and rewrites its word file
// at once (unless the registry is read-only); nothing when it is closed, and
// nothing for an empty word or one holding a line break or NUL (it could not
// stand on one line of the word file). Raises EFileError naming the file when
// it cannot be written; the word is accepted for the rest of the run anyway.
void AddUserWord(const std::string& word);
void AddIgnoredWord(const std::string& word);

struct TSuggestion {
  std::u16string Text;
  int Position = 0;  // the suggesting dictionary's 0-based place in the registry
};

// Appends the suggestions of every open dictionary that rejects word, grouped
// by dictionary in registry order; nothing for an ignored word or no list.
// A dictionary whose encoding cannot be converted adds what it gave so far.
void GetSuggestions(const std::u16string& word, std::vector<TSuggestion>* list);

// The suggestions GetSuggestions gives, grouped by dictionary.
std::vector<TSuggestionGroup> SuggestionsByDictionary(const std::u16string& word);

// The open dictionaries and the ignored words as one word test: a view of
// the registry's own spellers, valid until the registry next changes.
const TSpellerSet& RegistrySpellers();

// The dictionaries of the registry with these names (in any case), in the
// names' order, as entries of a speller set to open (TSpellerSet::OwnCopy),
// whether they are enabled or not. Raises std::runtime_error naming a name
// the registry does not hold, or a dictionary whose files are unusable.
std::vector<TOpenSpeller> NamedDictionaries(const std::vector<std::string>& names);
// The error NamedDictionaries raises for a name the registry does not hold.
std::runtime_error UnknownDictionary(const std::string& name);

// True for an ignored word and for a word an open dictionary accepts, asking
// them in registry order; a dictionary whose encoding has no converter ends
// the test with false.
bool AnyDictionaryAccepts(const std::u16string& word);
bool AnyDictionaryOpen();
bool UserDictionaryOpen();

// One dictionary as the preferences list shows it.
struct TDictionaryRow {
  std::string Name;         // the section name
  std::string Description;  // from the dictionaries' info file; empty when none
  bool Enabled = false;
};
// Every dictionary of the registry, in checking order.
std::vector<TDictionaryRow> DictionaryRows();
// Puts the rows' dictionaries first, in the rows' order, and sets whether
// each is enabled; a row whose dictionary has gone from the registry is
// skipped, and dictionaries no row names keep their order after them. The
// spellers follow on the next LoadDictionaries.
void SetDictionaryRows(const std::vector<TDictionaryRow>& rows);

// Grows whenever the verdict of a word test may have changed: the registry
// loaded or released, a speller opened or closed, a user or ignored word
// added. Callers that cache verdicts compare it with the value they saw.
uint64_t DictionaryGeneration();
// For code that changes the registry or the word lists directly.
void TouchDictionaryGeneration();

// The window uses the registry and the spellers from one thread. A caller
// that checks from several threads at once gives each thread a speller set
// of its own (TSpellerSet::OwnCopy), and holds this lock while it opens or
// closes one, as the library does not open or close spellers safely side by
// side.
std::mutex& DictionaryLock();

}  // namespace qm
