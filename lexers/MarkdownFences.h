// The parts of the Markdown lexer that deal with fenced code blocks and with
// line states: the info-string words that name the language of a block's
// body, and the table that turns a full line state (which holds the body
// lexer's own state) into the small number the host stores for a line.
#pragma once

#include "lexers/KeywordTable.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm::markdown {

// The language names a fenced block's body can be lexed in; an info word's
// kind in the word table is an index into this list plus one (0: no
// language, the body is plain code).
std::span<const std::string_view> FenceLanguages();

// The index of the language named languageName (a lexer's LanguageName),
// 0 when it is not in the list.
int LanguageIndex(std::string_view languageName);

// Adds every info word ("py", "c++", "golang" ...) with its language's index.
void AddInfoWords(TKeywordTable& table);

// The language index named by the info string that starts at from: its
// first word, in any letter case, after blanks and an optional "{" or "{.";
// 0 when the word names no language of the list.
int InfoLanguage(const TKeywordTable& words, std::u16string_view line, int from);

// Where a line leaves the Markdown lexer.
enum TBlock : uint8_t {
  bkNormal,
  bkFrontYaml,    // between "---" on the first line and "---" or "..."
  bkFrontToml,    // between "+++" on the first line and "+++"
  bkHtmlComment,  // inside "<!--" up to "-->"
  bkFence,        // inside a fenced code block
  bkRawPre,       // inside an HTML <pre> block
  bkRawScript,    // inside an HTML <script> block
  bkRawStyle,     // inside an HTML <style> block
};

// Everything the next line needs to know.
struct TLineState {
  TBlock block = bkNormal;
  bool docStart = true;      // no line lexed yet: front matter may open
  bool prevBlank = true;     // the line before was blank (or there was none)
  bool prevPara = false;     // the line before was paragraph text
  bool inList = false;       // a list item was seen and no paragraph has ended it
  bool tilde = false;        // the fence is made of "~" (else "`")
  bool quoted = false;       // the fence is inside a block quote
  uint8_t fenceIndent = 0;   // column of the opening fence, at most 31
  uint8_t language = 0;      // index of the body's language, 0 for none
  uint16_t fenceLength = 0;  // at most 4095: a longer fence is closed by 4095
  uint32_t subState = 0;     // the body lexer's state

  static constexpr int kMaxFenceIndent = 31;
  static constexpr int kMaxFenceLength = 4095;

  uint64_t Pack() const;
  static TLineState Unpack(uint64_t packed);
};

// The line states met so far, numbered in the order they were first seen.
// Numbers are never taken back while the table lives, so a number stored for
// a line keeps meaning the same state; the table grows by at most one state
// per lexed line.
class TStateTable {
public:
  TStateTable();
  // The number of state; a new state gets the next free number.
  uint32_t Intern(const TLineState& state);
  // The state numbered id; the first state (0) for a number never handed out.
  TLineState At(uint32_t id) const;
  size_t Size() const { return states_.size(); }

private:
  std::vector<uint64_t> states_;
  std::unordered_map<uint64_t, uint32_t> ids_;
  uint64_t lastPacked_ = 0;  // the last state interned, which most lines repeat
  uint32_t lastId_ = 0;
};

}  // namespace qm::markdown
