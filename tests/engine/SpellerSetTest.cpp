#include "engine/SpellerSet.h"

#include "engine/DictionaryRegistry.h"
#include "engine/DictionarySnapshot.h"

#include "TempDir.h"
#include "TinyDictionaries.h"

#include <gtest/gtest.h>

#include <thread>

namespace qm {
namespace {

class SpellerSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSpellerLibrary());
    test::WriteDictionary(dir_.Path(), "user", test::kUtf8Affix, {"wibble"});
    test::WriteDictionary(dir_.Path(), "en_US", test::kUtf8Affix, {"hello", "world"});
    SetRegistryReadOnly(true);
    LoadDictionaries(dir_.File("dictionaries.dat"), dir_.Path().string() + "/");
  }

  void TearDown() override {
    ReleaseDictionaries();
    IgnoredWords().Clear();
    UserWords().Clear();
    SetRegistryReadOnly(false);
  }

  test::TempDir dir_;
};

// A copy answers as the registry does: the dictionaries' words, the words the
// user added after opening, the ignored words; and it keeps its own spellers
// when the registry closes its.
TEST_F(SpellerSetTest, AnOwnCopyAnswersAsTheRegistryAndOutlivesIt) {
  AddUserWord("frobnicate");
  AddIgnoredWord("TEH");
  const TSpellerSet copy = RegistrySpellers().OwnCopy();
  ASSERT_TRUE(copy.Owned());
  ASSERT_EQ(copy.Spellers().size(), 2u);
  for (const char16_t* word : {u"hello", u"wibble", u"frobnicate", u"teh", u"wrold"}) {
    SCOPED_TRACE(std::string(word, word + std::char_traits<char16_t>::length(word)));
    EXPECT_EQ(copy.Accepts(word), AnyDictionaryAccepts(word));
  }
  EXPECT_TRUE(copy.Accepts(u"frobnicate"));
  EXPECT_FALSE(copy.Accepts(u"wrold"));
  EXPECT_EQ(copy.Suggestions(u"wrold").size(), SuggestionsByDictionary(u"wrold").size());
  EXPECT_EQ(copy.Languages(), std::vector<std::string>{"en"});

  ReleaseDictionaries();
  EXPECT_FALSE(AnyDictionaryAccepts(u"hello"));
  EXPECT_TRUE(copy.Accepts(u"hello"));
}

// The registry's view follows what changes after it was first asked for.
TEST_F(SpellerSetTest, TheRegistryViewFollowsAddedWords) {
  EXPECT_FALSE(RegistrySpellers().Accepts(u"frobnicate"));
  AddUserWord("frobnicate");
  EXPECT_TRUE(RegistrySpellers().Accepts(u"frobnicate"));
  AddIgnoredWord("zork");
  EXPECT_TRUE(RegistrySpellers().Accepts(u"ZORK"));
}

// Copies are used side by side from several threads (the sanitizer builds
// watch for shared state).
TEST_F(SpellerSetTest, CopiesCheckSideBySide) {
  std::vector<TSpellerSet> copies;
  for (int i = 0; i < 3; ++i) copies.push_back(RegistrySpellers().OwnCopy());
  std::vector<int> accepted(copies.size(), 0);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < copies.size(); ++i)
    threads.emplace_back([&, i] {
      for (int round = 0; round < 200; ++round)
        for (const char16_t* word : {u"hello", u"world", u"wrold", u"wibble"}) accepted[i] += copies[i].Accepts(word);
    });
  for (std::thread& thread : threads) thread.join();
  for (int count : accepted) EXPECT_EQ(count, 600);
}

// A snapshot opens the dictionaries as they stood when it was taken, whatever
// the registry did since; named dictionaries resolve as NamedDictionaries.
TEST_F(SpellerSetTest, ASnapshotOpensTheDictionariesAsTheyStoodWhenTaken) {
  AddUserWord("frobnicate");
  AddIgnoredWord("zork");
  const TDictionarySnapshot snapshot = TDictionarySnapshot::OfRegistry();
  AddUserWord("later");
  ReleaseDictionaries();
  IgnoredWords().Clear();

  const TSpellerSet enabled = snapshot.OpenEnabled();
  ASSERT_TRUE(enabled.Owned());
  for (const char16_t* word : {u"hello", u"wibble", u"frobnicate", u"ZORK"}) EXPECT_TRUE(enabled.Accepts(word));
  for (const char16_t* word : {u"later", u"wrold"}) EXPECT_FALSE(enabled.Accepts(word));

  const TSpellerSet named = snapshot.OpenNamed({"EN_us"});
  ASSERT_EQ(named.Spellers().size(), 1u);
  EXPECT_TRUE(named.Accepts(u"hello"));
  EXPECT_FALSE(named.Accepts(u"wibble"));
  EXPECT_TRUE(named.Accepts(u"zork"));
  try {
    snapshot.OpenNamed({"en_us", "de_DE"});
    FAIL() << "an unknown name was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), UnknownDictionary("de_DE").what());
  }
}

}  // namespace
}  // namespace qm
