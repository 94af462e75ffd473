/*
 * Checks how the data folder and its files are named. By default that is the data/ folder beside
 * the program; a folder set with SetDataFolder gains a trailing slash. It also checks how
 * dictionary titles are read from the info file in that folder and, when set, from a shipped
 * folder. The setting is shared, so each test sets it back with SetDataFolder("").
 */
#include "persistence/DataLocations.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace qm {
namespace {

namespace fs = std::filesystem;

TEST(DataLocations, FoldersComeFromTheProgramFileUnlessChosen) {
  const std::string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), '/');
  // The test binary sits in ProgramFolder, so the folder is the one the running program lives in.
  EXPECT_TRUE(fs::exists(program + "test_persistence"));
  EXPECT_EQ(DataFolder(), program + "data/");

  SetDataFolder("/srv/quillon");
  EXPECT_EQ(DataFolder(), "/srv/quillon/");
  EXPECT_EQ(ConfigFile(), "/srv/quillon/config.dat");
  EXPECT_EQ(DictionariesFile(), "/srv/quillon/dictionaries.dat");
  EXPECT_EQ(DictionaryInfoFile(), "/srv/quillon/dictionaries.info");
  EXPECT_EQ(TraceFile(), "/srv/quillon/assertions.dat");
  SetDataFolder("");
  EXPECT_EQ(DataFolder(), program + "data/");
}

TEST(DataLocations, DictionaryTitlesComeFromTheInfoFile) {
  test::TempDir dir;
  SetDataFolder(dir.Path().string());
  // Both CRLF and LF line ends load; an empty description falls back to the code itself, the same
  // as an unknown code.
  test::WriteFile(DictionaryInfoFile(),
                  "EN_US=English (United States)\r\nen_us=Second\nde_de=\nuser=User Dictionary\n");
  LoadDictionaryDescriptions();
  EXPECT_EQ(DictionaryTitle("en_us"), "English (United States)");  // case ignored, first line wins
  EXPECT_EQ(DictionaryTitle("user"), "User Dictionary");
  EXPECT_EQ(DictionaryTitle("de_de"), "de_de");  // empty description
  EXPECT_EQ(DictionaryTitle("fr"), "fr");

  // With the file gone, reloading clears the old titles instead of keeping them.
  fs::remove(DictionaryInfoFile());
  LoadDictionaryDescriptions();
  EXPECT_TRUE(DictionaryDescriptions().Empty());
  EXPECT_EQ(DictionaryTitle("en_us"), "en_us");
  SetDataFolder("");
}

// An installed program: the shipped descriptions, after those of a file the
// user keeps in the data folder.
TEST(DataLocations, TheUsersDictionaryTitlesComeBeforeTheShippedOnes) {
  test::TempDir user;
  test::TempDir shipped;
  SetDataFolder(user.Path().string());
  SetShippedDataFolder(shipped.Path().string());
  EXPECT_EQ(ShippedDataFolder(), shipped.Path().string() + "/");
  test::WriteFile(shipped.File("dictionaries.info"), "code=Programming terms\nen_us=English\n");
  LoadDictionaryDescriptions();
  EXPECT_EQ(DictionaryTitle("code"), "Programming terms");

  // The user's file is read first, so its code entry hides the shipped one, while en_us, found
  // only in the shipped file, still comes through.
  test::WriteFile(DictionaryInfoFile(), "code=My terms\n");
  LoadDictionaryDescriptions();
  EXPECT_EQ(DictionaryTitle("code"), "My terms");
  EXPECT_EQ(DictionaryTitle("en_us"), "English");
  SetShippedDataFolder("");
  SetDataFolder("");
}

}  // namespace
}  // namespace qm
