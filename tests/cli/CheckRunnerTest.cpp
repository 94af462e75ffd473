// CheckFiles in-process, without dictionaries (every checked word is then a
// misprint): what each file's result holds and the order they arrive in.
#include "cli/CheckRunner.h"

#include "TempDir.h"
#include "persistence/OptionsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <string>
#include <vector>

namespace qm::cli {
namespace {

class CheckRunnerTest : public ::testing::Test {
protected:
  TFileToCheck Write(const std::string& name, const std::string& bytes, bool named = false) {
    test::WriteFile(dir_.File(name), bytes);
    return {dir_.File(name), named};
  }

  // The default settings, as a data folder without config.dat gives them.
  TOptionsList Defaults() {
    TOptionsList options;
    LoadOptions(options, dir_.File("no-config.dat"));
    return options;
  }

  std::vector<TFileResult> CheckAll(const std::vector<TFileToCheck>& files, const TOptionsList& options) {
    std::vector<TFileResult> results;
    CheckFiles(files, options, command_, [&](TFileResult&& result) { results.push_back(std::move(result)); });
    return results;
  }

  test::TempDir dir_;
  TCheckCommand command_;
};

TEST_F(CheckRunnerTest, ResultsComeInTheFilesOrderWithTheirNotes) {
  command_.jobs = 3;
  command_.maxFileSizeKB = 1;
  std::vector<TFileToCheck> files;
  for (int i = 0; i < 9; ++i)
    files.push_back(Write("f" + std::to_string(i) + ".txt", "wurd" + std::string(i, 'x'), i == 4));
  files[2] = Write("big.txt", std::string(1025, 'x'));
  files[5] = Write("bin.txt", std::string("a\0b", 3), true);
  ASSERT_EQ(::mkfifo(dir_.File("pipe").c_str(), 0600), 0);
  files[7] = {dir_.File("pipe"), false};
  files.push_back({dir_.File("missing.txt"), true});

  const auto results = CheckAll(files, Defaults());
  ASSERT_EQ(results.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i].path, files[i].path);
    EXPECT_EQ(results[i].named, files[i].named);
    const bool checked = i != 2 && i != 5 && i != 7 && i != 9;
    ASSERT_EQ(results[i].misprints.size(), checked ? 1u : 0u);
    if (checked) {
      EXPECT_EQ(results[i].misprints[0].word, u"wurd" + std::u16string(i, u'x'));
    }
  }
  EXPECT_EQ(results[2].note, "skipped, larger than 1 KB");
  EXPECT_EQ(results[5].note, "skipped, binary file");
  EXPECT_EQ(results[7].note, "skipped, not a regular file (a named pipe)");
  EXPECT_NE(results[9].error.find("missing.txt"), std::string::npos);
  EXPECT_EQ(results[9].note, "");
}

// The misprints of one line share one copy of its text: a long line with
// thousands of misprints must not be copied for each.
TEST_F(CheckRunnerTest, MisprintsOfALineShareItsText) {
  const auto results = CheckAll({Write("a.txt", "wurd wurd\nwurd\n")}, Defaults());
  ASSERT_EQ(results[0].misprints.size(), 3u);
  const auto& misprints = results[0].misprints;
  EXPECT_EQ(misprints[0].lineText.get(), misprints[1].lineText.get());
  EXPECT_EQ(misprints[1].LineText(), u"wurd wurd");
  EXPECT_EQ(misprints[2].LineText(), u"wurd");
}

// The settings are read by every worker thread; a list of settings builds
// its look-up index on first use, so the workers must not share one.
TEST_F(CheckRunnerTest, WorkersDoNotShareTheSettingsList) {
  command_.jobs = 8;
  std::vector<TFileToCheck> files;
  for (int i = 0; i < 8; ++i) files.push_back(Write("f" + std::to_string(i) + ".txt", "wurd"));
  for (int round = 0; round < 30; ++round) {
    TOptionsList options;  // a fresh one, not indexed yet
    for (int i = 0; i < 3000; ++i) options.Add("Key" + std::to_string(i) + "=" + std::to_string(i));
    options.AddStrings(Defaults().Lines());
    const auto results = CheckAll(files, options);
    ASSERT_EQ(results.size(), files.size());
    for (const auto& result : results) ASSERT_EQ(result.misprints.size(), 1u) << result.path << result.error;
  }
}

// More workers than processors only wait for each other, and more than files
// have nothing to do.
TEST(CheckRunnerWorkers, NeverMoreThanProcessorsOrFiles) {
  const unsigned processors = ProcessorCount();
  ASSERT_GE(processors, 1u);
  EXPECT_EQ(WorkerCount(0, 100000), processors);
  EXPECT_EQ(WorkerCount(1024, 100000), processors);
  EXPECT_EQ(WorkerCount(1, 100000), 1u);
  EXPECT_EQ(WorkerCount(1024, 1), 1u);
  EXPECT_EQ(WorkerCount(0, 0), 1u);
}

}  // namespace
}  // namespace qm::cli
