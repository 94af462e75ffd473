// quillon-check run on small project trees: .quillon.toml configs (found,
// forced, refused), Git's ignore rules in folder walks, and baselines.
#include "CheckerProgram.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::Program;
using test::Quoted;
using test::TRun;
using Output = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, std::string>>;

// A temporary data folder with the system's en_US dictionary (and "tiny",
// disabled, which knows one word), a source
// folder the program runs in, and a home of its own, so that the user's Git
// settings play no part. The home's Git excludes file leaves out "*.glob".
class ProjectTree {
public:
  // The en_US files are copied from /usr/share/hunspell, so the system must have them installed
  // for these tests to run.
  ProjectTree() {
    fs::create_directories(data_);
    for (const char* name : {"en_US.aff", "en_US.dic"})
      fs::copy_file(fs::path("/usr/share/hunspell") / name, data_ / name);
    test::WriteFile((data_ / "tiny.aff").string(), "SET UTF-8\n");
    // The tiny dictionary knows only "wrold"; the cases reach it by naming it in dictionaries.
    test::WriteFile((data_ / "tiny.dic").string(), "1\nwrold\n");
    fs::create_directories(src_);
    fs::create_directories(home_);
    // The excludes file is given with "~", which Git expands against HOME, and every command here
    // sets HOME to this folder.
    test::WriteFile((home_ / ".gitconfig").string(), "[core]\n\texcludesFile = ~/global-ignore\n");
    test::WriteFile((home_ / "global-ignore").string(), "*.glob\n");
  }

  // Missing parent folders are made first, so relative may name a nested path.
  void Write(const std::string& relative, const std::string& text) const {
    fs::create_directories((src_ / relative).parent_path());
    test::WriteFile((src_ / relative).string(), text);
  }
  void Write(const Files& files) const {
    for (const auto& [relative, text] : files) Write(relative, text);
  }
  std::string Read(const std::string& relative) const { return test::ReadFile((src_ / relative).string()); }

  // Makes the source folder a Git work tree.
  void GitInit() const { ASSERT_EQ(std::system((Environment() + "git init -q " + Quoted(src_.string())).c_str()), 0); }

  // Runs the program in the source folder, as asUser (a user id) when given,
  // without the closing summary (whose time changes from run to run).
  TRun Run(const std::string& arguments, const std::string& asUser = "") const {
    // The built program is used unless UseOwnProgramCopy has set program_.
    const std::string program = program_.empty() ? Program() : program_.string();
    // setpriv switches user and group to the given id and clears the extra groups; an empty asUser
    // runs as the current user.
    const std::string user =
        asUser.empty() ? "" : "setpriv --reuid=" + asUser + " --regid=" + asUser + " --clear-groups ";
    // timeout turns a hang (a pipe opened, a pattern that never finishes) into a failed run
    // instead of a stuck test, and --data points at this tree's dictionaries.
    return test::RunCommand("cd " + Quoted(src_.string()) + " && " + Environment() + user + "timeout 300 " +
                                Quoted(program) + " --quiet --data " + Quoted(data_.string()) + " " + arguments,
                            dir_.Path().string());
  }

  // Runs a copy of the program in the tree's folder, which every user may
  // enter: the build tree may lie in a folder only its owner enters.
  void UseOwnProgramCopy() {
    // The top folder is opened for reading and entering by group and others, so another user can
    // reach bin/ and src/ below it.
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    program_ = dir_.Path() / "bin" / "quillon-check";
    fs::create_directories(program_.parent_path());
    fs::copy_file(Program(), program_);
  }

  const test::TempDir& Dir() const { return dir_; }
  const fs::path& Src() const { return src_; }
  const fs::path& Home() const { return home_; }

private:
  // XDG_CONFIG_HOME is unset so that Git looks for user settings only under this home.
  std::string Environment() const { return "env -u XDG_CONFIG_HOME HOME=" + Quoted(home_.string()) + " "; }

  test::TempDir dir_;
  fs::path data_ = dir_.Path() / "data";
  fs::path src_ = dir_.Path() / "src";
  fs::path home_ = dir_.Path() / "home";
  fs::path program_;  // Program() when empty
};

