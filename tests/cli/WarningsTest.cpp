// The warnings quillon-check prints once per run about damaged settings and
// dictionaries that cannot be opened, while it still checks.
#include "CheckerProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::Program;
using test::Quoted;
using test::RunCommand;
using test::TRun;

// A data folder with the system's en_US dictionary and a C file with one
// misprint in a comment.
class WarningsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Program())) << Program();
    fs::create_directory(data_);
    for (const char* name : {"en_US.aff", "en_US.dic"})
      fs::copy_file(fs::path("/usr/share/hunspell") / name, data_ / name);
    test::WriteFile(dir_.File("bad.c"), "/* A tset of the checker. */\nint tsett;\n");
  }

  // The run's standard error comes as its lines (without the summary).
  struct TWarnedRun {
    int status;
    std::string out;
    std::vector<std::string> err;
  };
  TWarnedRun Run() {
    const TRun run =
        RunCommand(Quoted(Program()) + " --quiet --data " + Quoted(data_.string()) + " " + Quoted(dir_.File("bad.c")),
                   dir_.Path().string());
    return {run.status, run.out, Lines(run.err)};
  }

  void WriteData(const std::string& name, const std::string& text) { test::WriteFile((data_ / name).string(), text); }

  test::TempDir dir_;
  fs::path data_ = dir_.Path() / "data";
};

TEST_F(WarningsTest, ADamagedCheckScopeIsWarnedAboutOnceAndTheDefaultChecked) {
  struct Case {
    const char* scope;
    const char* warning;  // a part of the one warning line
  };
  // clang-format off
  const Case cases[] = {
      {"--%0D%0ADocu", "the default scope is used"},  // config.dat cut in the middle
      {"--%0D%0AComment%0D%0AStrin", "\"Strin\""},   // the known name still counts
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scope);
    WriteData("config.dat", std::string("CheckScope=") + c.scope + "\r\n");
    const TWarnedRun run = Run();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(":1:6: tset"), std::string::npos) << run.out;
    ASSERT_EQ(run.err.size(), 1u);
    EXPECT_EQ(run.err[0].rfind("quillon-check: warning: the check scope", 0), 0u) << run.err[0];
    EXPECT_NE(run.err[0].find(c.warning), std::string::npos) << run.err[0];
  }
}

// Every choice unchecked leaves the placeholder alone: nothing is checked,
// and the run says why once.
TEST_F(WarningsTest, AnEmptiedCheckScopeChecksNothing) {
  WriteData("config.dat", "CheckScope=--%0D%0A\r\n");
  const TWarnedRun run = Run();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::vector<std::string>{"quillon-check: note: the check scope is empty (every choice "
                                              "unchecked), so no word is checked"});
}

TEST_F(WarningsTest, EachEnabledDictionaryThatCannotBeOpenedIsNamed) {
  WriteData("de_DE.aff", "SET UTF-8\n");
  WriteData("de_DE.dic", "");
  WriteData("x.aff", "SET UTF-8\n");
  fs::create_directory(data_ / "x.dic");
  WriteData("fr.aff", "SET UTF-8\n");
  WriteData("fr.dic", "");  // broken too, but not enabled
  WriteData("dictionaries.dat",
            "[en_us]\r\nEnabled=TRUE\r\n\r\n[de_de]\r\nEnabled=TRUE\r\n\r\n"
            "[x]\r\nEnabled=TRUE\r\n\r\n[fr]\r\nEnabled=FALSE\r\n\r\n");
  const TWarnedRun run = Run();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.find("checker"), std::string::npos);  // en_US still works
  ASSERT_EQ(run.err.size(), 2u);
  const std::string folder = data_.string() + "/";
  EXPECT_EQ(run.err[0], "quillon-check: warning: dictionary \"de_de\" (" + folder + "de_DE.aff, " + folder +
                            "de_DE.dic) cannot be opened: the word file is empty");
  EXPECT_EQ(run.err[1].rfind("quillon-check: warning: dictionary \"x\" (", 0), 0u) << run.err[1];
  EXPECT_NE(run.err[1].find("x.dic) cannot be opened: the word file is a folder"), std::string::npos) << run.err[1];
}

}  // namespace
}  // namespace qm
