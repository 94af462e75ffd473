// An installed program reads the shipped dictionaries where the package put
// them; the user's folder holds the user dictionary and whatever pair the
// user keeps there as their own.
#include "engine/DictionaryRegistry.h"

#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"

#include "TempDir.h"
#include "TinyDictionaries.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

namespace fs = std::filesystem;

class ShippedDictionariesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(LoadSpellerLibrary());
    systemFolders_ = SystemDictionaryFolders();
    fs::create_directory(system_.Path() / "hunspell");
    SetSystemDictionaryFolders({system_.File("hunspell")});
    test::WriteDictionary(system_.Path() / "hunspell", "en_US", test::kUtf8Affix, {"system"});
    test::WriteDictionary(shipped_.Path(), "user", test::kUtf8Affix, {"shipped"});
    test::WriteDictionary(shipped_.Path(), "code", test::kUtf8Affix, {"mutex"});
    test::WriteDictionary(shipped_.Path(), "en_US", test::kUtf8Affix, {"hello"});
    test::WriteDictionary(shipped_.Path(), "de_DE", test::kUtf8Affix, {"hallo"});
    test::WriteDictionary(user_.Path(), "user", test::kUtf8Affix, {"wibble"});
    SetShippedDataFolder(shipped_.Path().string());
  }

  void TearDown() override {
    SetShippedDataFolder("");
    SetSystemDictionaryFolders(systemFolders_);
    ReleaseDictionaries();
    UserWords().Clear();
  }

  void Load() { LoadDictionaries(user_.File("dictionaries.dat"), user_.Path().string() + "/"); }

  static std::string PathOf(const std::string& name) {
    return ReadOptionString(*DictionaryRegistry()->FindSection(name), dictkeys::Path);
  }
  static bool Enabled(const std::string& name) {
    return ReadOptionBool(*DictionaryRegistry()->FindSection(name), dictkeys::Enabled);
  }

  test::TempDir user_;
  test::TempDir shipped_;
  test::TempDir system_;
  std::vector<std::string> systemFolders_;
};

TEST_F(ShippedDictionariesTest, TheShippedPairsCountAsTheDataFolders) {
  Load();
  EXPECT_EQ(PathOf("user"), user_.Path().string() + "/");  // never the shipped word file
  EXPECT_EQ(UserDictionaryFile(), user_.File("user.dic"));
  for (const char* name : {"code", "en_us", "de_de"}) EXPECT_EQ(PathOf(name), shipped_.Path().string() + "/") << name;
  for (const char* name : {"user", "code", "en_us"}) EXPECT_TRUE(Enabled(name)) << name;  // a first run
  EXPECT_FALSE(Enabled("de_de"));
  for (const char16_t* word : {u"wibble", u"mutex", u"hello"}) EXPECT_TRUE(AnyDictionaryAccepts(word));
  for (const char16_t* word : {u"shipped", u"system", u"hallo"}) EXPECT_FALSE(AnyDictionaryAccepts(word));
}

// A pair an earlier version copied and the user changed stays theirs; once
// it goes, the shipped one takes over, still enabled.
TEST_F(ShippedDictionariesTest, AUsersPairWinsUntilItGoes) {
  test::WriteDictionary(user_.Path(), "code", test::kUtf8Affix, {"mutex", "quux"});
  Load();
  EXPECT_EQ(PathOf("code"), user_.Path().string() + "/");
  EXPECT_TRUE(AnyDictionaryAccepts(u"quux"));
  ReleaseDictionaries();

  fs::remove(user_.Path() / "code.aff");
  fs::remove(user_.Path() / "code.dic");
  Load();
  EXPECT_EQ(PathOf("code"), shipped_.Path().string() + "/");
  EXPECT_TRUE(Enabled("code"));
  EXPECT_TRUE(AnyDictionaryAccepts(u"mutex"));
  EXPECT_FALSE(AnyDictionaryAccepts(u"quux"));
}

}  // namespace
}  // namespace qm