// Each expected line of standard error is the whole line, or its start when
// it ends in "*".
void ExpectErrorLines(const std::string& err, const Output& expected) {
  // The counts must agree first; otherwise the per-line checks would pair the wrong lines.
  const Output lines = Lines(err);
  ASSERT_EQ(lines.size(), expected.size()) << err;
  for (size_t i = 0; i < lines.size(); ++i) {
    // "*" is a wildcard only at the end of a line; what comes before it is compared as a prefix
    // with rfind(prefix, 0).
    if (expected[i].ends_with("*"))
      EXPECT_EQ(lines[i].rfind(expected[i].substr(0, expected[i].size() - 1), 0), 0u) << lines[i];
    else
      EXPECT_EQ(lines[i], expected[i]);
  }
}

// One run of the program in a fresh tree: the files written, whether the tree is a Git work tree,
// the arguments, and the exit status and the stdout and stderr lines expected.
struct ProjectCase {
  const char* name;
  Files files;
  bool git;
  std::string arguments;
  // As the cases use it, 0 means nothing is reported, 1 means misprints were found, and 2 means an
  // error such as a broken config or baseline, or an unreadable path.
  int status;
  Output out;
  Output err;
};

// clang-format off
const Files kNested = {
    {".quillon.toml", "words = [\"zorp\"]\n"},
    {"a.c", "// zorp blix\n"},
    {"sub/.quillon.toml", "words = [\"blix\"]\n"},
    {"sub/b.c", "// zorp blix\n"},
    {".other.toml", "words = [\"blix\"]\n"},
};

// Every file holds the misprint "tset", so any file that Git's rules fail to leave out shows up in
// the output; z.glob is left out only by the home's excludes file.
const Files kIgnoredByGit = {
    {".gitignore", "gen/\n*.log\n"},
    {"sub/.gitignore", "local.c\n"},
    {".git/info/exclude", "*.tmp\n"},
    {"a.c", "// tset\n"},
    {"gen/g.c", "// tset\n"},
    {"x.log", "// tset\n"},
    {"x.tmp", "// tset\n"},
    {"z.glob", "// tset\n"},
    {"sub/local.c", "// tset\n"},
    {"sub/kept.c", "// tset\n"},
};

// clang-format on

const std::string kBaselineHeader = "# quillon-check baseline 1\n";

