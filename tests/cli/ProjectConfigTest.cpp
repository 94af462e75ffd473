/*
 * Tests ParseProjectConfig and LoadProjectConfig on .quillon.toml text. The parsed TProjectConfig
 * carries accepted words, dictionaries, scope, path and language globs and a size limit, and its
 * Overlay writes its settings over a TOptionsList. The fixture parses under the shown name
 * "p/.quillon.toml" with a temporary folder as the config's folder, so words-file and glob paths
 * resolve under that folder and every message starts with the shown name. Bad input is thrown as
 * EProjectConfigError, whose message ErrorOf returns; doubtful but usable input ends up in
 * warnings instead.
 */
#include "cli/ProjectConfig.h"

#include "TempDir.h"
#include "engine/CodePages.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace qm::cli {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class ProjectConfigTest : public ::testing::Test {
protected:
  // The second argument is only the name shown in messages; the third is the folder that
  // words-file and the path globs are taken relative to.
  TProjectConfig Parse(const std::string& text) { return ParseProjectConfig(text, "p/.quillon.toml", dir_.Path()); }

  // The message of the error parsing text raises; empty when none.
  std::string ErrorOf(const std::string& text) {
    // Any exception other than EProjectConfigError escapes the helper and fails the test that
    // called it.
    try {
      Parse(text);
    } catch (const EProjectConfigError& error) {
      return error.what();
    }
    return {};
  }

  // Each test gets its own folder, so a words file written by one test never reaches another.
  test::TempDir dir_;
};

TEST_F(ProjectConfigTest, ReadsEveryKey) {
  // Written into the config's folder, where the relative "words.txt" below is looked up.
  test::WriteFile(dir_.File("words.txt"), "Zorp\n");
  // Every key the parser knows is used, so warnings must stay empty.
  const TProjectConfig config = Parse(R"(
words = ["Quillon", "QM"]
ignore-words = ["Regex"]
words-file = "words.txt"
ignore-paths = ["build/", "*.min.js"]
dictionaries = ["en_US", "code"]
scope = ["Comment", "String"]
ignore-uppercase = false
ignore-mixed-case = true
skip-foreign-text = false

[languages]
"*.inc" = "ObjectPascal"
"legacy/*.inc" = "CandCPlusPlus"
)");
  EXPECT_TRUE(config.warnings.empty());
  ASSERT_TRUE(config.acceptedWords);
  // Words from words, words-file and ignore-words all land in the one acceptedWords; entries of
  // ignore-words match in any case, so "regex" and "REGEX" pass as well.
  for (const char16_t* word : {u"Quillon", u"QM", u"Zorp", u"regex", u"REGEX", u"Regex"})
    EXPECT_TRUE(config.acceptedWords->Accepts(word)) << WideToUtf8(word);
  EXPECT_FALSE(config.acceptedWords->Accepts(u"quillon"));  // words are exact
  EXPECT_FALSE(config.acceptedWords->Accepts(u"zorp"));
  // Dictionaries and scope keep the order they were written in.
  EXPECT_EQ(config.dictionaries, (Lines{"en_US", "code"}));
  EXPECT_EQ(config.scope, (Lines{"Comment", "String"}));

  // The folder's own settings are what the config does not name.
  TOptionsList options;
  // IgnoreUppercase is preset to true so that the config's false visibly replaces it, while
  // AcceptKeywords, which the config does not name, must come through unchanged.
  WriteOptionBool(options, keys::IgnoreUppercase, true);
  WriteOptionBool(options, keys::AcceptKeywords, true);
  config.Overlay(options);
  EXPECT_FALSE(ReadOptionBool(options, keys::IgnoreUppercase));
  EXPECT_TRUE(ReadOptionBool(options, keys::IgnoreMixedcase));
  EXPECT_FALSE(ReadOptionBool(options, keys::SkipForeignText));
  EXPECT_TRUE(ReadOptionBool(options, keys::AcceptKeywords));
  // The scope is written as lines with a leading "--" ahead of the names from the config.
  EXPECT_EQ(ReadOptionLines(options, keys::CheckScope), (Lines{"--", "Comment", "String"}));

  // Paths relative to the config's folder; the later language glob wins.
  const fs::path& top = dir_.Path();
  // "build/" ends in a slash and so matches only a folder: the same path asked as a file, two
  // checks further on, is kept.
  EXPECT_TRUE(config.LeavesOut(top / "build", true));
  // "*.min.js" has no slash, so it matches the file name at any depth below the config's folder.
  EXPECT_TRUE(config.LeavesOut(top / "web/a.min.js", false));
  EXPECT_FALSE(config.LeavesOut(top / "build", false));
  EXPECT_FALSE(config.LeavesOut(top.parent_path() / "a.min.js", false));  // above the config
  // For legacy/a.inc both globs match and the later one decides, while x/a.inc meets only the
  // first.
  ASSERT_NE(config.LanguageFor(top / "x/a.inc"), nullptr);
  EXPECT_EQ(*config.LanguageFor(top / "x/a.inc"), "ObjectPascal");
  EXPECT_EQ(*config.LanguageFor(top / "legacy/a.inc"), "CandCPlusPlus");
  // When no glob matches, the result is nullptr rather than some default language.
  EXPECT_EQ(config.LanguageFor(top / "a.c"), nullptr);
}

