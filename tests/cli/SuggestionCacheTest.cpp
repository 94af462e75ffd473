/*
 * Checks TSuggestionCache. Get(word, compute) answers from memory for a word already seen;
 * otherwise it calls compute and may keep the answer. Its bounds are a capacity given to the
 * constructor and a longest cacheable word, kMaxWordLength, and Size reports how many words are
 * stored. One cache is also used by several threads at once.
 */
#include "cli/SuggestionCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace qm::cli {
namespace {

using TSuggestions = TSuggestionCache::TSuggestions;

TEST(SuggestionCache, WorksOutEachWordOnce) {
  TSuggestionCache cache;
  std::vector<std::u16string> asked;
  const auto compute = [&](const std::u16string& word) {
    asked.push_back(word);
    return TSuggestions{word + u"1", word + u"2"};
  };
  for (const char16_t* word : {u"tset", u"wrold", u"tset", u"tset", u"wrold"})
    EXPECT_EQ(cache.Get(word, compute), (TSuggestions{std::u16string(word) + u"1", std::u16string(word) + u"2"}));
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"tset", u"wrold"}));
}

// Once full, or for a very long word, suggestions are still right but are
// worked out each time.
TEST(SuggestionCache, StaysWithinItsBounds) {
  TSuggestionCache cache(2);
  int asked = 0;
  const auto compute = [&](const std::u16string& word) {
    ++asked;
    return TSuggestions{word};
  };
  // With capacity 2, a and b are stored. c finds the cache full and is worked out both times, and
  // a comes from the cache, so compute runs 4 times.
  for (const char16_t* word : {u"a", u"b", u"c", u"c", u"a"}) EXPECT_EQ(cache.Get(word, compute), TSuggestions{word});
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(cache.Size(), 2u);

  TSuggestionCache roomy;
  const std::u16string longWord(TSuggestionCache::kMaxWordLength + 1, u'x');
  // A word one unit over the limit is never stored, so both calls compute and the count rises from
  // 4 to 6.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(roomy.Get(longWord, compute), TSuggestions{longWord});
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(roomy.Size(), 0u);
}

TEST(SuggestionCache, SharedByThreads) {
  TSuggestionCache cache(50);
  const auto compute = [](const std::u16string& word) { return TSuggestions{word + u"!"}; };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        const std::u16string word(1 + i % 100, u'w');
        if (cache.Get(word, compute) != TSuggestions{word + u"!"}) ADD_FAILURE() << i;
      }
    });
  for (auto& thread : threads) thread.join();
  // All threads ask for the same 100 words, so the 50 places fill up and stay full.
  EXPECT_EQ(cache.Size(), 50u);
}

}  // namespace
}  // namespace qm::cli
