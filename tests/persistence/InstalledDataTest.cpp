/*
 * Checks how an installed program chooses its data folder, compared with a build tree, and how the
 * user's folder is prepared from shipped data. Each test builds a fake prefix whose
 * share/quillon-mini/data/ holds the shipped files. It passes a TDataEnvironment (program folder,
 * XDG_DATA_HOME value, home) instead of the real environment. UseWritableDataFolder and
 * UseReadOnlyDataFolder set the shared DataFolder and ShippedDataFolder, which TearDown resets for
 * later tests.
 */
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
  // The prefix has bin/ but no data/ beside it, so prefix/bin/ counts as installed. user.dic is
  // the shipped file the user folder is meant to get; code.dic and sub/ stand for shipped data
  // that must not be copied.
  void SetUp() override {
    fs::create_directories(dir_.Path() / "prefix/bin");
    fs::create_directories(Shipped() + "sub");
    fs::create_directories(dir_.Path() / "home");
    test::WriteFile(Shipped() + "user.dic", "shipped words\n");
    test::WriteFile(Shipped() + "code.dic", "mutex\n");
    test::WriteFile(Shipped() + "sub/skin.ini", "shipped skin\n");
  }
  void TearDown() override {
    SetDataFolder("");
    SetShippedDataFolder("");
  }

  std::string Prefix() const { return dir_.File("prefix") + "/"; }
  std::string Shipped() const { return Prefix() + "share/quillon-mini/data/"; }
  std::string Home() const { return dir_.File("home") + "/"; }
  std::string UserFolder() const { return Home() + ".local/share/quillon-mini/"; }
  // The home is given here without a trailing slash, while the cases below pass Home() with one;
  // both lead to the same user folder.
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
  // A program in prefix/bin/ with share/quillon-mini/data/ under the prefix is installed. Its user
  // folder is $XDG_DATA_HOME/quillon-mini/ when that value is absolute, else
  // ~/.local/share/quillon-mini/. Otherwise the data/ folder beside the program is chosen, even
  // when it is missing as in the last case, and there is no shipped folder.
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
  // The same environment as the first case, now with bin/data present, so the folder beside the
  // program wins.
  const TDataFolderChoice beside = ChooseDataFolder(Installed());
  EXPECT_EQ(beside.folder, Prefix() + "bin/data/");
  EXPECT_FALSE(beside.Installed());
}

TEST_F(InstalledDataTest, AnInstalledProgramWithoutAHomeCannotChoose) {
  // Installed, with no home and no absolute XDG_DATA_HOME, there is no user folder to name, so the
  // choice throws.
  EXPECT_THROW(ChooseDataFolder({Prefix() + "bin/", "", ""}), std::runtime_error);
  EXPECT_THROW(ChooseDataFolder({Prefix() + "bin/", "relative", ""}), std::runtime_error);
  EXPECT_NO_THROW(ChooseDataFolder({Prefix(), "", ""}));  // not installed: no home needed
}

TEST_F(InstalledDataTest, TheUsersFolderStartsWithTheUserDictionaryOnly) {
  // user.aff is shipped too here, so it is copied along with user.dic, while the other shipped
  // files stay out.
  test::WriteFile(Shipped() + "user.aff", "SET UTF-8\n");
  const TDataFolderChoice choice = ChooseDataFolder(Installed());
  PrepareUserDataFolder(choice);
  EXPECT_EQ(test::ReadFile(UserFolder() + "user.dic"), "shipped words\n");
  EXPECT_EQ(test::ReadFile(UserFolder() + "user.aff"), "SET UTF-8\n");
  for (const char* shipped : {"code.dic", "sub"}) EXPECT_FALSE(fs::exists(UserFolder() + shipped)) << shipped;

  // The user's words stay the user's, also when they match the shipped file.
  test::WriteFile(UserFolder() + "user.dic", "my words\n");
  // Only files missing from the user folder are copied again: the deleted user.aff comes back, and
  // the changed user.dic is not overwritten.
  fs::remove(UserFolder() + "user.aff");
  PrepareUserDataFolder(choice);
  EXPECT_EQ(test::ReadFile(UserFolder() + "user.dic"), "my words\n");
  EXPECT_EQ(test::ReadFile(UserFolder() + "user.aff"), "SET UTF-8\n");
}

