// Runs the built quillon-check program on files in a temporary folder, with
// a temporary data folder holding the system's en_US dictionary.
#include "CheckerProgram.h"
#include "TempDir.h"
#include "cli/CheckRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::Lines;
using test::Program;
using test::Quoted;
using test::RunCommand;
using test::Timeless;
using test::TRun;

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // Keys are full path strings, and folders get a "(folder)" marker instead of contents, so a
  // folder added even empty makes two snapshots differ. recursive_directory_iterator throws if the
  // folder is missing.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[entry.path().string()] = entry.is_regular_file() ? test::ReadFile(entry.path().string()) : "(folder)";
  return files;
}

// Each test gets a fresh temporary folder holding a data folder and a source folder that the
// program runs in. TearDown fails the test if a run changed anything in the data folder.
class QuillonCheckTest : public ::testing::Test {
protected:
  // Fails the test at once if the built program is not there, so later failures are not blamed on
  // the checker itself.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(Program())) << Program();
    fs::create_directory(data_);
    for (const char* name : {"en_US.aff", "en_US.dic"})
      fs::copy_file(fs::path("/usr/share/hunspell") / name, data_ / name);
    test::WriteFile((data_ / "user.aff").string(), "SET UTF-8\n");
    // The word count comes first, then the word. With "Quillon" in the user dictionary, the string
    // in kBadC reports only "helo" and not "Quillon".
    test::WriteFile((data_ / "user.dic").string(), "1\nQuillon\n");
    fs::create_directory(src_);
    // Taken after every file is written. Any test that changes config.dat must take the snapshot
    // again, or TearDown will report its own write.
    dataBefore_ = Snapshot(data_);
  }

  // Comparing whole snapshots catches files that were added, removed or changed, such as a
  // baseline or cache written into the data folder.
  void TearDown() override { EXPECT_EQ(Snapshot(data_), dataBefore_) << "the data folder was written"; }

  // Creates parent folders first, so names such as "tree/gen/g.py" work without any earlier setup.
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((src_ / relative).parent_path());
    test::WriteFile((src_ / relative).string(), text);
  }

  // Runs the program in the source folder with --data and the arguments.
  TRun Run(const std::string& arguments, const std::string& input = "") {
    // A run that blocks (a FIFO opened for reading) ends with status 124.
    return RunCommand("cd " + Quoted(src_.string()) + " && timeout 300 " + Quoted(Program()) + " --data " +
                          Quoted(data_.string()) + " " + arguments,
                      dir_.Path().string(), input);
  }

  test::TempDir dir_;
  // data_ and src_ are built from dir_ in their initializers, so dir_ must stay declared above
  // them. Members are initialized in declaration order.
  fs::path data_ = dir_.Path() / "data";
  fs::path src_ = dir_.Path() / "src";
  // Set by SetUp, and set again by tests that write config.dat on purpose.
  std::map<std::string, std::string> dataBefore_;
};

using Output = std::vector<std::string>;

// Gives three misprints: tset at 1:6, chekcer at 1:18 and helo at 3:31. The identifier tsett is C
// code, so it is not reported, and Quillon is in the user dictionary.
const char* const kBadC = "/* A tset of the chekcer. */\nint tsett;\nconst char* s = \"Quillon says helo\";\n";

// A run of the program: the files it finds in its folder, what it gets on
// its standard input, and what it must print (stderr with the summary's
// time as "T s") and end with.
struct ProgramCase {
  // Passed to SCOPED_TRACE, so a failure names the case.
  const char* title;
  // Appended to the shell command as is, so names with shell characters must be quoted here, as in
  // 'a,b:c.py'.
  std::string arguments;
  // Paths are relative to the source folder and may include subfolders.
  std::map<std::string, std::string> files;
  std::string input;
  std::string out;
  // Compared after Timeless, so the summary's time reads "T s".
  std::string err;
  // 0 means no misprints, 1 means misprints were found, and 2 means an error or a named file was
  // skipped, as the cases show.
  int status;
};

