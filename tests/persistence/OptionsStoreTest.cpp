/*
 * Checks loading and saving of the program's options file, and the typed read and write helpers
 * over a TOptionsList. LoadOptions answers whether a stored file was read, and defaults stand for
 * keys the file lacks. Values are escaped when written, and only the text TRUE reads as true.
 */
#include "persistence/OptionsStore.h"

#include "persistence/OptionEscaping.h"
#include "persistence/OptionKeys.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>

namespace qm {
namespace {

TEST(LoadOptions, FirstRunGivesExactlyTheEightDefaults) {
  test::TempDir dir;
  TOptionsList options;
  // On a first run it answers false and fills the defaults in this order. The check scope is a
  // list stored as one escaped value, with its items joined by CRLF.
  EXPECT_FALSE(LoadOptions(options, dir.File("config.dat")));
  EXPECT_EQ(options.Text(),
            "Skin=Office2007 Blue (internal)\r\n"
            "Show Hints=TRUE\r\n"
            "SkipLargeFiles=TRUE\r\n"
            "MaxFileSize=1024\r\n"
            "CheckScope=--%0D%0ADocumentation%0D%0AComment%0D%0AString%0D%0AText\r\n"
            "IgnoreUppercase=TRUE\r\n"
            "IgnoreNumbers=TRUE\r\n"
            "AcceptCodeNames=TRUE\r\n"
            "AcceptKeywords=TRUE\r\n"
            "AcceptCompounds=TRUE\r\n"
            "SkipDocTags=TRUE\r\n"
            "SkipEscapes=TRUE\r\n"
            "SkipForeignText=TRUE\r\n"
            "WordWrap=TRUE\r\n");
  // ReadOptionLines unescapes the value and splits it back at the line breaks.
  EXPECT_EQ(ReadOptionLines(options, keys::CheckScope),
            (std::vector<std::string>{"--", "Documentation", "Comment", "String", "Text"}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("config.dat")));  // loading never saves
}

TEST(LoadOptions, StoredValuesWinAndBadValuesFallBack) {
  test::TempDir dir;
  const std::string path = dir.File("config.dat");
  // Line ends may be mixed, a lone CR included.
  test::WriteFile(path, "Show Hints=true\r\nMaxFileSize=abc\nSkin=Mine\rIgnoreNumbers=FALSE\r\n");
  TOptionsList options;
  EXPECT_TRUE(LoadOptions(options, path));
  EXPECT_FALSE(ReadOptionBool(options, keys::ShowHints));  // "true" is not "TRUE"
  // abc is not a number, so the given default comes back.
  EXPECT_EQ(ReadOptionInteger(options, keys::MaxFileSize, keys::DefaultMaxFileSize), 1024);
  EXPECT_EQ(ReadOptionString(options, keys::Skin), "Mine");
  EXPECT_FALSE(ReadOptionBool(options, keys::IgnoreNumbers));
  EXPECT_TRUE(ReadOptionBool(options, keys::WordWrap));
  // Reading never rewrites a line; the file keeps true until something writes the key.
  EXPECT_EQ(options[0], "Show Hints=true");  // the bad text stays until written
}

TEST(LoadOptions, UnreadableFileCountsAsFirstRun) {
  test::TempDir dir;
  const std::string path = dir.File("config.dat");
  // A directory at the path cannot be read, which counts the same as having no file.
  std::filesystem::create_directory(path);  // exists, but cannot be read as a file
  TOptionsList options;
  EXPECT_FALSE(LoadOptions(options, path));
  EXPECT_TRUE(ReadOptionBool(options, keys::SkipLargeFiles));
}

TEST(SaveOptions, EmptyValuesVanishAndFailuresAnswerFalse) {
  test::TempDir dir;
  const std::string path = dir.File("config.dat");
  TOptionsList options;
  // ë is stored as its escaped UTF-8 bytes, and the % as %25.
  WriteOptionString(options, keys::SenderName, "Zoë 50%");
  WriteOptionString(options, keys::SenderEmail, "z@example.org");
  ASSERT_TRUE(SaveOptions(options, path));
  EXPECT_EQ(test::ReadFile(path), "SenderName=Zo%C3%AB 50%25\r\nSenderEmail=z@example.org\r\n");

  // Writing an empty string removes the line, so the key is left out of the file.
  WriteOptionString(options, keys::SenderName, "");
  ASSERT_TRUE(SaveOptions(options, path));
  EXPECT_EQ(test::ReadFile(path), "SenderEmail=z@example.org\r\n");

  // A missing folder is not created, and the save answers false instead of throwing.
  EXPECT_FALSE(SaveOptions(options, dir.File("missing/config.dat")));
}

TEST(OptionValues, DuplicateKeysReadAndWriteTheLast) {
  TOptionsList options;
  options.SetText("Skin=first\r\nSKIN=second\r\n");
  EXPECT_EQ(ReadOptionString(options, "skin"), "second");
  // The write replaces the last of the duplicates and takes the key's own spelling.
  WriteOptionString(options, keys::Skin, "third");
  EXPECT_EQ(options.Text(), "Skin=first\r\nSkin=third\r\n");
}

TEST(OptionValues, ScrambledPasswordRoundTripAndRemoval) {
  TOptionsList options;
  const std::string password = "a rather long proxy password, longer than the key";
  WriteOptionString(options, keys::ProxyPass, ScrambleText(password));
  // The stored value does not hold the password in clear.
  EXPECT_EQ(options.Value(keys::ProxyPass).find(password), std::string::npos);
  EXPECT_EQ(UnscrambleText(ReadOptionString(options, keys::ProxyPass)), password);
  // Scrambling an empty text gives an empty value, and writing that removes the key.
  WriteOptionString(options, keys::ProxyPass, ScrambleText(""));
  EXPECT_EQ(options.FindName(keys::ProxyPass), -1);
}

TEST(OptionValues, IntegersAndBooleans) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"1024", 1024},    {"-7", -7},  {"+3", 3},  {"", 99},
               {"abc", 99},       {"12x", 99}, {" 5", 99}, {"2147483647", 2147483647},
               {"2147483648", 99}};
  // Only an optional sign followed by decimal digits that fit in int32 counts. Leading blanks,
  // trailing letters, empty text and overflow all give the fallback.
  for (const auto& c : cases) EXPECT_EQ(TextToInteger(c.text, 99), c.value) << c.text;

  TOptionsList options;
  WriteOptionInteger(options, keys::ProxyPort, 8080);
  EXPECT_EQ(ReadOptionInteger(options, keys::ProxyPort, keys::DefaultProxyPort), 8080);
  WriteOptionBool(options, keys::UseProxy, false);
  // Booleans are written in capitals, the only spelling that reads back as true.
  EXPECT_EQ(options.Value(keys::UseProxy), "FALSE");
  // A missing key reads as false.
  EXPECT_FALSE(ReadOptionBool(options, "absent"));
}

}  // namespace
}  // namespace qm