// A folder an earlier version filled with copies of every shipped file.
TEST_F(InstalledDataTest, UnchangedCopiesOfShippedFilesAreDroppedChangedOnesKept) {
  // Stands for a system dictionary folder that the shipped links point into. en_US.dic and both
  // en_GB files are never written there, so those links dangle.
  const std::string system = dir_.File("system") + "/";
  fs::create_directories(system);
  test::WriteFile(system + "en_US.aff", "SET UTF-8\n");
  test::WriteFile(system + "other.aff", "SET UTF-8\n");
  // Shipped as links relative to the shipped folder; the user's copies of
  // earlier versions are absolute.
  const std::string relativeSystem =
      fs::path(dir_.File("system")).lexically_relative(fs::path(Shipped()).parent_path()).string() + "/";
  // The user folder's links below are absolute, yet its en_US links reach the same targets as
  // these relative ones, and the test counts that as an unchanged copy.
  fs::create_symlink(relativeSystem + "en_US.aff", Shipped() + "en_US.aff");
  fs::create_symlink(relativeSystem + "en_US.dic", Shipped() + "en_US.dic");  // not installed
  fs::create_symlink(relativeSystem + "en_GB.aff", Shipped() + "en_GB.aff");
  fs::create_symlink(relativeSystem + "en_GB.dic", Shipped() + "en_GB.dic");
  test::WriteFile(Shipped() + "dictionaries.info", "code=Programming terms\n");
  test::WriteFile(Shipped() + "user.aff", "SET UTF-8\n");
  test::WriteFile(Shipped() + "big.dic", "shipped\n");

  // The user folder mixes byte-identical copies, links to the shipped targets, links to other or
  // missing targets, changed copies, the user's dictionary files and config.dat.
  fs::create_directories(UserFolder() + "sub");
  test::WriteFile(UserFolder() + "code.dic", "mutex\n");
  test::WriteFile(UserFolder() + "sub/skin.ini", "shipped skin\n");
  fs::create_symlink(system + "en_US.aff", UserFolder() + "en_US.aff");
  fs::create_symlink(system + "en_US.dic", UserFolder() + "en_US.dic");
  fs::create_symlink(system + "other.aff", UserFolder() + "en_GB.aff");
  fs::create_symlink(dir_.File("missing"), UserFolder() + "en_GB.dic");
  test::WriteFile(UserFolder() + "dictionaries.info", "code=Mes termes\n");
  test::WriteFile(UserFolder() + "big.dic", "shipped\nand more\n");
  test::WriteFile(UserFolder() + "user.dic", "shipped words\n");
  test::WriteFile(UserFolder() + "user.aff", "SET UTF-8\n");
  test::WriteFile(UserFolder() + "config.dat", "[Options]\n");

  // Only identical copies and same-target links are removed, and a folder they leave empty goes
  // too.
  PrepareUserDataFolder(ChooseDataFolder(Installed()));
  struct Case {
    const char* name;
    bool kept;
  };
  const Case cases[] = {
      {"code.dic", false},         {"sub", false},        // the same bytes; the folder emptied
      {"en_US.aff", false},        {"en_US.dic", false},  // the same file, installed or not
      {"en_GB.aff", true},         {"en_GB.dic", true},   // links of the user's
      {"dictionaries.info", true}, {"big.dic", true},     // changed
      {"user.dic", true},          {"user.aff", true},    // the user's own
      {"config.dat", true},
  };
  // symlink_status is used so that a link with a missing target, such as en_GB.dic, still counts
  // as kept.
  for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(UserFolder() + c.name)), c.kept) << c.name;
  // This dictionaries.info differs from the shipped one, so the user's text is left as it was.
  EXPECT_EQ(test::ReadFile(UserFolder() + "dictionaries.info"), "code=Mes termes\n");
}

