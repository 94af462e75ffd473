/*
 * Tests that a folder opened by path lists its entries with each entry's kind, and that
 * sub-folders open by name from an already open parent. Each test first builds a small tree in a
 * temporary folder and only then constructs the folder objects, so the listing sees every entry.
 * Listed flattens the entries into name and kind pairs, so a whole listing, order included, is
 * checked in one expectation.
 */
#include "platform/OpenFolder.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using TKind = TOpenFolder::TKind;

// Copies name and kind in the order Entries yields them, so comparing with an expected vector also
// checks the sort order.
std::vector<std::pair<std::string, TKind>> Listed(const TOpenFolder& folder) {
  std::vector<std::pair<std::string, TKind>> listed;
  for (const auto& entry : folder.Entries()) listed.emplace_back(entry.name, entry.kind);
  return listed;
}

// Each kind of entry, links followed to what they name, sorted by name.
TEST(OpenFolder, ListsEntriesWithTheirKinds) {
  test::TempDir dir;
  fs::create_directory(dir.Path() / "sub");
  test::WriteFile(dir.File("b.txt"), "b");
  fs::create_symlink("b.txt", dir.Path() / "a-link");
  fs::create_directory_symlink("sub", dir.Path() / "c-folder-link");
  fs::create_symlink("missing", dir.Path() / "dangling");
  // The FIFO is the only entry expected as Special, and the dangling link, whose target never
  // exists, is the only one expected as Other.
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  test::WriteFile(dir.File(".hidden"), "h");
  const TOpenFolder folder(dir.Path().string());
  // ".hidden" comes first because '.' sorts before the letters. A file link reports the kind of
  // its target, while a link to a folder shows as LinkToFolder rather than Folder.
  EXPECT_EQ(Listed(folder), (std::vector<std::pair<std::string, TKind>>{{".hidden", TKind::Regular},
                                                                        {"a-link", TKind::Regular},
                                                                        {"b.txt", TKind::Regular},
                                                                        {"c-folder-link", TKind::LinkToFolder},
                                                                        {"dangling", TKind::Other},
                                                                        {"pipe", TKind::Special},
                                                                        {"sub", TKind::Folder}}));
}

// A sub-folder is opened through its parent, never through a link, and its
// access path names the same folder.
TEST(OpenFolder, SubFoldersOpenRelativeToTheirParent) {
  test::TempDir dir;
  fs::create_directories(dir.Path() / "a" / "b");
  test::WriteFile((dir.Path() / "a" / "b" / "f").string(), "f");
  fs::create_directory_symlink("a", dir.Path() / "link");
  const TOpenFolder top(dir.Path().string());
  // Each child is opened from its open parent by its bare name and is also given its full path,
  // nesting b two levels below the top.
  const TOpenFolder a(top, "a", dir.File("a"));
  const TOpenFolder b(a, "b", dir.File("a/b"));
  // equivalent compares the folders themselves, so AccessPath may be spelled differently from the
  // given path as long as it reaches the same folder.
  EXPECT_TRUE(fs::equivalent(b.AccessPath(), dir.Path() / "a" / "b"));
  EXPECT_EQ(Listed(b), (std::vector<std::pair<std::string, TKind>>{{"f", TKind::Regular}}));
  // Opening the link by name fails even though it points to a real folder, and a name that does
  // not exist fails with the same exception type.
  EXPECT_THROW(TOpenFolder(top, "link", dir.File("link")), std::system_error);
  EXPECT_THROW(TOpenFolder(top, "missing", dir.File("missing")), std::system_error);
  try {
    // The path constructor reports a missing folder through the system error code, which the
    // handler compares with no_such_file_or_directory.
    TOpenFolder missing(dir.File("missing"));
    FAIL() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
  }
}

}  // namespace
}  // namespace qm
