// Shared checks for lexer tests: the token invariants every lexer must keep,
// the golden rendering of a document, the golden-file runner, and line cases
// lexed from a given start state.
#pragma once

#include "lexers/LexerHost.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

bool SameTokens(const std::vector<TLexedToken>& a, const std::vector<TLexedToken>& b);

// Empty when the lexer keeps its contract over the lines lexed in order:
// tokens are non-empty, contiguous and cover each line exactly, the line ends
// right after the last token, and lexing a line again from the same state
// gives the same tokens and end state. Otherwise the first fault found.
std::string CheckLexerInvariants(TSynCustomHighlighter& lexer, const std::vector<std::u16string>& lines);

// The document as UTF-8 text with "{AttributeName}" at the start of every
// line and wherever the attribute changes ("{None}" for a token without one).
std::string RenderTokens(TSynCustomHighlighter& lexer, const std::vector<std::u16string>& lines);

// For every sample in tests/lexers/samples/<folder>/ (any file not ending in
// ".golden"): compares RenderTokens with <sample>.golden, checks that CR LF
// and LF line ends lex alike, that re-lexing each line from its stored state
// (in reverse order) gives the tokens of the one-pass lexing, and the
// invariants. With QM_REGEN_GOLDEN=1 in the environment the golden files are
// written instead (review them before committing).
void RunGoldenFolder(TSynCustomHighlighter& lexer, const std::string& folder);

// The path of tests/lexers/samples.
std::string SamplesFolder();

// A line's tokens as (attribute name, text) pairs; "None" for a token
// without an attribute.
using Tokens = std::vector<std::pair<std::string, std::string>>;

// The tokens of one line (lines other than the first by default) lexed from
// the given start state.
Tokens Lex(TSynCustomHighlighter& lexer, const std::string& line, uint32_t state, int lineIndex = 1);

// A line, the state it is lexed from, and the tokens and state after it.
struct LineCase {
  std::string line;
  uint32_t state;
  Tokens tokens;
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

} // namespace qm::test
