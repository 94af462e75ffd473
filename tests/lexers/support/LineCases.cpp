/*
 * Lexes single lines for the table-style tests. Lex renders one line from a chosen start state,
 * CheckCases compares that rendering and the end state against each case, and CheckAllStartStates
 * sweeps lines over start states with fatal assertions.
 */
#include "LineCases.h"

#include "LexerChecks.h"
#include "TestText.h"

#include <gtest/gtest.h>

namespace qm::test {

std::string Lex(TSynCustomHighlighter& lexer, const std::string& line, uint32_t state, int lineIndex) {
  const std::u16string text = Utf16(line);
  std::string out;
  for (const auto& token : LexLine(lexer, text, lineIndex, state))
    out += TokenMark(token.attribute) + Utf8(std::u16string_view(text).substr(token.start, token.length));
  return out;
}

void CheckCases(TSynCustomHighlighter& lexer, const std::vector<LineCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\" from state " + std::to_string(c.state));
    EXPECT_EQ(Lex(lexer, c.line, c.state), c.tokens);
    // RangeState is read after Lex has walked the whole line, so it is that line's end state.
    EXPECT_EQ(lexer.RangeState(), c.endState);
  }
}

std::vector<std::string> AttributeNames(const TSynCustomHighlighter& lexer) {
  std::vector<std::string> names;
  for (int i = 0; i < lexer.AttributeCount(); ++i) names.push_back(lexer.AttributeAt(i)->Name());
  return names;
}

void CheckAllStartStates(TSynCustomHighlighter& lexer, std::span<const char* const> lines, uint32_t lastState,
                         uint32_t endStateLimit) {
  for (uint32_t state = 0; state <= lastState; ++state) {
    for (const char* line : lines) {
      const std::u16string text = Utf16(line);
      BeginLine(lexer, text, 1, state);
      int expected = 0;
      int count = 0;
      // At most size plus one tokens are taken; a lexer still short of the end then fails the
      // AtLineEnd assertion instead of looping.
      while (!lexer.AtLineEnd() && count++ <= static_cast<int>(text.size())) {
        ASSERT_EQ(lexer.TokenStart(), expected) << "state " << state << " line " << line;
        ASSERT_FALSE(lexer.TokenText().empty()) << "state " << state << " line " << line;
        expected += static_cast<int>(lexer.TokenText().size());
        lexer.NextToken();
      }
      ASSERT_TRUE(lexer.AtLineEnd()) << "state " << state << " line " << line;
      ASSERT_EQ(expected, static_cast<int>(text.size())) << "state " << state << " line " << line;
      // A limit of 0 turns the end-state check off.
      if (endStateLimit > 0) {
        ASSERT_LT(lexer.RangeState(), endStateLimit) << "state " << state << " line " << line;
      }
    }
  }
}

}  // namespace qm::test