// clang-format off
const ProjectCase kCases[] = {
    // Which config governs a file.
    {"the nearest config wins", kNested, false, ".", 1,
     {"./a.c:1:9: blix", "./sub/b.c:1:4: zorp"}, {}},
    {"a named file has its config too", kNested, false, "sub/b.c", 1,
     {"sub/b.c:1:4: zorp"}, {}},
    {"--config forces one for every file", kNested, false, "--config .other.toml .", 1,
     {"./a.c:1:4: zorp", "./sub/b.c:1:4: zorp"}, {}},
    {"--no-config uses none", kNested, false, "--no-config .", 1,
     {"./a.c:1:4: zorp", "./a.c:1:9: blix", "./sub/b.c:1:4: zorp", "./sub/b.c:1:9: blix"}, {}},

    // What a config says.
    {"words are exact, ignore-words any case",
     {{".quillon.toml", "words = [\"Zorp\"]\nignore-words = [\"blix\"]\n"}, {"a.c", "// Zorp zorp Blix blix\n"}},
     false, "a.c", 1, {"a.c:1:9: zorp"}, {}},
    {"dictionaries picks the dictionaries and their order",
     {{".quillon.toml", "dictionaries = [\"TINY\"]\n"}, {"a.c", "// hello wrold\n"},
      {"b/.quillon.toml", "dictionaries = [\"en_US\", \"tiny\"]\n"}, {"b/b.c", "// hello wrold tset\n"}},
     false, "a.c b/b.c", 1, {"a.c:1:4: hello", "b/b.c:1:16: tset"}, {}},
    {"a dictionary nobody has is an error before any output",
     {{".quillon.toml", "dictionaries = [\"en_US\", \"xx_YY\"]\n"}, {"a.c", "// wrold\n"}},
     false, "a.c", 2, {},
     {"quillon-check: .quillon.toml: no dictionary \"xx_YY\" in the data folder or the system's"}},
    {"a words file with CR LF and a byte order mark",
     {{".quillon.toml", "words-file = \"words.txt\"\n"},
      {"words.txt", "\xEF\xBB\xBFzorp\r\n# blix\r\n  quux  # a note\r\n"},
      {"a.c", "// zorp quux blix\n"}},
     false, "a.c", 1, {"a.c:1:14: blix"}, {}},
    {"ignore-paths prunes the walk; a glob matching nothing is fine",
     {{".quillon.toml", "ignore-paths = [\"nothing/*.x\", \"gen/\", \"*.gen.c\"]\n"},
      {"a.c", "// tset\n"}, {"gen/g.c", "// tset\n"}, {"sub/x.gen.c", "// tset\n"}},
     false, "--verbose .", 1, {"./a.c:1:4: tset"},
     {"quillon-check: ./gen/: left out by ignore-paths of .quillon.toml",
      "quillon-check: ./sub/x.gen.c: left out by ignore-paths of .quillon.toml"}},
    {"languages choose the lexer",
     {{".quillon.toml", "[languages]\n\"*.txt\" = \"CandCPlusPlus\"\n"}, {"notes.txt", "int tsett; // tset\n"}},
     false, "notes.txt", 1, {"notes.txt:1:15: tset"}, {}},
    {"--language wins over languages",
     {{".quillon.toml", "[languages]\n\"*.txt\" = \"CandCPlusPlus\"\n"}, {"notes.txt", "int tsett; // tset\n"}},
     false, "--language General_Multi-Highlighter notes.txt", 1, {"notes.txt:1:5: tsett", "notes.txt:1:15: tset"}, {}},
    {"settings and scope override the data folder's",
     {{".quillon.toml", "ignore-uppercase = false\nscope = [\"String\"]\n"},
      {"a.c", "/* ZORP tset */\nconst char* s = \"ZORP helo\";\n"}},
     false, "a.c", 1, {"a.c:2:18: ZORP", "a.c:2:23: helo"}, {}},
    {"an unknown key is a warning",
     {{".quillon.toml", "colour = \"red\"\n"}, {"a.c", "// tset\n"}},
     false, "a.c", 1, {"a.c:1:4: tset"}, {"quillon-check: warning: .quillon.toml:1:1: unknown key \"colour\", ignored"}},

    // Broken configs stop the run before any output.
    {"a syntax error",
     {{".quillon.toml", "words = [\"a\",\n"}, {"a.c", "// tset\n"}},
     false, "a.c", 2, {}, {"quillon-check: .quillon.toml:1:15: Error while parsing array: encountered end-of-file"}},
    {"a value of the wrong type, in a folder checked after a misprint",
     {{"a.c", "// tset\n"}, {"sub/.quillon.toml", "\nignore-numbers = \"yes\"\n"}, {"sub/b.c", "// fine\n"}},
     false, ".", 2, {}, {"quillon-check: sub/.quillon.toml:2:18: ignore-numbers must be true or false"}},
    {"an unknown language",
     {{".quillon.toml", "languages = { \"*.c\" = \"Klingon\" }\n"}, {"a.c", "// tset\n"}},
     false, "a.c", 2, {}, {"quillon-check: .quillon.toml:1:23: unknown language \"Klingon\" (see --list-languages)"}},
    {"a missing --config file", {{"a.c", "// tset\n"}}, false, "--config missing.toml a.c", 2, {},
     {"quillon-check: missing.toml: Cannot open file*"}},
    {"--config and --no-config together", {{"a.c", "// tset\n"}}, false, "--config x.toml --no-config a.c", 2, {},
     {"quillon-check: --config and --no-config cannot be given together", "Try quillon-check --help."}},

    // Git's ignore rules.
    {".gitignore at every level, info/exclude and the user's excludes file", kIgnoredByGit, true, "--verbose .", 1,
     {"./a.c:1:4: tset", "./sub/kept.c:1:4: tset"},
     {"quillon-check: ./gen/: ignored by Git", "quillon-check: ./sub/local.c: ignored by Git",
      "quillon-check: ./x.log: ignored by Git", "quillon-check: ./x.tmp: ignored by Git",
      "quillon-check: ./z.glob: ignored by Git"}},
    {"left out quietly without --verbose", kIgnoredByGit, true, ".", 1,
     {"./a.c:1:4: tset", "./sub/kept.c:1:4: tset"}, {}},
    {"what is named is checked", kIgnoredByGit, true, "x.log gen", 1,
     {"x.log:1:4: tset", "gen/g.c:1:4: tset"}, {}},
    // --force-exclude: the rules of walks apply to named files too (a hook
    // names every staged file).
    {"--force-exclude: Git's rules, also on a folder on the way", kIgnoredByGit, true,
     "--force-exclude --verbose a.c x.log gen/g.c sub/local.c sub/kept.c", 1,
     {"a.c:1:4: tset", "sub/kept.c:1:4: tset"},
     {"quillon-check: x.log: ignored by Git", "quillon-check: gen/g.c: ignored by Git",
      "quillon-check: sub/local.c: ignored by Git"}},
    {"--force-exclude: ignore-paths and --exclude, on the path below the current folder",
     {{".quillon.toml", "ignore-paths = [\"gen/\"]\n"}, {"a.c", "// tset\n"}, {"gen/g.c", "// tset\n"},
      {"sub/x.c", "// tset\n"}},
     false, "--force-exclude --exclude 'sub/*.c' a.c gen/g.c ./sub/x.c", 1, {"a.c:1:4: tset"}, {}},
    {"--force-exclude: a named file too large is a note, not a failure",
     {{".quillon.toml", "max-file-size = 100\n"}, {"a.c", "// tset\n"}, {"big.json", std::string(200, 'x')}},
     false, "--force-exclude a.c big.json", 1, {"a.c:1:4: tset"},
     {"quillon-check: big.json: skipped, larger than 100 bytes", "quillon-check: 1 file skipped"}},
    {"without it, a named file too large fails the run",
     {{".quillon.toml", "max-file-size = 100\n"}, {"big.json", std::string(200, 'x')}},
     false, "big.json", 2, {},
     {"quillon-check: big.json: skipped, larger than 100 bytes", "quillon-check: 1 file skipped"}},
    {"--max-file-size wins over the config's",
     {{".quillon.toml", "max-file-size = 100\n"}, {"big.json", "\"tset\"" + std::string(200, ' ')}},
     false, "--max-file-size 1 big.json", 1, {"big.json:1:2: tset"}, {}},
    {"outside a work tree .gitignore means nothing", {{".gitignore", "*.c\n"}, {"a.c", "// tset\n"}}, false, ".", 1,
     {"./a.c:1:4: tset"}, {}},

    // Baselines that cannot be used.
    {"a baseline of another format", {{"b.txt", "# quillon-check baseline 0\n"}, {"a.c", "// tset\n"}}, false,
     "--baseline b.txt a.c", 2, {},
     {"quillon-check: b.txt:1: baseline format 0 is not the one this quillon-check reads (1); "
      "write it anew with --write-baseline"}},
    {"a damaged baseline", {{"b.txt", kBaselineHeader + "a.c\ttset\n"}, {"a.c", "// tset\n"}}, false,
     "--baseline b.txt a.c", 2, {}, {"quillon-check: b.txt:2: damaged entry: not FILE<TAB>WORD<TAB>COUNT<TAB>LINE"}},
    {"a missing baseline", {{"a.c", "// tset\n"}}, false, "--baseline b.txt a.c", 2, {},
     {"quillon-check: b.txt: Cannot open file*"}},
};
// clang-format on

