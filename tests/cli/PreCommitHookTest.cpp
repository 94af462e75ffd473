// The repository's pre-commit hook (.pre-commit-hooks.yaml), run by
// pre-commit itself on a small Git project: every staged file is named on
// the command line, so only --force-exclude keeps the project's excludes and
// lets a large lockfile pass.
#include "CheckerProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::Quoted;
using test::TRun;

class PreCommitHook : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(std::system("pre-commit --version >/dev/null 2>&1"), 0)
        << "pre-commit is not installed (scripts/setup installs it)";
    fs::create_directories(project_);
    fs::create_directories(home_);
    test::WriteFile((home_ / ".gitconfig").string(), "[user]\n\tname = T\n\temail = t@example.org\n");
    Write(".quillon.toml", "ignore-paths = [\"vendor/**\"]\nmax-file-size = 4000\n");
    Write("a.py", "# A tset of the hook.\n");
    Write("vendor/b.py", "# Left out: wrold.\n");
    std::string lockfile = "{\n";
    for (int i = 0; i < 500; ++i) lockfile += "  \"package" + std::to_string(i) + "\": \"zqxwv\",\n";
    Write("package-lock.json", lockfile + "  \"end\": 1\n}\n");
  }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((project_ / relative).parent_path());
    test::WriteFile((project_ / relative).string(), text);
  }

  // Stages everything and runs the hook of this source tree (its uncommitted
  // changes too) on what is staged, with a home and a pre-commit cache of
  // the test's own and the built quillon-check first on the PATH.
  TRun Commit() {
    const std::string source = fs::path(QM_TESTS_DIR).parent_path().string();
    const std::string environment =
        "HOME=" + Quoted(home_.string()) + " PRE_COMMIT_HOME=" + Quoted((dir_.Path() / "cache").string()) +
        " GIT_CONFIG_NOSYSTEM=1 PATH=" + Quoted(fs::path(test::Program()).parent_path().string()) + ":\"$PATH\" ";
    return test::RunCommand("cd " + Quoted(project_.string()) + " && export " + environment +
                                "&& { [ -d .git ] || git init -q; } && git add -A && "
                                "pre-commit try-repo " +
                                Quoted(source) + " quillon-check",
                            dir_.Path().string());
  }

  test::TempDir dir_;
  fs::path project_ = dir_.Path() / "project";
  fs::path home_ = dir_.Path() / "home";
};

TEST_F(PreCommitHook, ChecksStagedFilesUnderTheProjectsExcludes) {
  TRun run = Commit();
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("a.py:1:5: tset"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("wrold"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("zqxwv"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("package-lock.json: skipped, larger than"), std::string::npos) << run.out;

  Write("a.py", "# A test of the hook.\n");
  run = Commit();
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
}  // namespace qm
