// The data folder shipped with the program is already in the form the
// program writes, so the first run leaves it byte for byte as installed.
#include "engine/DictionaryRegistry.h"

#include "platform/Files.h"

#include "TempDir.h"
#include "TinyDictionaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;

TEST(ShippedData, UserDictionaryIsWrittenBackUnchanged) {
  ASSERT_TRUE(LoadSpellerLibrary());
  test::TempDir dir;
  const fs::path shipped = fs::path(QM_TESTS_DIR) / ".." / "data";
  for (const char* name : {"user.aff", "user.dic"}) fs::copy_file(shipped / name, dir.Path() / name);
  const std::string before = ReadFileBytes((shipped / "user.dic").string());

  LoadDictionaries(dir.File("dictionaries.dat"), dir.Path().string() + "/");
  ASSERT_EQ(UserDictionaryFile(), dir.File("user.dic"));
  ReleaseDictionaries();  // rewrites the user word file

  EXPECT_EQ(ReadFileBytes(dir.File("user.dic")), before);
  UserWords().Clear();
}

// The programming terms (scripts/make-code-dictionary): a well-formed word
// file of lower-case words that adds to English instead of repeating it,
// and keeps out the typos it was filtered against.
TEST(ShippedData, ProgrammingTermsAreSortedNewToEnglishAndNoTypos) {
  ASSERT_TRUE(LoadSpellerLibrary());
  const fs::path shipped = fs::path(QM_TESTS_DIR) / ".." / "data";
  EXPECT_EQ(ReadFileBytes((shipped / "code.aff").string()), "SET UTF-8\n");
  std::istringstream lines(ReadFileBytes((shipped / "code.dic").string()));
  std::string count;
  ASSERT_TRUE(std::getline(lines, count));
  std::vector<std::string> words;
  for (std::string word; std::getline(lines, word);) words.push_back(word);
  ASSERT_EQ(count, std::to_string(words.size()));
  EXPECT_GT(words.size(), 300u);
  EXPECT_TRUE(std::adjacent_find(words.begin(), words.end(), std::greater_equal<>()) == words.end())
      << "not sorted, or a word twice";
  for (const std::string& word : words)
    EXPECT_TRUE(word.size() >= 2 && word.size() <= 20 &&
                std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        << '"' << word << '"';

  const auto has = [&](const std::string& word) { return std::binary_search(words.begin(), words.end(), word); };
  for (const char* word : {"json", "mutex", "stdin"}) EXPECT_TRUE(has(word)) << word;
  for (const char* word : {"recieve", "lenght", "adress", "teh"}) EXPECT_FALSE(has(word)) << word;

  SpellerHandle english =
      SpellerCreate(test::kSystemDictionaries + "en_US.aff", test::kSystemDictionaries + "en_US.dic");
  ASSERT_NE(english, nullptr) << "hunspell-en-us is missing (scripts/setup)";
  for (const std::string& word : words)
    EXPECT_FALSE(SpellerCheckWord(english, "UTF-8", std::u16string(word.begin(), word.end()))) << word;
  SpellerDestroy(english);
}

}  // namespace
}  // namespace qm