TEST_F(InstalledDataTest, PreparingFailsNamingTheFolder) {
  fs::create_directories(Home() + ".local");
  // A plain file where .local/share should be a folder makes creating the user folder fail.
  test::WriteFile(Home() + ".local/share", "a file where the folder goes");
  try {
    PrepareUserDataFolder(ChooseDataFolder(Installed()));
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    // The message has to contain the blocking path itself.
    EXPECT_NE(std::string(error.what()).find(Home() + ".local/share"), std::string::npos) << error.what();
  }
}

TEST_F(InstalledDataTest, TheWindowUsesTheUserFolderAndTheShippedDataElseTheShippedDataAlone) {
  // An empty answer means success: DataFolder becomes the user folder, ShippedDataFolder the
  // shipped one, and the folder is prepared with user.dic copied but not code.dic.
  EXPECT_EQ(UseWritableDataFolder(Installed()), "");
  EXPECT_EQ(DataFolder(), UserFolder());
  EXPECT_EQ(ShippedDataFolder(), Shipped());
  EXPECT_TRUE(fs::exists(UserFolder() + "user.dic"));
  EXPECT_FALSE(fs::exists(UserFolder() + "code.dic"));

  test::WriteFile(dir_.File("blocker"), "");
  // An XDG_DATA_HOME that is a file makes preparing fail. The reason names that file, and the
  // window falls back to the shipped folder alone, with no second folder behind it.
  const std::string reason = UseWritableDataFolder({Prefix() + "bin/", dir_.File("blocker"), ""});
  EXPECT_NE(reason.find("blocker"), std::string::npos) << reason;
  EXPECT_EQ(DataFolder(), Shipped());
  EXPECT_EQ(ShippedDataFolder(), "");

  // With no home the choice would throw; here that shows up as a non-empty reason instead of an
  // exception, with the same fallback.
  EXPECT_NE(UseWritableDataFolder({Prefix() + "bin/", "", ""}), "");  // no home at all
  EXPECT_EQ(DataFolder(), Shipped());

  // Not installed: whatever was chosen before (--data) stays.
  SetDataFolder(dir_.File("chosen"));
  // When not installed, the call leaves the folder set before it in place and still answers
  // success.
  EXPECT_EQ(UseWritableDataFolder({Prefix(), "", Home()}), "");
  EXPECT_EQ(DataFolder(), dir_.File("chosen") + "/");
  EXPECT_EQ(ShippedDataFolder(), "");
}

TEST_F(InstalledDataTest, TheCheckerReadsTheShippedDataUntilTheUserFolderExists) {
  // The read-only path never creates the user folder; while it is missing, the shipped folder is
  // read alone.
  UseReadOnlyDataFolder(Installed());
  EXPECT_EQ(DataFolder(), Shipped());
  EXPECT_EQ(ShippedDataFolder(), "");
  EXPECT_FALSE(fs::exists(Home() + ".local"));  // never created by the checker

  fs::create_directories(UserFolder());
  test::WriteFile(UserFolder() + "code.dic", "mutex\n");  // an earlier version's copy
  // Once the folder exists, it is used with the shipped folder behind it, even while it holds
  // stale copies that the writable path would drop.
  UseReadOnlyDataFolder(Installed());
  EXPECT_EQ(DataFolder(), UserFolder());
  EXPECT_EQ(ShippedDataFolder(), Shipped());
  EXPECT_TRUE(fs::exists(UserFolder() + "code.dic"));  // nor changed

  // Without a home, the read-only path falls back to the shipped folder instead of throwing.
  UseReadOnlyDataFolder({Prefix() + "bin/", "", ""});
  EXPECT_EQ(DataFolder(), Shipped());
  EXPECT_EQ(ShippedDataFolder(), "");
}

}  // namespace
}  // namespace qm
