/*
 * Renders each sample, compares it with its golden file, then lexes the same lines again three
 * ways: through CheckLexerInvariants, through a copy using the other line-end convention, and line
 * by line from stored states. All three checks run whether the golden files are being read or
 * written. The two converters below exist only to build that line-end copy.
 */
#include "LexerChecks.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm::test {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drops every CR and writes a CR before each LF, so "a\nb" becomes "a\r\nb"; it is used only on
// text that has no CR.
std::string ToCrLf(const std::u16string& text) {
  std::u16string out;
  for (char16_t ch : text) {
    if (ch == u'\r') continue;
    if (ch == u'\n') out += u'\r';
    out += ch;
  }
  return Utf8(out);
}

// Removes a CR only when an LF follows it, so a lone CR stays and "a\r\nb" becomes "a\nb".
std::string ToLf(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i];
  }
  return Utf8(out);
}

}  // namespace

std::string SamplesFolder() { return std::string(QM_TESTS_DIR) + "/lexers/samples"; }

void RunGoldenFolder(TSynCustomHighlighter& lexer, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(SamplesFolder()) / folder;
  // Any value of the variable, even an empty one, switches to writing.
  const bool regenerate = std::getenv("QM_REGEN_GOLDEN") != nullptr;
  std::vector<fs::path> samples;
  std::error_code error;
  // The error_code form leaves an unreadable folder with no entries instead of throwing, so the
  // assertion below reports it.
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (entry.is_regular_file() && entry.path().extension() != ".golden") samples.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the samples in a fixed order.
  std::sort(samples.begin(), samples.end());
  ASSERT_FALSE(samples.empty()) << lexer.LanguageName() << " has no samples in " << dir;

  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.string());
    const std::u16string text = Utf16(ReadAll(sample));
    const std::vector<std::u16string> lines = DocumentLines(text);
    const std::string rendered = RenderTokens(lexer, lines);
    const fs::path goldenPath = sample.string() + ".golden";
    if (regenerate) {
      std::ofstream(goldenPath, std::ios::binary) << rendered;
    } else {
      EXPECT_TRUE(fs::exists(goldenPath)) << "missing " << goldenPath << " (run scripts/regen-golden)";
      EXPECT_EQ(rendered, ReadAll(goldenPath));
    }

    EXPECT_EQ(CheckLexerInvariants(lexer, lines), "");
    const std::u16string other = Utf16(text.find(u'\r') == std::u16string::npos ? ToCrLf(text) : ToLf(text));
    EXPECT_EQ(RenderTokens(lexer, DocumentLines(other)), rendered) << "CR LF and LF line ends lex differently";

    // Re-lex every line from its stored state, last line first.
    const std::vector<uint32_t> states = LexDocument(lexer, lines);
    std::vector<std::vector<TLexedToken>> onePass;
    uint32_t state = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      onePass.push_back(LexLine(lexer, lines[i], static_cast<int>(i), state));
      state = lexer.RangeState();
    }
    // Reverse order leaves the lexer holding the internals of the following line, so a line whose
    // result depends on anything but its start state shows up.
    for (size_t i = lines.size(); i-- > 0;) {
      const auto tokens = LexLine(lexer, lines[i], static_cast<int>(i), i == 0 ? 0 : states[i - 1]);
      EXPECT_TRUE(SameTokens(tokens, onePass[i])) << "line " << i + 1 << " lexes differently from its stored state";
      EXPECT_EQ(lexer.RangeState(), states[i]) << "line " << i + 1;
    }
  }
}

}  // namespace qm::test
