/*
 * A lock-guarded map from word to suggestions.
 */
#include "cli/SuggestionCache.h"

namespace qm::cli {

TSuggestionCache::TSuggestions TSuggestionCache::Get(const std::u16string& word, const TCompute& compute) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const auto found = entries_.find(word); found != entries_.end()) return found->second;
  }
  // Two threads missing on the same word may both compute it; emplace then keeps the first.
  TSuggestions suggestions = compute(word);
  if (word.size() <= kMaxWordLength) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A full cache evicts nothing: new words are simply not kept.
    if (entries_.size() < maxEntries_) entries_.emplace(word, suggestions);
  }
  return suggestions;
}

size_t TSuggestionCache::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

}  // namespace qm::cli