// clang-format off
const ProgramCase kProgramCases[] = {
    {"github annotations",
     "--quiet --format github bad.c", {{"bad.c", kBadC}}, "",
     "::warning file=bad.c,line=1,col=6,title=Misprint::tset is not in the dictionaries\n"
     "::warning file=bad.c,line=1,col=18,title=Misprint::chekcer is not in the dictionaries\n"
     "::warning file=bad.c,line=3,col=31,title=Misprint::helo is not in the dictionaries\n",
     "", 1},
    {"github annotations escape the file name",
     "--quiet --format=github 'a,b:c.py'", {{"a,b:c.py", "# tset\n"}}, "",
     "::warning file=a%2Cb%3Ac.py,line=1,col=3,title=Misprint::tset is not in the dictionaries\n", "", 1},
    {"the standard input, in plain text by its name",
     "-", {}, "zqxa = 1  # tset\n",
     "-:1:1: zqxa\n-:1:13: tset\n", "2 misprints in 1 file (1 file checked, T s)\n", 1},
    {"the standard input, named and lexed as Python",
     "--quiet --stdin-filename src/a.py -", {}, "zqxa = 1  # tset\n",
     "src/a.py:1:13: tset\n", "", 1},
    {"the standard input in JSON",
     "--quiet --format json --stdin-filename=b.c -", {}, "int zqxa; // helo\n",
     "{\"file\":\"b.c\",\"line\":1,\"column\":14,\"word\":\"helo\"}\n", "", 1},
    {"the standard input among files, in their order",
     "--quiet --jobs 3 a.c - b.c", {{"a.c", "// tset\n"}, {"b.c", "// wrold\n"}}, "# chekcer\n",
     "a.c:1:4: tset\n-:1:3: chekcer\nb.c:1:4: wrold\n", "", 1},
    {"clean standard input",
     "--quiet -", {}, "# All fine.\n", "", "", 0},
    {"standard input above the size limit is a named file skipped",
     "--max-file-size 1 -", {}, "# " + std::string(1100, 'x') + "\n",
     "", "quillon-check: -: skipped, larger than 1 KB\nquillon-check: 1 file skipped\n"
         "0 misprints in 0 files (0 files checked, T s)\n", 2},
    {"binary standard input is skipped",
     "--quiet -", {}, std::string("ab\0cd", 5),
     "", "quillon-check: -: skipped, binary file\nquillon-check: 1 file skipped\n", 2},
    // Globs are on the paths below the walked folder: "tree/b.py" matches nothing.
    {"include and exclude globs on the files found in folders, not on those named",
     "--quiet --include '**/*.py' --exclude 'gen/**' --exclude '*.md' --exclude tree/b.py tree x.txt",
     {{"tree/a.py", "# tset\n"}, {"tree/b.py", "# tset\n"}, {"tree/c.txt", "tset\n"}, {"tree/gen/g.py", "# tset\n"},
      {"tree/sub/d.py", "# tset\n"}, {"x.txt", "wrold\n"}}, "",
     "tree/a.py:1:3: tset\ntree/b.py:1:3: tset\ntree/sub/d.py:1:3: tset\nx.txt:1:1: wrold\n",
     "quillon-check: note: --exclude \"*.md\" matched nothing\n"
     "quillon-check: note: --exclude \"tree/b.py\" matched nothing\n", 1},
    {"more jobs than processors are lowered, and said so",
     "--jobs 1024 a.c", {{"a.c", "// fine\n"}}, "",
     "", "quillon-check: note: --jobs 1024 lowered to " + std::to_string(qm::cli::ProcessorCount()) +
         ", the number of processors\n0 misprints in 0 files (1 file checked, T s)\n", 0},
    {"the baseline is never written over what is not a regular file",
     "--quiet --write-baseline sub a.c", {{"a.c", "// tset\n"}, {"sub/x", ""}}, "",
     "a.c:1:4: tset\n", "quillon-check: Cannot save \"sub\": it is not a regular file.\n", 2},
    {"a file named - is ./-",
     "--quiet ./-", {{"-", "# tset\n"}}, "# wrold\n", "./-:1:3: tset\n", "", 1},
};
// clang-format on

