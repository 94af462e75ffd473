#include "cli/FileWalker.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace qm::cli {

void PrintTo(const TFileToCheck& file, std::ostream* out) { *out << file.path << (file.named ? " (named)" : ""); }

namespace {

namespace fs = std::filesystem;
using Files = std::vector<TFileToCheck>;

class FileWalkerTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = dir_.Path() / "root";
    for (const char* folder : {"root", "root/sub", "root/.git", "root/other", "root/B"})
      fs::create_directory(dir_.Path() / folder);
    for (const char* file : {"root/b.txt", "root/a.c", "root/.hidden.c", "root/.git/config.c", "root/sub/z.txt",
                             "root/sub/.z.txt", "root/other/o.txt", "root/B/upper.c", "root/a.c.d"})
      test::WriteFile((dir_.Path() / file).string(), "text\n");
    fs::create_directory_symlink(root_ / "other", root_ / "linked");  // a link to a folder
    fs::create_symlink(root_ / "a.c", root_ / "c.c");                 // a link to a file
    fs::create_symlink(root_ / "gone", root_ / "dangling");
  }

  std::string In(const std::string& relative) const { return (root_ / relative).string(); }
  TFileToCheck Found(const std::string& relative) const { return {In(relative), false}; }
  TFileToCheck Named(const std::string& relative) const { return {In(relative), true}; }

  test::TempDir dir_;
  fs::path root_;
};

TEST_F(FileWalkerTest, WalksFoldersInSortedOrderSkippingHiddenEntriesAndFolderLinks) {
  std::vector<TPathError> errors;
  const Files files = CollectFiles({root_.string()}, errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(files, (Files{Found("B/upper.c"), Found("a.c"), Found("a.c.d"), Found("b.txt"), Found("c.c"),
                          Found("other/o.txt"), Found("sub/z.txt")}));
}

TEST_F(FileWalkerTest, FilesAreTakenAsGivenAndMissingPathsReported) {
  std::vector<TPathError> errors;
  const Files files = CollectFiles({In("b.txt"), In("nope.c"), In(".hidden.c"), In("sub"), In("linked")}, errors);
  // A hidden file or a linked folder named on the command line is checked.
  EXPECT_EQ(files, (Files{Named("b.txt"), Named(".hidden.c"), Found("sub/z.txt"), Found("linked/o.txt")}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].path, In("nope.c"));
  EXPECT_FALSE(errors[0].reason.empty());
}

// The filter sees paths relative to the walked folder, and never a file
// named on the command line.
TEST_F(FileWalkerTest, IncludeAndExcludeGlobsChooseAmongWhatFoldersHold) {
  TPathFilter filter({"**/*.c", "**/*.txt"}, {"sub", "b.*"});
  std::vector<TPathError> errors;
  const Files files = CollectFiles({root_.string() + "/", In("a.c.d"), In("sub/z.txt")}, errors, &filter);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(files, (Files{{root_.string() + "/B/upper.c", false},
                          {root_.string() + "/a.c", false},
                          {root_.string() + "/c.c", false},
                          {root_.string() + "/other/o.txt", false},
                          Named("a.c.d"),
                          Named("sub/z.txt")}));
}

// Named pipes (and sockets and devices) are listed, never opened, so that the
// check can name them when it skips them; a link to one counts as one.
TEST_F(FileWalkerTest, SpecialFilesAreListedForTheCheckToSkip) {
  ASSERT_EQ(::mkfifo(In("sub/pipe").c_str(), 0600), 0);
  fs::create_symlink(root_ / "sub/pipe", root_ / "sub/pipe-link");
  std::vector<TPathError> errors;
  const Files files = CollectFiles({In("sub"), In("sub/pipe"), "/dev/null"}, errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(files, (Files{Found("sub/pipe"), Found("sub/pipe-link"), Found("sub/z.txt"), Named("sub/pipe"),
                          TFileToCheck{"/dev/null", true}}));
}

}  // namespace
}  // namespace qm::cli
