// The suggestions of each misprinted word, worked out once per run: asking
// the dictionaries costs far more than a look-up, and a misprint tends to
// come back. Shared by the worker threads; bounded, so that a tree full of
// distinct long words cannot make it grow without limit.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::cli {

class TSuggestionCache {
public:
  using TSuggestions = std::vector<std::u16string>;
  using TCompute = std::function<TSuggestions(const std::u16string& word)>;

  static constexpr size_t kDefaultMaxEntries = 20000;
  // Longer words are never kept: the bound on entries then bounds the bytes.
  static constexpr size_t kMaxWordLength = 100;

  explicit TSuggestionCache(size_t maxEntries = kDefaultMaxEntries) : maxEntries_(maxEntries) {}

  // The kept suggestions for word; on a miss compute's, kept while there is
  // room. compute runs without the cache's lock held.
  TSuggestions Get(const std::u16string& word, const TCompute& compute);
  size_t Size() const;

private:
  const size_t maxEntries_;
  mutable std::mutex mutex_;
  std::unordered_map<std::u16string, TSuggestions> entries_;
};

}  // namespace qm::cli