TEST_F(QuillonCheckTest, ProgramCases) {
  // Each case is run in the same fixture, so the source folder is wiped and rebuilt each time.
  // This keeps one case's files from showing up in a later case's folder walk.
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.title);
    fs::remove_all(src_);
    fs::create_directory(src_);
    for (const auto& [name, text] : c.files) Write(name, text);
    // An empty input still gives the program a standard input, which matters for the cases that
    // read "-".
    const TRun run = Run(c.arguments, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(Timeless(run.err), c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// The summary counts files with misprints apart from files checked: clean.c alone gives "0
// misprints in 0 files (1 file checked".
TEST_F(QuillonCheckTest, ExitStatusAndCompilerStyleLines) {
  Write("clean.c", "// All fine here, see notes.txt.\n");
  Write("bad.c", kBadC);

  TRun run = Run("clean.c");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Timeless(run.err), "0 misprints in 0 files (1 file checked, T s)\n");

  // Misprints are printed as path:line:column: word, with 1-based columns counted in bytes, in the
  // order they occur in the file.
  run = Run("clean.c bad.c");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out), (Output{"bad.c:1:6: tset", "bad.c:1:18: chekcer", "bad.c:3:31: helo"}));
  EXPECT_EQ(Timeless(run.err), "3 misprints in 1 file (2 files checked, T s)\n");
  // --quiet drops the summary line, so a run with misprints prints nothing to stderr.
  EXPECT_EQ(Run("--quiet clean.c bad.c").err, "");

  // A missing file is an error; the other files are still checked.
  run = Run("missing.c bad.c");
  // An error outranks misprints: the status is 2 even though bad.c's three misprints are still
  // printed.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.out).size(), 3u);
  ASSERT_EQ(Lines(run.err).size(), 2u);
  EXPECT_NE(Lines(run.err)[0].find("missing.c"), std::string::npos);
  // The missing file does not count as checked, so the summary says 1 file checked.
  EXPECT_EQ(Timeless(Lines(run.err)[1]), "3 misprints in 1 file (1 file checked, T s)");
}

// Each added language is picked by its file name, extension or "#!" line, and
// only its prose is checked: the made-up names in its code never show.
TEST_F(QuillonCheckTest, AddedLanguagesCheckOnlyTheirProse) {
  // Each file has exactly one "helo" in its prose and made-up "zqx" names in its code. The
  // Markdown file adds a second "helo" in the comment of its rust block, while its unlabeled block
  // is not checked.
  const std::map<std::string, std::string> files = {
      {"a.rs", "fn zqxa() { zqxb!(); } // helo\n"},
      {"a.go", "func zqxa() {} // helo\n"},
      {"a.ts", "let zqxa: zqxb = /zqxc/; // helo\n"},
      {"a.tsx", "const a = <zqxa zqxb=\"1\">helo</zqxa>;\n"},
      {"a.jsx", "const a = <zqxa zqxb={zqxc}>helo</zqxa>;\n"},
      {"a.kt", "val zqxa = \"$zqxb\" // helo\n"},
      {"a.swift", "let zqxa = \"\\(zqxb)\" // helo\n"},
      {"a.lua", "local zqxa = zqxb --[[ helo ]]\n"},
      {"a.sql", "SELECT \"zqxa\" FROM zqxb; -- helo\n"},
      {"a.sh", "zqxa=\"$zqxb\" # helo\n"},
      {"Makefile", "zqxa: zqxb # helo\n\tzqxc --zqxd $(zqxe)\n"},
      {"Dockerfile", "FROM zqxa\n# helo\nRUN zqxb --zqxc\n"},
      {"CMakeLists.txt", "zqxa(zqxb ${zqxc}) # helo\n"},
      {"a.md", "Some `zqxa` helo.\n\n```rust\nlet zqxb = 1; // helo\n```\n\n```\nzqxc\n```\n"},
      {"a.yaml", "zqxa: zqxb # helo\n"},
      {"a.toml", "zqxa = 1 # helo\n"},
      {"a.json", "{\"zqxa\": \"helo\", \"zqxb\": 1}\n"},
      {"script", "#!/usr/bin/env bash\nzqxa --zqxb # helo\n"},
  };
  // The names have no shell characters, so they are joined with spaces and left unquoted.
  std::string names;
  for (const auto& [name, text] : files) {
    Write(name, text);
    names += " " + name;
  }
  const TRun run = Run(names);
  EXPECT_EQ(run.status, 1);
  // Any "zqx" in stdout would mean some language let code through as prose.
  EXPECT_EQ(run.out.find("zqx"), std::string::npos) << run.out;
  size_t reports = 0;
  // Matches the ": helo" that follows the column in each report line: 18 files plus the Markdown
  // file's second report gives 19.
  for (const std::string& line : Lines(run.out)) reports += line.find(": helo") != std::string::npos;
  EXPECT_EQ(reports, files.size() + 1) << run.out;  // the Markdown file has two
}

