#include "engine/DictionarySnapshot.h"

#include "engine/DictionaryRegistry.h"
#include "platform/CaseMap.h"

#include <stdexcept>

namespace qm {

namespace {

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
      snapshot.byName_.emplace(row.Name, WithoutHandle(NamedDictionaries({row.Name}).front()));
    } catch (const std::exception& error) {
      snapshot.unusable_.emplace(row.Name, error.what());
    }
  }
  // Sorted and without case, as the registry keeps it: a copy is looked up
  // the same way.
  snapshot.ignored_.SetCaseSensitive(false);
  snapshot.ignored_.SetDuplicates(TDuplicates::dupIgnore);
  snapshot.ignored_.SetSorted(true);
  snapshot.ignored_.AddStrings(IgnoredWords().Lines());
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
