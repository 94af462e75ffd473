/*
 * Checks that starting the speller module loads the library, empties the ignored and user word
 * lists and changes the dictionary generation, and that stopping it saves user words to user.dic,
 * releases the registry, clears both lists and unloads the library. Each test gets a temporary
 * folder holding a "user" and an "en_US" dictionary, with the library unloaded first.
 */
#include "engine/SpellerModule.h"

#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"

#include "TempDir.h"
#include "TinyDictionaries.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class SpellerModuleTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::WriteDictionary(dir_.Path(), "user", test::kUtf8Affix, {"wibble"});
    test::WriteDictionary(dir_.Path(), "en_US", test::kUtf8Affix, {"hello"});
    // Unloaded here so that only StartSpellerModule can make SpellerAvailable true.
    UnloadSpellerLibrary();
  }
  void TearDown() override {
    ReleaseDictionaries();
    IgnoredWords().Clear();
    UserWords().Clear();
    // Puts back the loaded library that SetUp unloaded.
    LoadSpellerLibrary();
  }

  test::TempDir dir_;
};

TEST_F(SpellerModuleTest, StartLoadsTheLibraryWithEmptyWordLists) {
  AddIgnoredWord("leftover");
  UserWords().Add("leftover");
  const uint64_t generation = DictionaryGeneration();

  EXPECT_TRUE(StartSpellerModule());
  EXPECT_TRUE(SpellerAvailable());
  EXPECT_EQ(IgnoredWords().Count(), 0);
  EXPECT_EQ(UserWords().Count(), 0);
  EXPECT_NE(DictionaryGeneration(), generation);  // checkers see the lists changed
}

TEST_F(SpellerModuleTest, StopSavesTheUserWordsThenUnloadsTheLibrary) {
  ASSERT_TRUE(StartSpellerModule());
  LoadDictionaries(dir_.File("dictionaries.dat"), dir_.Path().string() + "/");
  AddUserWord("quillonish");
  AddIgnoredWord("zork");

  StopSpellerModule();
  EXPECT_EQ(DictionaryRegistry(), nullptr);
  EXPECT_EQ(IgnoredWords().Count(), 0);
  EXPECT_EQ(UserWords().Count(), 0);
  EXPECT_FALSE(SpellerAvailable());
  // The word added after loading must reach the user dictionary file in the temporary folder.
  EXPECT_NE(test::ReadFile(dir_.File("user.dic")).find("quillonish"), std::string::npos);
}

}  // namespace
}  // namespace qm