TEST(ProjectFiles, Cases) {
  // This stops at once and names the missing path, instead of failing every case with empty
  // output.
  ASSERT_TRUE(fs::exists(Program())) << Program();
  for (const ProjectCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh tree each time through the loop, removed at the end of the iteration, so no files
    // carry over from one case to the next.
    const ProjectTree tree;
    // The repository is made before the files are written, so a case's files under .git land
    // inside it.
    if (c.git) tree.GitInit();
    tree.Write(c.files);
    const TRun run = tree.Run(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(Lines(run.out), c.out);
    ExpectErrorLines(run.err, c.err);
  }
}

// Written, the file edited elsewhere: nothing new; a new misprint: only it.
// The baseline itself, full of misprints, is never checked.
TEST(ProjectFiles, BaselineRoundTrip) {
  // a.c has two misprints on different lines and sub/b.c the same word twice: four misprints in
  // all.
  const ProjectTree tree;
  tree.Write({{"a.c", "// tset one\nint x;\n// helo\n"}, {"sub/b.c", "// wrold\n// wrold\n"}});
  TRun run = tree.Run("--write-baseline base.txt .");
  EXPECT_EQ(run.status, 0);
  // Writing a baseline still prints all four misprints, yet the run exits with 0.
  EXPECT_EQ(Lines(run.out).size(), 4u);
  // There is one entry per file and word, sorted, holding the count and the text of the first line
  // it occurs on, with no line number, so moving lines keeps the entries matching.
  const std::string written = kBaselineHeader +
                              "a.c\thelo\t1\t// helo\n"
                              "a.c\ttset\t1\t// tset one\n"
                              "sub/b.c\twrold\t2\t// wrold\n";
  EXPECT_EQ(tree.Read("base.txt"), written);

  // The lines shift down and a blank line is added, but their text is unchanged, so the run
  // reports nothing.
  tree.Write("a.c", "int y;\n// tset one\nint x;\n\n// helo\n");
  // The second form names the files directly, one through a path with "..", and must still match
  // the entries written during a folder walk.
  for (const char* arguments : {"--baseline base.txt .", "--baseline=base.txt a.c ./sub/../sub/b.c"}) {
    SCOPED_TRACE(arguments);
    run = tree.Run(arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }

  tree.Write("a.c", "int y;\n// tset one\nint x;\n// tset one\n// helo\n// chekcer\n");
  run = tree.Run("--baseline base.txt .");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out), (Output{"./a.c:4:4: tset", "./a.c:6:4: chekcer"}));

  // A run that could not check every file writes no baseline.
  run = tree.Run("--write-baseline base.txt . missing.c");
  // missing.c makes the run fail with 2, and the old baseline must stay as it was, byte for byte.
  EXPECT_EQ(run.status, 2);
  ExpectErrorLines(run.err, {"quillon-check: missing.c: No such file or directory",
                             "quillon-check: base.txt: not written, as not every file could be checked"});
  EXPECT_EQ(tree.Read("base.txt"), written);
}