// Every bad argument list, including an empty one with no files, must exit 2 with nothing on
// stdout and some message on stderr.
TEST_F(QuillonCheckTest, BadOptionsAndUnknownLanguagesAreErrors) {
  Write("bad.c", kBadC);
  for (const char* arguments :
       {"--bogus bad.c", "--jobs 0 bad.c", "--format xml bad.c", "", "--language Klingon bad.c"}) {
    SCOPED_TRACE(arguments);
    const TRun run = Run(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
  }
  const TRun languages = Run("--list-languages");
  EXPECT_EQ(languages.status, 0);
  // The newlines on both sides make it match a whole line, not part of another language's name.
  EXPECT_NE(languages.out.find("\nCandCPlusPlus\n"), std::string::npos);
  // The package's version, major.minor.patch.
  const TRun version = Run("--version");
  EXPECT_EQ(version.status, 0);
  // MatchesRegex must match the whole output, newline included, so nothing may follow the version.
  EXPECT_THAT(version.out, testing::MatchesRegex("quillon-check [0-9]+\\.[0-9]+\\.[0-9]+\n"));
  EXPECT_NE(Run("--help").out.find("usage: quillon-check"), std::string::npos);
}

TEST_F(QuillonCheckTest, DataFolderProblemsAreReported) {
  Write("bad.c", kBadC);
  // The last --data wins over the one Run gives.
  TRun run = Run("--data " + Quoted(dir_.File("nowhere")) + " bad.c");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("nowhere"), std::string::npos);

  fs::create_directory(dir_.Path() / "empty");
  // An empty data folder is not an error: the run still finds misprints and exits 1, with a "no
  // dictionary" warning on stderr.
  run = Run("--data " + Quoted(dir_.File("empty")) + " bad.c");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no dictionary"), std::string::npos);
  // Checks that the program creates nothing in a data folder it finds empty.
  EXPECT_TRUE(fs::is_empty(dir_.Path() / "empty"));
}

TEST_F(QuillonCheckTest, SuggestionsAndJson) {
  Write("bad.c", kBadC);
  TRun run = Run("--suggest bad.c");
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  // rfind(prefix, 0) == 0 tests that the line starts with the prefix. Suggestions follow " -> "
  // after the word.
  EXPECT_EQ(lines[0].rfind("bad.c:1:6: tset -> ", 0), 0u) << lines[0];
  // Only checks that "test" appears among the suggestions for "tset", since the order of
  // suggestions comes from the dictionary.
  EXPECT_NE(lines[0].find("test"), std::string::npos) << lines[0];

  run = Run("--format json bad.c");
  ASSERT_EQ(Lines(run.out).size(), 3u);
  EXPECT_EQ(Lines(run.out)[2], R"({"file":"bad.c","line":3,"column":31,"word":"helo"})");
  run = Run("--format=json --suggest bad.c");
  ASSERT_EQ(Lines(run.out).size(), 3u);
  // In JSON the suggestions array follows the word, so only the start of the object is compared.
  EXPECT_EQ(Lines(run.out)[1].rfind(R"({"file":"bad.c","line":1,"column":18,"word":"chekcer","suggestions":[")", 0),
            0u);
}