TEST_F(ProjectConfigTest, AnEmptyConfigChangesNothing) {
  // A config holding only a comment leaves acceptedWords null rather than an empty word list, and
  // leaves scope unset.
  const TProjectConfig config = Parse("# nothing yet\n");
  EXPECT_EQ(config.acceptedWords, nullptr);
  EXPECT_FALSE(config.scope.has_value());
  TOptionsList options;
  WriteOptionBool(options, keys::IgnoreNumbers, true);
  config.Overlay(options);
  // Overlay adds no key here: the options hold only the one line written before.
  EXPECT_EQ(options.Lines(), (Lines{"IgnoreNumbers=TRUE"}));
}

// Blank lines, comments, blanks around words, CR LF and a byte order mark.
TEST_F(ProjectConfigTest, WordsFileTakesCrLfBomAndComments) {
  // The last line has no newline, and "Straße" is UTF-8 that must come back as one UTF-16 word.
  test::WriteFile(dir_.File("words.txt"), "\xEF\xBB\xBFZorp\r\n# Blix\r\n\r\n  Quux  # a note\r\nStraße");
  const TProjectConfig config = Parse("words-file = \"words.txt\"\n");
  ASSERT_TRUE(config.acceptedWords);
  for (const char16_t* word : {u"Zorp", u"Quux", u"Stra\u00DFe"}) EXPECT_TRUE(config.acceptedWords->Accepts(word));
  // Each rejected word is one of the pieces the reader must strip: the byte order mark, a "#" line
  // and the carriage return.
  for (const char16_t* word : {u"\uFEFFZorp", u"Blix", u"Zorp\r", u"# Blix"})
    EXPECT_FALSE(config.acceptedWords->Accepts(word));
}

TEST_F(ProjectConfigTest, UnknownKeysAndDoubtfulScopesAreWarnings) {
  const TProjectConfig config = Parse("words = []\ncolour = \"red\"\nscope = [\"Comment\", \"Coment\"]\n");
  EXPECT_EQ(config.warnings,
            (Lines{"p/.quillon.toml:2:1: unknown key \"colour\", ignored",
                   "p/.quillon.toml:3:9: the check scope holds unknown token attribute names (\"Coment\"); "
                   "they match nothing"}));
}