// What cannot be used as a config or as Git's rules is passed over with a
// warning naming it, never opened (a pipe would block the walk for ever);
// the files are checked all the same.
TEST(ProjectFiles, ConfigsAndGitDataThatCannotBeUsedAreWarnedAbout) {
  using TSetup = std::function<void(const ProjectTree&)>;
  // A reader opening a named pipe blocks until a writer appears, which is why the program must
  // never open one.
  const auto fifo = [](const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  };
  // Whatever is at the path is cleared first, so the link can be made even where setup has left a
  // file or a folder.
  const auto link = [](const std::string& target, const fs::path& path) {
    fs::remove_all(path);
    fs::create_symlink(target, path);
  };
  // These are the three starts of a warning that the cases extend: a config not read, one ignore
  // file skipped, and a whole repository's rules skipped.
  const std::string config = "quillon-check: warning: .quillon.toml: not read as a project config: ";
  const std::string gitignore = "quillon-check: warning: .gitignore: Git's ignore rules in it are not applied: ";
  const std::string repository = "quillon-check: warning: .: Git's ignore rules are not applied: ";
  struct Case {
    const char* name;
    bool git;
    TSetup setup;
    std::string warning;  // the start of the one line on stderr; {home} the tree's
  };
  // clang-format off
  const Case cases[] = {
      {"a config that is a folder", false,
       [](const ProjectTree& t) { fs::create_directory(t.Src() / ".quillon.toml"); },
       config + "it is a folder, not a regular file"},
      {"a config that is a named pipe", false, [&](const ProjectTree& t) { fifo(t.Src() / ".quillon.toml"); },
       config + "it is a named pipe, not a regular file"},
      {"a config linked to /dev/zero", false, [&](const ProjectTree& t) { link("/dev/zero", t.Src() / ".quillon.toml"); },
       config + "it is a device, not a regular file"},
      {"a config linked into a loop", false, [&](const ProjectTree& t) { link(".quillon.toml", t.Src() / ".quillon.toml"); },
       config + "Too many levels of symbolic links"},
      {".gitignore a named pipe", true, [&](const ProjectTree& t) { fifo(t.Src() / ".gitignore"); },
       gitignore + "it is a named pipe, not a regular file"},
      {".gitignore a folder", true, [](const ProjectTree& t) { fs::create_directory(t.Src() / ".gitignore"); },
       gitignore + "it is a folder, not a regular file"},
      {".gitignore linked to /dev/zero", true, [&](const ProjectTree& t) { link("/dev/zero", t.Src() / ".gitignore"); },
       gitignore + "it is a device, not a regular file"},
      {".gitignore linked into a loop", true, [&](const ProjectTree& t) { link(".gitignore", t.Src() / ".gitignore"); },
       gitignore + "Cannot open file"},
      {"info/exclude a named pipe", true, [&](const ProjectTree& t) { fifo(t.Src() / ".git/info/exclude"); },
       "quillon-check: warning: .git/info/exclude: Git's ignore rules in it are not applied: it is a named pipe"},
      {".git/config a named pipe", true, [&](const ProjectTree& t) { fifo(t.Src() / ".git/config"); },
       repository + ".git/config is not a regular file"},
      {"the excludes file a named pipe", true, [&](const ProjectTree& t) { fifo(t.Home() / "global-ignore"); },
       "quillon-check: warning: {home}/global-ignore: Git's ignore rules in it are not applied: it is a named pipe"},
      {"a .git file naming a missing folder", true,
       [](const ProjectTree& t) { fs::remove_all(t.Src() / ".git"); test::WriteFile((t.Src() / ".git").string(), "gitdir: ../gone\n"); },
       repository},
      {"an empty .git", true,
       [](const ProjectTree& t) { fs::remove_all(t.Src() / ".git"); fs::create_directory(t.Src() / ".git"); },
       repository},
      {"objects and refs removed", true,
       [](const ProjectTree& t) { fs::remove_all(t.Src() / ".git/objects"); fs::remove_all(t.Src() / ".git/refs"); },
       repository},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectTree tree;
    if (c.git) tree.GitInit();
    tree.Write({{"a.c", "// tset\n"}, {"b.glob", "// tset\n"}});
    // Setup runs after the files are written, so it can replace or remove what GitInit and Write
    // made.
    c.setup(tree);
    const TRun run = tree.Run(".");
    std::string warning = c.warning;
    // "{home}" is swapped for the tree's home, which is known only once the tree exists; 6 is the
    // length of "{home}".
    if (const size_t at = warning.find("{home}"); at != std::string::npos) warning.replace(at, 6, tree.Home().string());
    const Output err = Lines(run.err);
    // There must be exactly one line, the warning, and no error, because the files are still
    // checked.
    ASSERT_EQ(err.size(), 1u) << run.err;
    EXPECT_EQ(err[0].rfind(warning, 0), 0u) << err[0];
    // The status is 1, not 2: a config or rules file that cannot be used is only a warning, and
    // a.c's misprint is still reported.
    EXPECT_EQ(run.status, 1);
    // The excludes file leaves out *.glob when it can be read.
    EXPECT_EQ(Lines(run.out).front(), "./a.c:1:4: tset");
  }
}

