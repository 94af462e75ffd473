/*
 * Loads the Hunspell shared library at run time into one process-wide binding and resolves its
 * seven entry points. Each wrapper checks the binding's available flag and a non-null handle
 * before calling through. Otherwise it does nothing and answers null, false or empty. Word calls
 * convert UTF-16 to the dictionary's code page and back. Suggestion lists are freed by a scope
 * guard, even when the per-entry callback raises. Loading resets the binding first, so a failed
 * load leaves everything unavailable.
 */
#include "engine/SpellerLibrary.h"

#include "diagnostics/Keypoints.h"
#include "engine/CodePages.h"
#include "persistence/DataLocations.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"

#include <memory>

namespace qm {

namespace {

// The entry points as this library exports them. Note the order of the
// suggest call: handle, the place for the list, then the word.
using CreateFn = void* (*)(const char* affixPath, const char* wordsPath);
using DestroyFn = void (*)(void* handle);
using GetEncodingFn = char* (*)(void* handle);
using SpellFn = int (*)(void* handle, const char* word);
using SuggestFn = int (*)(void* handle, char*** list, const char* word);
using FreeListFn = void (*)(void* handle, char*** list, int count);
using AddFn = int (*)(void* handle, const char* word);

struct TSpellerBinding {
  std::unique_ptr<TDynamicLibrary> library;
  CreateFn create = nullptr;
  DestroyFn destroy = nullptr;
  GetEncodingFn getEncoding = nullptr;
  SpellFn spell = nullptr;
  SuggestFn suggest = nullptr;
  FreeListFn freeList = nullptr;
  AddFn add = nullptr;
  bool available = false;
};

// A function-local static, built on first use and shared by every call in the process.
TSpellerBinding& Binding() {
  static TSpellerBinding binding;
  return binding;
}

std::string LibraryPath(const std::string& fileName) {
  // A name holding a slash is used as given. A bare name is tried in the program's folder first
  // and is otherwise left to the loader's own search.
  if (fileName.find('/') != std::string::npos) return fileName;
  const std::string beside = ProgramFolder() + fileName;
  return FileExists(beside) ? beside : fileName;
}

void ResolveEntryPoints(TSpellerBinding& b) {
  TDynamicLibrary& lib = *b.library;
  b.create = lib.Function<CreateFn>("Hunspell_create");
  b.destroy = lib.Function<DestroyFn>("Hunspell_destroy");
  b.getEncoding = lib.Function<GetEncodingFn>("Hunspell_get_dic_encoding");
  b.spell = lib.Function<SpellFn>("Hunspell_spell");
  b.suggest = lib.Function<SuggestFn>("Hunspell_suggest");
  b.freeList = lib.Function<FreeListFn>("Hunspell_free_list");
  b.add = lib.Function<AddFn>("Hunspell_add");
  // A library lacking any one of the seven functions counts as absent, so no wrapper ever calls
  // through a null pointer.
  b.available = b.create && b.destroy && b.getEncoding && b.spell && b.suggest && b.freeList && b.add;
}

// Releases a suggestion list exactly as the library handed it out.
void FreeSuggestionList(SpellerHandle handle, char** list, int count) {
  // This runs from the guard's destructor, so nothing may escape it; a failure only records a
  // keypoint.
  try {
    // The library's free call takes the list's address, so the address of this local copy is
    // passed.
    Binding().freeList(handle, &list, count);
  } catch (...) {
    Keypoint(10884682, -1);
  }
}

}  // namespace

bool LoadSpellerLibrary(const std::optional<std::string>& fileName) {
  // Resetting first means that if this load fails, available stays false and nothing of an earlier
  // library remains.
  UnloadSpellerLibrary();
  TSpellerBinding& b = Binding();
  b.library = std::make_unique<TDynamicLibrary>(LibraryPath(fileName.value_or(kDefaultSpellerLibrary)));
  if (b.library->Loaded()) ResolveEntryPoints(b);
  return b.available;
}

// Assigning a fresh binding drops the old library object and clears every entry point along with
// the available flag.
void UnloadSpellerLibrary() { Binding() = TSpellerBinding(); }

bool SpellerAvailable() { return Binding().available; }

SpellerHandle SpellerCreate(const std::string& affixPath, const std::string& wordsPath) {
  const TSpellerBinding& b = Binding();
  return b.available ? b.create(affixPath.c_str(), wordsPath.c_str()) : nullptr;
}

void SpellerDestroy(SpellerHandle handle) {
  if (Binding().available && handle) Binding().destroy(handle);
}

std::string SpellerEncoding(SpellerHandle handle) {
  if (!Binding().available || !handle) return {};
  const char* encoding = Binding().getEncoding(handle);
  // A null encoding from the library becomes an empty string.
  return encoding ? encoding : "";
}

bool SpellerSpell(SpellerHandle handle, const std::string& bytes) {
  // The library reports acceptance as any nonzero result.
  return Binding().available && handle && Binding().spell(handle, bytes.c_str()) != 0;
}

void SpellerAddWord(SpellerHandle handle, const std::string& bytes) {
  if (Binding().available && handle) Binding().add(handle, bytes.c_str());
}

namespace {

// Calls suggest and hands every entry to take; the list is released
// whatever take does.
template <class Take>
void WithSuggestions(SpellerHandle handle, const std::string& bytes, Take take) {
  if (!Binding().available || !handle) return;
  char** list = nullptr;
  // Count may be zero or less; the loop below then takes nothing, and the guard still frees a
  // non-null list.
  const int count = Binding().suggest(handle, &list, bytes.c_str());
  // The guard is built right after suggest returns, so the list is released even if take or a
  // conversion throws.
  struct TRelease {
    SpellerHandle handle;
    char** list;
    int count;
    ~TRelease() {
      if (list) FreeSuggestionList(handle, list, count);
    }
  } release{handle, list, count};
  // A null entry reaches take as an empty string.
  for (int i = 0; list && i < count; ++i) take(list[i] ? list[i] : "");
}

}  // namespace

std::vector<std::string> SpellerSuggestBytes(SpellerHandle handle, const std::string& bytes) {
  std::vector<std::string> suggestions;
  WithSuggestions(handle, bytes, [&](const char* entry) { suggestions.emplace_back(entry); });
  return suggestions;
}

bool SpellerCheckWord(SpellerHandle handle, const std::string& encodingName, const std::u16string& word) {
  const int codePage = CodePageOf(encodingName);
  return SpellerSpell(handle, WideToCodePage(word, codePage));
}

void SpellerSuggest(SpellerHandle handle, const std::string& encodingName, const std::u16string& word,
                    std::vector<std::u16string>& out) {
  const int codePage = CodePageOf(encodingName);
  // The word is converted before suggest is called, so a conversion failure raises before any list
  // exists.
  const std::string bytes = WideToCodePage(word, codePage);
  // Each entry goes back through the same code page. If a conversion throws, the entries already
  // converted stay in out.
  WithSuggestions(handle, bytes, [&](const char* entry) { out.push_back(CodePageToWide(entry, codePage)); });
}

}  // namespace qm
