/*
 * Starts and stops the process-wide speller state. Both ends empty the ignored-word and user-word
 * lists and mark the dictionaries as changed.
 */
#include "engine/SpellerModule.h"

#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"

namespace qm {

namespace {

void EmptyWordLists() {
  IgnoredWords().Clear();
  UserWords().Clear();
  TouchDictionaryGeneration();
}

}  // namespace

bool StartSpellerModule() {
  // The lists are emptied whether or not the library loaded.
  const bool loaded = LoadSpellerLibrary();
  EmptyWordLists();
  return loaded;
}

void StopSpellerModule() {
  // Spellers are released before the library is unloaded, since unloading requires every speller
  // to be destroyed.
  ReleaseDictionaries();
  EmptyWordLists();
  UnloadSpellerLibrary();
}

}  // namespace qm