TEST_F(ProjectConfigTest, BadValuesAreErrorsNamingFileLineAndColumn) {
  // The message; one ending in ": " is the start of it, the rest the
  // parser's or the system's words.
  struct Case {
    const char* text;
    std::string error;
  };
  // clang-format off
  const Case cases[] = {
      {"words = [\"a\",\n",                 "p/.quillon.toml:1:15: "},  // syntax: the end comes too soon
      {"words = \"Quillon\"\n",             "p/.quillon.toml:1:9: words must be an array of strings"},
      {"words = [\"a\",\n  3]\n",           "p/.quillon.toml:2:3: words must be an array of strings"},
      {"ignore-paths = [[\"a\"]]\n",        "p/.quillon.toml:1:17: ignore-paths must be an array of strings"},
      {"ignore-numbers = \"yes\"\n",        "p/.quillon.toml:1:18: ignore-numbers must be true or false"},
      {"skip-escapes = 1\n",                "p/.quillon.toml:1:16: skip-escapes must be true or false"},
      {"words-file = [\"w.txt\"]\n",        "p/.quillon.toml:1:14: words-file must be a string"},
      {"words-file = \"missing.txt\"\n",    "p/.quillon.toml:1:14: words-file \"missing.txt\" cannot be read: "},
      {"languages = [\"Pascal\"]\n",        "p/.quillon.toml:1:13: languages must be a table of glob = \"language\""},
      {"[languages]\n\"*.x\" = \"Klingon\"\n",
                                            "p/.quillon.toml:2:9: unknown language \"Klingon\" (see --list-languages)"},
      {"[languages]\n\"*.x\" = 2\n",        "p/.quillon.toml:2:9: a language of languages must be a string"},
      {"scope = \"Comment\"\n",             "p/.quillon.toml:1:9: scope must be an array of strings"},
      {"max-file-size = 0\n",               "p/.quillon.toml:1:17: max-file-size must be a whole number of bytes above 0"},
      {"max-file-size = -5\n",              "p/.quillon.toml:1:17: max-file-size must be a whole number of bytes above 0"},
      {"max-file-size = 1.5\n",             "p/.quillon.toml:1:17: max-file-size must be a whole number of bytes above 0"},
      {"max-file-size = \"1M\"\n",          "p/.quillon.toml:1:17: max-file-size must be a whole number of bytes above 0"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // An empty string means nothing was thrown, which fails every row here.
    const std::string error = ErrorOf(c.text);
    // rfind(prefix, 0) is 0 only when the message starts with the prefix, and the size check makes
    // sure some wording follows it.
    if (c.error.ends_with(": ")) {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
      EXPECT_GT(error.size(), c.error.size()) << error;
    } else {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST_F(ProjectConfigTest, MaxFileSizeIsKeptAndBoundsTheWordsFile) {
  // Without the key, maxFileSize stays unset; TOML allows underscores between digits, so 1_000_000
  // reads as 1000000.
  EXPECT_EQ(Parse("words = []\n").maxFileSize, std::nullopt);
  EXPECT_EQ(Parse("max-file-size = 1_000_000\n").maxFileSize, 1000000);
  // The file is 10 bytes, "Zorp\n" plus "Blix\n": a limit of 9 refuses it and a limit of 10 takes
  // it, so a file exactly at the limit is read.
  test::WriteFile(dir_.File("words.txt"), "Zorp\nBlix\n");
  // Read first, whatever the order of the keys.
  EXPECT_EQ(ErrorOf("words-file = \"words.txt\"\nmax-file-size = 9\n"),
            "p/.quillon.toml:1:14: words-file \"words.txt\" cannot be read: File \"" + dir_.File("words.txt") +
                "\" is larger than 9 bytes.");
  EXPECT_TRUE(Parse("words-file = \"words.txt\"\nmax-file-size = 10\n").acceptedWords->Accepts(u"Blix"));
  // Without the key, the limit of checked files.
  test::WriteFile(dir_.File("words.txt"), std::string(kDefaultMaxFileSize + 1, 'a'));
  // One byte past kDefaultMaxFileSize must be refused with the default named in the message.
  EXPECT_NE(ErrorOf("words-file = \"words.txt\"\n").find("is larger than 1048576 bytes"), std::string::npos);
}

// Only regular files are read: a pipe would block, a device never end.
TEST_F(ProjectConfigTest, AWordsFileThatIsNoRegularFileIsAnError) {
  // There are four kinds of target that are not regular files: a folder, a FIFO made with mkfifo,
  // a symbolic link to a device, and a link to itself that cannot be resolved.
  fs::create_directory(dir_.Path() / "folder");
  ASSERT_EQ(::mkfifo(dir_.File("pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_.Path() / "zero");
  fs::create_symlink("loop", dir_.Path() / "loop");
  for (const char* name : {"folder", "pipe", "zero", "loop"}) {
    SCOPED_TRACE(name);
    const std::string error = ErrorOf("words-file = \"" + std::string(name) + "\"\n");
    // Only the prefix is fixed, since the reason after it differs from one kind to the next.
    EXPECT_EQ(error.rfind("p/.quillon.toml:1:14: words-file \"" + std::string(name) + "\" cannot be read: ", 0), 0u)
        << error;
  }
}

// The parser goes one level deeper for each part of a dotted key: such keys
// are refused before it sees them, naming the line.
TEST_F(ProjectConfigTest, KeysTooDeepAndConfigsTooLargeAreRefusedBeforeParsing) {
  // A key of 40,001 parts, far past the 64-part limit, must be refused by the early check on the
  // line rather than handed to the parser.
  std::string deep = "k";
  for (int i = 0; i < 40000; ++i) deep += ".k";
  std::string nested = "a = 1\nb = ";  // 200 inline tables, 20 parts a key: 4,000 levels
  for (int i = 0; i < 200; ++i) nested += "{ k.k.k.k.k.k.k.k.k.k.k.k.k.k.k.k.k.k.k.k = ";
  nested += "1" + std::string(200, '}') + "\n";
  // Exactly 64 parts, the most allowed, go into the passing text below.
  std::string parts64 = "k";
  for (int i = 1; i < 64; ++i) parts64 += ".k";
  const std::string tooDeep = "a key of more than 64 dotted parts";
  // clang-format off
  const std::pair<std::string, std::string> cases[] = {
      {"words = []\n" + deep + " = 1\n",  "p/.quillon.toml:2: " + tooDeep},
      {"\n\n[" + deep + "]\n",            "p/.quillon.toml:3: " + tooDeep},
      {"[[" + deep + "]]\n",              "p/.quillon.toml:1: " + tooDeep},
      {"x = [\n  {" + deep + " = 1}]\n",  "p/.quillon.toml:2: " + tooDeep},
      {"x = 1 # '\n" + deep,              "p/.quillon.toml:2: " + tooDeep},
      {nested,                            "p/.quillon.toml:2: dotted keys of more than 1000 parts in all"},
      {std::string(kMaxProjectConfigBytes + 1, '#'),
                                          "p/.quillon.toml: larger than 1024 KB, more than a project config may hold"},
  };
  // clang-format on
  for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text), error) << text.substr(0, 40);
  // Dots in strings, comments and values, and keys up to the limit, are fine.
  const std::string fine = "# " + deep + "\n\"" + deep + "\" = 1.5\nw = \"" + deep + "\\\"\"\nv = [1.5, 2.5]\n" +
                           parts64 + " = '''\n" + deep + "'''\n[t]\n'" + deep + "' = { a.b = 1.5 }\n";
  // The long dotted text appears only where it is not a bare key: in a comment, a quoted key, a
  // string with an escaped quote, a multi-line literal and a single-quoted key. Beside it stand
  // values such as 1.5, whose dots must not be counted as key parts.
  EXPECT_EQ(ErrorOf(fine), "");
}

TEST_F(ProjectConfigTest, LoadingNamesAFileThatCannotBeRead) {
  try {
    // Nothing exists at the path yet, so loading must fail, and the message must start with the
    // shown name rather than the real path.
    LoadProjectConfig(dir_.Path() / ".quillon.toml", "shown.toml");
    FAIL() << "no error";
  } catch (const EProjectConfigError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("shown.toml: ", 0), 0u) << error.what();
  }
  // Once written, the same path loads; folder is the folder holding the config, and shownPath is
  // kept as given.
  test::WriteFile(dir_.File(".quillon.toml"), "words = [\"Zorp\"]\n");
  const TProjectConfig config = LoadProjectConfig(dir_.Path() / ".quillon.toml", "shown.toml");
  EXPECT_EQ(config.folder, dir_.Path());
  EXPECT_EQ(config.shownPath, "shown.toml");
}

}  // namespace
}  // namespace qm::cli
