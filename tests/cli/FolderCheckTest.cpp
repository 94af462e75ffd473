// RunFolderCheck: what it tells, and that a cancelled check tells nothing.
#include "cli/FolderCheck.h"

#include "TempDir.h"
#include "persistence/OptionsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm::cli {
namespace {

// The tree holds b.txt with one word and sub/a.txt with two, plus a .quillon.toml whose "colour"
// setting draws a warning. Each event appends a line to told_, so the test can check both what was
// said and the order.
class FolderCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.File("tree/sub"));
    test::WriteFile(dir_.File("tree/b.txt"), "wurd\n");
    test::WriteFile(dir_.File("tree/sub/a.txt"), "wurd wurd\n");
    test::WriteFile(dir_.File("tree/.quillon.toml"), "colour = 1\n");
    check_.paths = {dir_.File("tree")};
    // Reading from a file that does not exist gives the default settings.
    LoadOptions(check_.options, dir_.File("no-config.dat"));
    check_.jobs = 2;
    events_.listed = [this](size_t files) { told_.push_back("listed " + std::to_string(files)); };
    events_.checked = [this](TFileResult&& result) {
      told_.push_back(std::filesystem::path(result.path).filename().string() + " " +
                      std::to_string(result.misprints.size()));
    };
    events_.warned = [this](const std::string& warning) { told_.push_back("warning " + warning); };
  }

  test::TempDir dir_;
  TFolderCheck check_;
  TFolderCheckEvents events_;
  std::vector<std::string> told_;
};

// Without dictionaries every word is a misprint.
TEST_F(FolderCheckTest, TellsTheConfigsWarningsTheCountThenEachFileInOrder) {
  std::atomic<bool> cancel{false};
  // The expected order is the config warning, then the file count, then the results in walk order,
  // where b.txt sorts before sub.
  RunFolderCheck(check_, cancel, events_);
  ASSERT_EQ(told_.size(), 4u);
  EXPECT_TRUE(told_[0].starts_with("warning ") && told_[0].find("colour") != std::string::npos) << told_[0];
  EXPECT_EQ(std::vector<std::string>(told_.begin() + 1, told_.end()),
            (std::vector<std::string>{"listed 2", "b.txt 1", "a.txt 2"}));
}

TEST_F(FolderCheckTest, ACancelledCheckTellsNothing) {
  // Cancelled before the start: not even the warning or the count is told.
  std::atomic<bool> cancel{true};
  RunFolderCheck(check_, cancel, events_);
  EXPECT_TRUE(told_.empty()) << told_.front();
}

}  // namespace
}  // namespace qm::cli
