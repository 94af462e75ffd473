// The registry's dictionaries as they stand at one moment, without spellers:
// taken on the thread that owns the registry, so that checks on other
// threads can open speller sets of their own from it while the registry goes
// on changing (preferences applied, words added).
#pragma once

#include "engine/SpellerSet.h"
#include "platform/StringList.h"

#include <map>
#include <string>
#include <vector>

namespace qm {

class TDictionarySnapshot {
public:
  // Of the registry as it is now; run on the thread that owns the registry.
  static TDictionarySnapshot OfRegistry();

  // The open dictionaries of the moment with spellers of their own. Opening
  // is serialised by the caller (DictionaryLock), as for TSpellerSet::OwnCopy.
  TSpellerSet OpenEnabled() const;
  // The dictionaries with these names (any case), in the names' order, with
  // spellers of their own, as NamedDictionaries names them; raises
  // std::runtime_error for a name the registry did not hold or a dictionary
  // whose files were unusable.
  TSpellerSet OpenNamed(const std::vector<std::string>& names) const;

private:
  std::vector<TOpenSpeller> enabled_;            // handles left out
  std::map<std::string, TOpenSpeller> byName_;   // every usable dictionary, by section name
  std::map<std::string, std::string> unusable_;  // why a dictionary cannot be opened, by section name
  TStringList ignored_;
};

}  // namespace qm