// A pattern whose backtracking match takes for ever (Git's own matcher
// hangs on it) costs a walk no more than any other.
TEST(ProjectFiles, AGitignoreLineOfManyWildcardsIsMatchedInBoundedTime) {
  const ProjectTree tree;
  tree.GitInit();
  std::string pattern;
  for (int i = 0; i < 50; ++i) pattern += "**/";
  for (int i = 0; i < 22; ++i) pattern += "a*";
  const std::string ignored = std::string(22, 'a') + "b";
  // The file named with 67 a's has no "b" and so is checked; the folder of 22 a's and "b" matches,
  // is left out by Git's rules, and its x.c is never read.
  tree.Write({{".gitignore", pattern + "b\n"}, {std::string(67, 'a'), "// tset\n"}, {ignored + "/x.c", "// tset\n"}});
  const TRun run = tree.Run("--verbose .");
  // Status 1 comes from the misprint in the one file that is checked.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out), (Output{"./" + std::string(67, 'a') + ":1:4: tset"}));
  ExpectErrorLines(run.err, {"quillon-check: ./" + ignored + "/: ignored by Git"});
}

// A folder that cannot be read is an error naming it; the rest is checked.
// A tree 1,500 folders deep is walked whole, inside Git, with the config of
// a folder half-way down governing everything below it.
TEST(ProjectFiles, ADeepTreeIsWalkedWhole) {
  const ProjectTree tree;
  tree.GitInit();
  std::string folder;
  // There are 1,500 nested "d" folders, a misprinted file at level 10, a config at level 700 and a
  // second file at the bottom; only files below the config accept "zorp".
  for (int level = 0; level < 1500; ++level) {
    folder += "d/";
    if (level == 10) tree.Write(folder + "f.txt", "zorp wrold\n");
    if (level == 700) tree.Write(folder + ".quillon.toml", "words = [\"zorp\"]\n");
    if (level == 1499) tree.Write(folder + "g.txt", "zorp wrold\n");
  }
  const TRun run = tree.Run(".");
  EXPECT_EQ(run.status, 1);
  const Output lines = Lines(run.out);
  // Three lines are expected: the bottom file reports only "wrold", since the config above it
  // accepts "zorp", while the file at level 10, above the config, reports both words.
  ASSERT_EQ(lines.size(), 3u) << run.out.substr(0, 300);
  // Sorted by name: the folder "d" comes before "f.txt".
  EXPECT_EQ(lines[0], "./" + folder + "g.txt:1:6: wrold");
  // folder.substr(0, 22) is the first eleven "d/" levels, which is where the level-10 file was
  // written.
  EXPECT_EQ(lines[1], "./" + folder.substr(0, 22) + "f.txt:1:1: zorp");
  EXPECT_EQ(lines[2], "./" + folder.substr(0, 22) + "f.txt:1:6: wrold");
}

