#include "persistence/InstalledData.h"

#include "persistence/DataLocations.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace qm {
namespace {

namespace fs = std::filesystem;

// A prefix laid out as the install lays it out (bin/ and share/quillon-mini/data/),
// or as a build tree (data/ beside the program), and a home folder.
class InstalledDataTest : public testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(dir_.Path() / "prefix/bin");
    fs::create_directories(Shipped() + "sub");
    fs::create_directories(dir_.Path() / "home");
    test::WriteFile(Shipped() + "user.dic", "shipped words\n");
    test::WriteFile(Shipped() + "code.dic", "mutex\n");
    test::WriteFile(Shipped() + "sub/skin.ini", "shipped skin\n");
  }
  void TearDown() override { SetDataFolder(""); }

  std::string Prefix() const { return dir_.File("prefix") + "/"; }
  std::string Shipped() const { return Prefix() + "share/quillon-mini/data/"; }
  std::string Home() const { return dir_.File("home") + "/"; }
  std::string UserFolder() const { return Home() + ".local/share/quillon-mini/"; }
  TDataEnvironment Installed() const { return {Prefix() + "bin/", "", dir_.File("home")}; }

  test::TempDir dir_;
};

TEST_F(InstalledDataTest, TheLayoutAndTheEnvironmentChooseTheFolder) {
  const std::string xdg = dir_.File("xdg");
  struct Case {
    const char* what;
    TDataEnvironment environment;
    std::string folder;
    std::string shipped;
  };
  const Case cases[] = {
      {"installed, HOME only", {Prefix() + "bin/", "", Home()}, UserFolder(), Shipped()},
      {"installed, XDG_DATA_HOME wins", {Prefix() + "bin/", xdg, Home()}, xdg + "/quillon-mini/", Shipped()},
      {"installed, relative XDG_DATA_HOME ignored", {Prefix() + "bin/", "rel/data", Home()}, UserFolder(), Shipped()},
      {"not installed: the folder beside the program", {Prefix(), "", Home()}, Prefix() + "data/", ""},
      {"nothing beside or below", {Home(), xdg, Home()}, Home() + "data/", ""},
  };
  for (const Case& c : cases) {
    const TDataFolderChoice choice = ChooseDataFolder(c.environment);
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.shippedFolder, c.shipped) << c.what;
  }

  // A data/ folder beside the program wins over an install prefix (a build
  // tree inside a prefix, a copy of the package's files run in place).
  fs::create_directories(Prefix() + "bin/data");
  const TDataFolderChoice beside = ChooseDataFolder(Installed());
  EXPECT_EQ(beside.folder, Prefix() + "bin/data/");
  EXPECT_FALSE(beside.Installed());
}

TEST_F(InstalledDataTest, AnInstalledProgramWithoutAHomeCannotChoose) {
  EXPECT_THROW(ChooseDataFolder({Prefix() + "bin/", "", ""}), std::runtime_error);
  EXPECT_THROW(ChooseDataFolder({Prefix() + "bin/", "relative", ""}), std::runtime_error);
  EXPECT_NO_THROW(ChooseDataFolder({Prefix(), "", ""}));  // not installed: no home needed
}

TEST_F(InstalledDataTest, SeedingCopiesWhatIsMissingAndKeepsTheUsersFiles) {
  const std::string system = dir_.File("system.aff");
  test::WriteFile(system, "SET UTF-8\n");
  fs::create_symlink(system, Shipped() + "en_US.aff");
  fs::create_symlink("code.dic", Shipped() + "relative.dic");
  const TDataFolderChoice choice = ChooseDataFolder(Installed());

  SeedDataFolder(choice);
  EXPECT_EQ(test::ReadFile(UserFolder() + "user.dic"), "shipped words\n");
  EXPECT_EQ(test::ReadFile(UserFolder() + "sub/skin.ini"), "shipped skin\n");
  ASSERT_TRUE(fs::is_symlink(UserFolder() + "en_US.aff"));  // follows the system's dictionary
  EXPECT_EQ(fs::read_symlink(UserFolder() + "en_US.aff"), system);
  EXPECT_FALSE(fs::is_symlink(UserFolder() + "relative.dic"));  // its target would not be there
  EXPECT_EQ(test::ReadFile(UserFolder() + "relative.dic"), "mutex\n");

  // The user's changes stay; a file shipped later (an upgrade) is added.
  test::WriteFile(UserFolder() + "user.dic", "my words\n");
  fs::remove(UserFolder() + "code.dic");
  fs::remove(UserFolder() + "en_US.aff");
  fs::create_symlink(dir_.File("missing"), UserFolder() + "en_US.aff");  // dangling, yet the user's
  test::WriteFile(Shipped() + "new.info", "new\n");
  SeedDataFolder(choice);
  EXPECT_EQ(test::ReadFile(UserFolder() + "user.dic"), "my words\n");
  EXPECT_EQ(test::ReadFile(UserFolder() + "code.dic"), "mutex\n");
  EXPECT_EQ(fs::read_symlink(UserFolder() + "en_US.aff"), dir_.File("missing"));
  EXPECT_EQ(test::ReadFile(UserFolder() + "new.info"), "new\n");
}

TEST_F(InstalledDataTest, SeedingFailsNamingTheFolder) {
  fs::create_directories(Home() + ".local");
  test::WriteFile(Home() + ".local/share", "a file where the folder goes");
  try {
    SeedDataFolder(ChooseDataFolder(Installed()));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(Home() + ".local/share"), std::string::npos) << error.what();
  }
}

TEST_F(InstalledDataTest, TheWindowUsesTheSeededUserFolderElseTheShippedData) {
  EXPECT_EQ(UseWritableDataFolder(Installed()), "");
  EXPECT_EQ(DataFolder(), UserFolder());
  EXPECT_TRUE(fs::exists(UserFolder() + "code.dic"));

  test::WriteFile(dir_.File("blocker"), "");
  const std::string reason = UseWritableDataFolder({Prefix() + "bin/", dir_.File("blocker"), ""});
  EXPECT_NE(reason.find("blocker"), std::string::npos) << reason;
  EXPECT_EQ(DataFolder(), Shipped());

  EXPECT_NE(UseWritableDataFolder({Prefix() + "bin/", "", ""}), "");  // no home at all
  EXPECT_EQ(DataFolder(), Shipped());

  // Not installed: whatever was chosen before (--data) stays.
  SetDataFolder(dir_.File("chosen"));
  EXPECT_EQ(UseWritableDataFolder({Prefix(), "", Home()}), "");
  EXPECT_EQ(DataFolder(), dir_.File("chosen") + "/");
}

TEST_F(InstalledDataTest, TheCheckerReadsTheShippedDataUntilTheUserFolderExists) {
  UseReadOnlyDataFolder(Installed());
  EXPECT_EQ(DataFolder(), Shipped());
  EXPECT_FALSE(fs::exists(Home() + ".local"));  // never created by the checker

  fs::create_directories(UserFolder());
  UseReadOnlyDataFolder(Installed());
  EXPECT_EQ(DataFolder(), UserFolder());

  UseReadOnlyDataFolder({Prefix() + "bin/", "", ""});
  EXPECT_EQ(DataFolder(), Shipped());
}

}  // namespace
}  // namespace qm
