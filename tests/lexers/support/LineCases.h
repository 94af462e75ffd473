// Line cases for the lexer tests: a line lexed from a given start state and
// the tokens and state expected after it, and the sweep of lines over start
// states. GoogleTest checks, so only the test programs link them.
#pragma once

#include "lexers/LexerHost.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm::test {

// The tokens of one line (lines other than the first by default) lexed from
// the given start state, in the golden files' notation with a mark before
// every token, so that a break between two tokens of one attribute shows:
// "{Comment}// Helo{Space} {String}'a'{String}'b'".
std::string Lex(TSynCustomHighlighter& lexer, const std::string& line, uint32_t state, int lineIndex = 1);

// A line, the state it is lexed from, and the tokens and state after it.
struct LineCase {
  std::string line;
  uint32_t state;
  std::string tokens;  // as Lex renders them
  uint32_t endState;
};

// Expects each case's tokens and end state; a failure names the line and its
// start state.
void CheckCases(TSynCustomHighlighter& lexer, const std::vector<LineCase>& cases);

// The attribute names in AttributeAt order.
std::vector<std::string> AttributeNames(const TSynCustomHighlighter& lexer);

// Every line from every start state 0 to lastState: tokens are non-empty,
// contiguous and cover the line, and lexing never stalls; with an
// endStateLimit, the state after each line is below it.
void CheckAllStartStates(TSynCustomHighlighter& lexer, std::span<const char* const> lines, uint32_t lastState,
                         uint32_t endStateLimit = 0);

}  // namespace qm::test