TEST(ProjectFiles, UnreadableFoldersAreErrors) {
  ProjectTree tree;
  tree.Write({{"a.c", "// tset\n"}, {"locked/b.c", "// tset\n"}});
  // With no permissions at all, the folder can be read by no user but root.
  fs::permissions(tree.Src() / "locked", fs::perms::none);
  // Root reads every folder: the program then runs as the user "nobody",
  // from a copy that user can reach wherever the checkout lies.
  std::string user;
  // Running as root would read the locked folder anyway, so the program is switched to another
  // user.
  if (::geteuid() == 0) {
    user = "65534";
    tree.UseOwnProgramCopy();
    // A --version probe first separates a user who cannot run the copy at all from a real failure,
    // and in that case the test is skipped.
    if (const TRun probe = tree.Run("--version", user); probe.status != 0)
      GTEST_SKIP() << "the user nobody cannot run a program in " << tree.Dir().Path()
                   << " (is the temporary folder inside a private one?): " << probe.err;
  }
  const TRun run = tree.Run(".", user);
  // Permissions are restored right after the run and before the checks, so the tree can be removed
  // when the test ends.
  fs::permissions(tree.Src() / "locked", fs::perms::owner_all);
  // The status is 2 for the unreadable folder, even though a.c was checked and its misprint
  // printed.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.out), (Output{"./a.c:1:4: tset"}));
  ExpectErrorLines(run.err, {"quillon-check: ./locked: Permission denied"});
}

}  // namespace
}  // namespace qm