// The run's folder is the base of the relative file locations.
TEST_F(QuillonCheckTest, SarifLogOfTheRun) {
  // Walking tree finds bad.c, and the same file is also named by its absolute path. Its three
  // misprints are therefore reported twice, and clean.c adds none.
  Write("tree/bad.c", kBadC);
  Write("tree/clean.c", "// Fine.\n");
  const TRun run = Run("--quiet --format sarif --suggest tree " + Quoted((src_ / "tree/bad.c").string()));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  const auto log = nlohmann::json::parse(run.out);
  EXPECT_EQ(log.at("version"), "2.1.0");
  const auto& sarifRun = log.at("runs").at(0);
  EXPECT_EQ(sarifRun.at("originalUriBaseIds").at("%SRCROOT%").at("uri"), "file://" + src_.string() + "/");
  const auto& results = sarifRun.at("results");
  ASSERT_EQ(results.size(), 6u);  // the file found and the file named
  for (const auto& result : results) {
    const auto& location = result.at("locations").at(0).at("physicalLocation");
    // Even the result from the absolute path is given as "tree/bad.c", relative to %SRCROOT%.
    EXPECT_EQ(location.at("artifactLocation"), (nlohmann::json{{"uri", "tree/bad.c"}, {"uriBaseId", "%SRCROOT%"}}));
    EXPECT_FALSE(result.at("fixes").empty());
  }
  // endColumn is exclusive: helo starts at column 31 and is 4 letters long, so 31 + 4 = 35.
  EXPECT_EQ(results[2].at("locations")[0]["physicalLocation"]["region"],
            (nlohmann::json{{"startLine", 3}, {"startColumn", 31}, {"endColumn", 35}}));
  EXPECT_EQ(results[2].at("message").at("text").get<std::string>().rfind("helo is not in the dictionaries (", 0), 0u);

  const TRun clean = Run("--quiet --format sarif tree/clean.c");
  EXPECT_EQ(clean.status, 0);
  // A clean run still prints a full log, with an empty results array, and exits 0.
  EXPECT_EQ(nlohmann::json::parse(clean.out)["runs"][0].at("results"), nlohmann::json::array());
}

TEST_F(QuillonCheckTest, ParallelJobsKeepTheOrder) {
  // File i has i + 1 lines, each with two misprints. Because 5 and 12 share no factor, (i * 5) %
  // 12 puts one file in each of the folders a to l, in a mixed order, so f0 goes to a, f1 to f and
  // f2 to k.
  for (int i = 0; i < 12; ++i) {
    std::string text;
    for (int line = 0; line <= i; ++line) text += "# tset number " + std::to_string(line) + " of wrold\n";
    Write("tree/" + std::string(1, static_cast<char>('a' + (i * 5) % 12)) + "/f" + std::to_string(i) + ".py", text);
  }
  // Hidden folders are left out of the walk, as the last check shows.
  Write("tree/.hidden/x.py", "# tset\n");
  const TRun one = Run("--jobs 1 tree");
  const TRun four = Run("--jobs 4 tree");
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(four.status, 1);
  // The line counts are 1 + 2 + ... + 12 = 78, and each line has 2 misprints, so 156 report lines.
  EXPECT_EQ(Lines(one.out).size(), 2u * (12 * 13 / 2));
  // Four jobs must give byte-for-byte the same output as one.
  EXPECT_EQ(four.out, one.out);
  // The walk is in name order: tree/a/f0.py comes first, with tset at column 3 and wrold at column
  // 20.
  EXPECT_EQ(one.out.rfind("tree/a/f0.py:1:3: tset\ntree/a/f0.py:1:20: wrold\n", 0), 0u) << one.out.substr(0, 200);
  EXPECT_EQ(one.out.find(".hidden"), std::string::npos);
}

