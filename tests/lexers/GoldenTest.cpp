// Every lexer of the set against the samples in tests/lexers/samples/<its
// language name>/: a lexer without samples fails, so a new lexer cannot join
// the set untested, and a folder no lexer of the set reads is reported too.
#include "lexers/LexerSet.h"
#include "lexers/SynCppSyn.h"

#include "LexerChecks.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace qm {
namespace {

const TLexerSet& Lexers() {
  static const TLexerSet set;
  return set;
}

// Test names allow letters, digits and "_" only.
std::string TestName(const testing::TestParamInfo<int>& info) {
  std::string name = Lexers().At(info.param)->LanguageName();
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class GoldenSamples : public testing::TestWithParam<int> {};

TEST_P(GoldenSamples, MatchTheirGoldenFiles) {
  TSynCustomHighlighter& lexer = *Lexers().At(GetParam());
  test::RunGoldenFolder(lexer, lexer.LanguageName());
}

INSTANTIATE_TEST_SUITE_P(EveryLexer, GoldenSamples, testing::Range(0, Lexers().Count()), TestName);

TEST(GoldenSamplesFolder, EveryFolderBelongsToALexer) {
  for (const auto& entry : std::filesystem::directory_iterator(test::SamplesFolder()))
    EXPECT_NE(Lexers().Find(entry.path().filename().string()), nullptr) << entry.path() << " is read by no lexer";
}

class UnsampledLexer : public TSynCppSyn {
public:
  std::string LanguageName() const override { return "Unsampled"; }
};

TEST(GoldenSamplesFolder, ALexerWithoutSamplesFails) {
  static UnsampledLexer lexer;
  EXPECT_FATAL_FAILURE(test::RunGoldenFolder(lexer, lexer.LanguageName()), "Unsampled has no samples");
}

}  // namespace
}  // namespace qm
