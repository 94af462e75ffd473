#include "cli/FileWalker.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
  TWalkRules rules;
  rules.filter = &filter;
  std::vector<TPathError> errors;
  const Files files = CollectFiles({root_.string() + "/", In("a.c.d"), In("sub/z.txt")}, errors, rules);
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

// Links to folders are never followed, so a loop of links ends nothing.
TEST_F(FileWalkerTest, LinkLoopsAreNotFollowed) {
  fs::create_directory_symlink(root_, root_ / "sub/up");  // back to an ancestor
  fs::create_symlink(root_ / "sub/self", root_ / "sub/self");
  std::vector<TPathError> errors;
  const Files files = CollectFiles({In("sub")}, errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(files, (Files{Found("sub/z.txt")}));
}

TEST_F(FileWalkerTest, ExcludedEntriesAreLeftOutAndNamed) {
  TWalkRules rules;
  std::vector<std::string> asked;
  rules.exclude = [&](const std::string& path, bool folder) -> std::string {
    asked.push_back(path + (folder ? "/" : ""));
    return path == In("sub") || path == In("b.txt") ? "unwanted" : "";
  };
  std::vector<std::string> leftOut;
  rules.leftOut = [&](const std::string& path, const std::string& reason) { leftOut.push_back(path + " " + reason); };
  std::vector<TPathError> errors;
  const Files files = CollectFiles({root_.string(), In("sub/z.txt")}, errors, rules);
  // A folder left out is not entered; a file named on the command line is
  // never asked about.
  EXPECT_EQ(files, (Files{Found("B/upper.c"), Found("a.c"), Found("a.c.d"), Found("c.c"), Found("other/o.txt"),
                          Named("sub/z.txt")}));
  EXPECT_EQ(leftOut, (std::vector<std::string>{In("b.txt") + " unwanted", In("sub") + "/ unwanted"}));
  EXPECT_EQ(std::count(asked.begin(), asked.end(), In("sub") + "/"), 1);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), In("sub/z.txt")), 0);
}

// A work tree made with git: what its rules ignore is left out of walks.
class GitWalkTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The user's own excludes file comes from a home of the test's.
    if (const char* home = std::getenv("HOME")) home_ = home;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) xdg_ = xdg;
    ::setenv("HOME", dir_.File("home").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    Write("home/.gitconfig", "[core]\n\texcludesFile = " + dir_.File("home/global-ignore") + "\n");
    Write("home/global-ignore", "*.glob\n");
    fs::create_directory(repo_);
    ASSERT_EQ(std::system(("git init -q " + repo_.string()).c_str()), 0);
    Write("repo/.gitignore", "gen/\n*.log\n!keep.log\n");
    Write("repo/.git/info/exclude", "*.tmp\n");
    Write("repo/sub/.gitignore", "local.c\n");
    for (const char* file : {"a.c", "gen/g.c", "x.log", "keep.log", "x.tmp", "z.glob", "sub/local.c", "sub/kept.c",
                             "sub/deeper/local.c", "sub/deeper/d.c"})
      Write("repo/" + std::string(file), "text\n");
  }
  void TearDown() override {
    if (home_) ::setenv("HOME", home_->c_str(), 1);
    if (xdg_) ::setenv("XDG_CONFIG_HOME", xdg_->c_str(), 1);
  }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir_.Path() / relative).parent_path());
    test::WriteFile(dir_.File(relative), text);
  }
  std::string In(const std::string& relative) const { return (repo_ / relative).string(); }

  Files Collect(const std::vector<std::string>& paths, bool gitIgnore = true) {
    TWalkRules rules;
    rules.gitIgnore = gitIgnore;
    rules.leftOut = [&](const std::string& path, const std::string& reason) {
      leftOut_.push_back(path + " " + reason);
    };
    std::vector<TPathError> errors;
    Files files = CollectFiles(paths, errors, rules);
    EXPECT_TRUE(errors.empty());
    return files;
  }

  test::TempDir dir_;
  fs::path repo_ = dir_.Path() / "repo";
  std::vector<std::string> leftOut_;
  std::optional<std::string> home_;
  std::optional<std::string> xdg_;
};

TEST_F(GitWalkTest, GitIgnoreAtEveryLevelInfoExcludeAndTheUsersExcludesFile) {
  EXPECT_EQ(Collect({repo_.string()}),
            (Files{{In("a.c")}, {In("keep.log")}, {In("sub/deeper/d.c")}, {In("sub/kept.c")}}));
  const std::string note = " ignored by Git";
  EXPECT_EQ(leftOut_,
            (std::vector<std::string>{In("gen") + "/" + note, In("sub/deeper/local.c") + note, In("sub/local.c") + note,
                                      In("x.log") + note, In("x.tmp") + note, In("z.glob") + note}));
  // From a folder inside the work tree the rules above it hold as well.
  EXPECT_EQ(Collect({In("sub")}), (Files{{In("sub/deeper/d.c")}, {In("sub/kept.c")}}));
  // Without the rules, everything but hidden entries.
  EXPECT_EQ(Collect({repo_.string()}, false).size(), 10u);
}

TEST_F(GitWalkTest, WhatIsNamedIsWalkedOrChecked) {
  // A file named on the command line is listed, an ignored folder named
  // there is walked.
  EXPECT_EQ(Collect({In("x.log"), In("gen")}), (Files{{In("x.log"), true}, {In("gen/g.c")}}));
  EXPECT_TRUE(leftOut_.empty());
}

// A folder holding its own repository follows that one's rules.
TEST_F(GitWalkTest, NestedRepositoriesHaveTheirOwnRules) {
  const fs::path nested = repo_ / "vendor/lib";
  fs::create_directories(nested);
  ASSERT_EQ(std::system(("git init -q " + nested.string()).c_str()), 0);
  Write("repo/vendor/lib/.gitignore", "out/\n");
  for (const char* file : {"vendor/lib/out/o.c", "vendor/lib/x.log", "vendor/lib/l.c"})
    Write("repo/" + std::string(file), "text\n");
  EXPECT_EQ(Collect({In("vendor")}), (Files{{In("vendor/lib/l.c")}, {In("vendor/lib/x.log")}}));
}

}  // namespace
}  // namespace qm::cli
