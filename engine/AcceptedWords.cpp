/*
 * Stores exact words as given and any-case words lower-cased, so Accepts tries the exact set first
 * and only then the lower-cased word.
 */
#include "engine/AcceptedWords.h"

#include "platform/CaseMap.h"

namespace qm {

void TAcceptedWords::AddExact(const std::u16string& word) { exact_.insert(word); }

void TAcceptedWords::AddAnyCase(const std::u16string& word) { anyCase_.insert(WideLowerCase(word)); }

bool TAcceptedWords::Accepts(const std::u16string& word) const {
  if (exact_.count(word) > 0) return true;
  return !anyCase_.empty() && anyCase_.count(WideLowerCase(word)) > 0;
}

}  // namespace qm