TEST_F(QuillonCheckTest, FilesAboveTheSizeLimitAreSkippedWithANote) {
  // The lines in config.dat end in CRLF. MaxFileSize is in KB, as the "larger than 1 KB" note
  // shows.
  test::WriteFile((data_ / "config.dat").string(), "SkipLargeFiles=TRUE\r\nMaxFileSize=1\r\n");
  dataBefore_ = Snapshot(data_);
  const std::string line = "# tset\n";
  std::string exact;
  while (exact.size() + line.size() <= 1024) exact += line;
  exact += std::string(1024 - exact.size(), '#');
  Write("tree/exact.py", exact);        // 1024 bytes: checked
  // One extra byte puts it over the limit, so the limit allows files of exactly 1024 bytes.
  Write("tree/over.py", exact + "\n");  // 1025 bytes: skipped
  TRun run = Run("tree");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.find("over.py"), std::string::npos);
  EXPECT_EQ(run.out.rfind("tree/exact.py:1:3: tset\n", 0), 0u);
  // 1024 / 7 = 146, one tset for each full line.
  const std::string summary = std::to_string(1024 / line.size()) + " misprints in 1 file (1 file checked, T s)";
  EXPECT_EQ(Lines(Timeless(run.err)), (Output{"quillon-check: tree/over.py: skipped, larger than 1 KB",
                                              "quillon-check: 1 file skipped", summary}));

  // --max-file-size overrides the settings; 0 is no limit.
  for (const char* arguments : {"--max-file-size 0 tree/over.py", "--max-file-size=2 tree/over.py"}) {
    SCOPED_TRACE(arguments);
    run = Run(arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Timeless(run.err), summary + "\n");
  }
  // With SkipLargeFiles=FALSE the MaxFileSize setting is ignored, but an explicit --max-file-size
  // still applies.
  test::WriteFile((data_ / "config.dat").string(), "SkipLargeFiles=FALSE\r\nMaxFileSize=1\r\n");
  dataBefore_ = Snapshot(data_);
  EXPECT_NE(Run("tree/over.py").out.find("over.py:1:3: tset"), std::string::npos);
  run = Run("--max-file-size 1 tree");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("over.py: skipped, larger than 1 KB"), std::string::npos);
}

