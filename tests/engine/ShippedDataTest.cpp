// The data folder shipped with the program is already in the form the
// program writes, so the first run leaves it byte for byte as installed.
#include "engine/DictionaryRegistry.h"

#include "platform/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm {
namespace {

namespace fs = std::filesystem;

TEST(ShippedData, UserDictionaryIsWrittenBackUnchanged) {
  ASSERT_TRUE(LoadSpellerLibrary());
  test::TempDir dir;
  const fs::path shipped = fs::path(QM_TESTS_DIR) / ".." / "data";
  for (const char* name : {"user.aff", "user.dic"}) fs::copy_file(shipped / name, dir.Path() / name);
  const std::string before = ReadFileBytes((shipped / "user.dic").string());

  LoadDictionaries(dir.File("dictionaries.dat"), dir.Path().string() + "/");
  ASSERT_EQ(UserDictionaryFile(), dir.File("user.dic"));
  ReleaseDictionaries();  // rewrites the user word file

  EXPECT_EQ(ReadFileBytes(dir.File("user.dic")), before);
  UserWords().Clear();
}

}  // namespace
}  // namespace qm
