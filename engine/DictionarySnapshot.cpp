/*
 * Copies the registry's enabled dictionaries, every dictionary the registry lists and the ignored
 * words into plain values with their speller handles cleared, so a snapshot shares no speller that
 * the registry may close. OpenEnabled and OpenNamed later build a TSpellerSet from these entries
 * and call OwnCopy to give it spellers of its own.
 */
#include "engine/DictionarySnapshot.h"

#include "engine/DictionaryRegistry.h"
#include "platform/CaseMap.h"

#include <stdexcept>

namespace qm {

namespace {

// Clears the handle so that the copy cannot point at a speller the registry opened.
TOpenSpeller WithoutHandle(TOpenSpeller speller) {
  speller.Handle = nullptr;
  return speller;
}

}  // namespace

TDictionarySnapshot TDictionarySnapshot::OfRegistry() {
  TDictionarySnapshot snapshot;
  for (const TOpenSpeller& speller : RegistrySpellers().Spellers()) snapshot.enabled_.push_back(WithoutHandle(speller));
  for (const TDictionaryRow& row : DictionaryRows()) {
    try {
      // Each name is asked for on its own, so an unusable dictionary stores its error text in
      // unusable_ instead of failing the whole snapshot.
      snapshot.byName_.emplace(row.Name, WithoutHandle(NamedDictionaries({row.Name}).front()));
    } catch (const std::exception& error) {
      snapshot.unusable_.emplace(row.Name, error.what());
    }
  }
  // The words only: an opened set copies them into a look-up list of its own.
  snapshot.ignored_ = IgnoredWords();
  return snapshot;
}

TSpellerSet TDictionarySnapshot::OpenEnabled() const { return TSpellerSet(enabled_, ignored_).OwnCopy(); }

TSpellerSet TDictionarySnapshot::OpenNamed(const std::vector<std::string>& names) const {
  std::vector<TOpenSpeller> entries;
  for (const std::string& asked : names) {
    const std::string name = AsciiLowerCase(asked);
    if (const auto it = unusable_.find(name); it != unusable_.end()) throw std::runtime_error(it->second);
    const auto it = byName_.find(name);
    if (it == byName_.end()) throw UnknownDictionary(asked);
    entries.push_back(it->second);
  }
  return TSpellerSet(std::move(entries), ignored_).OwnCopy();
}

}  // namespace qm