// Skipped files are named and counted; skipping a file that was named on the
// command line fails the run, as CI must not pass a file it did not check.
TEST_F(QuillonCheckTest, SkippedFilesAreNamedCountedAndFailWhenNamed) {
  Write("tree/a.py", "# tset\n");
  // 2003 bytes, just over the 1 KB limit.
  Write("tree/big.py", "# " + std::string(2000, 'x') + "\n");
  // The literal is split so that "ELF" is not read as part of the hex escape. The length 30 is
  // given because the bytes include NULs.
  Write("tree/elf.bin", std::string("\x7f"
                                    "ELF\x02\x01\x01\0\0\0 tset wrold chekcer\n",
                                    30));
  std::string utf16 = "\xFF\xFE";  // "# tset" in UTF-16: NULs, but text
  for (char c : std::string("# tset\n")) utf16 += std::string{c, '\0'};
  Write("tree/wide.py", utf16);
  // The pipe has no writer. If the program opened it for reading it would block until timeout
  // ended the run with status 124.
  ASSERT_EQ(::mkfifo((src_ / "tree/pipe").c_str(), 0600), 0);

  // Files skipped during a folder walk do not fail the run: the status stays 1.
  TRun run = Run("--max-file-size 1 tree");
  EXPECT_EQ(run.status, 1);
  // The UTF-16 file is read as text, and its misprint keeps column 3.
  EXPECT_EQ(Lines(run.out), (Output{"tree/a.py:1:3: tset", "tree/wide.py:1:3: tset"}));
  // A binary file found in a folder is named only with --verbose.
  EXPECT_EQ(Lines(Timeless(run.err)),
            (Output{"quillon-check: tree/big.py: skipped, larger than 1 KB",
                    "quillon-check: tree/pipe: skipped, not a regular file (a named pipe)",
                    "quillon-check: 2 files skipped", "2 misprints in 2 files (2 files checked, T s)"}));
  run = Run("--max-file-size 1 --verbose tree");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(Timeless(run.err)),
            (Output{"quillon-check: tree/big.py: skipped, larger than 1 KB",
                    "quillon-check: tree/elf.bin: skipped, binary file",
                    "quillon-check: tree/pipe: skipped, not a regular file (a named pipe)",
                    "quillon-check: 3 files skipped", "2 misprints in 2 files (2 files checked, T s)"}));

  // Each of these is named on the command line, so skipping it makes the run exit 2. /dev/zero
  // gives the device case.
  const std::pair<std::string, std::string> named[] = {
      {"tree/big.py", "tree/big.py: skipped, larger than 1 KB"},
      {"tree/elf.bin", "tree/elf.bin: skipped, binary file"},
      {"tree/pipe", "tree/pipe: skipped, not a regular file (a named pipe)"},
      {"/dev/zero", "/dev/zero: skipped, not a regular file (a device)"},
  };
  for (const auto& [path, note] : named) {
    SCOPED_TRACE(path);
    // tree/a.py is named too, so the run still has one misprint to print next to the skipped file.
    run = Run("--max-file-size 1 tree/a.py " + path);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "tree/a.py:1:3: tset\n");
    EXPECT_EQ(Lines(Timeless(run.err)), (Output{"quillon-check: " + note, "quillon-check: 1 file skipped",
                                                "1 misprint in 1 file (1 file checked, T s)"}));
  }
}

// File names are bytes; JSON output must stay valid UTF-8 whatever they hold.
TEST_F(QuillonCheckTest, JsonReplacesIllFormedUtf8InFileNames) {
  // Quoted passes these raw bytes to the program as one argument.
  const std::string name = "n\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82.py";
  Write(name, "# tset\n");
  const TRun run = Run("--format json " + Quoted(name));
  EXPECT_EQ(run.status, 1);
  std::string replaced;  // 2 + 3 + 4 + 1 maximal subparts
  // Each ill-formed part becomes U+FFFD, encoded in UTF-8 as three bytes, while "n" and ".py" stay
  // as they are.
  for (int i = 0; i < 10; ++i) replaced += "\xEF\xBF\xBD";
  EXPECT_EQ(run.out, R"({"file":"n)" + replaced +
                         R"(.py","line":1,"column":3,"word":"tset"})"
                         "\n");
}

TEST_F(QuillonCheckTest, SettingsAndLanguageChooseWhatIsChecked) {
  Write("notes.txt", "int tsett; // tset\n");
  // A .txt file is plain text, so every word is checked, the identifier tsett included.
  EXPECT_EQ(Lines(Run("notes.txt").out), (Output{"notes.txt:1:5: tsett", "notes.txt:1:15: tset"}));
  // Forcing the C/C++ lexer leaves only the comment's word.
  EXPECT_EQ(Lines(Run("--language CandCPlusPlus notes.txt").out), (Output{"notes.txt:1:15: tset"}));

  // With this CheckScope value, the same C/C++ run reports nothing and exits 0, so the setting
  // decides which parts of the code are checked.
  test::WriteFile((data_ / "config.dat").string(), "CheckScope=--%0D%0AString\r\n");
  dataBefore_ = Snapshot(data_);
  const TRun run = Run("--language CandCPlusPlus notes.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace qm
