/*
 * Builds the list of fence languages from the info-word table, maps language names and info
 * strings to language indexes counted from one, and packs line states into 64 bits for numbering.
 * AddInfoWords puts each word into a keyword table with its language index as the word's kind.
 * InfoLanguage then reads that kind back, so the table must be filled first. TStateTable numbers
 * packed states in the order it first sees them and remembers the last one, so a run of equal line
 * states skips the map lookup.
 */
#include "lexers/MarkdownFences.h"

#include "lexers/LineScan.h"

#include <algorithm>
#include <array>

namespace qm::markdown {

namespace {

// One language name and its info words; the entry's position plus one becomes the kind of each of
// its words.
struct TInfoWords {
  std::string_view language;
  std::initializer_list<std::string_view> words;
};

// The words are matched in lower case. "md" and "markdown" are left out on
// purpose: a Markdown block inside Markdown is shown as plain code.
// clang-format off
const TInfoWords kInfoWords[] = {
    {"Rust", {"rust", "rs"}},
    {"Go", {"go", "golang"}},
    {"JavaScript", {"js", "javascript", "mjs", "cjs", "node"}},
    {"TypeScript", {"ts", "typescript"}},
    {"TSX", {"tsx"}},
    {"JSX", {"jsx"}},
    {"Python", {"python", "py", "python3", "py3", "python2"}},
    {"Shell", {"sh", "bash", "shell", "zsh", "ksh"}},
    {"CandCPlusPlus", {"c", "cpp", "c++", "h", "hpp", "cc", "cxx"}},
    {"Java", {"java"}},
    {"CSharp", {"cs", "csharp", "c#"}},
    {"Kotlin", {"kotlin", "kt", "kts"}},
    {"Swift", {"swift"}},
    {"Lua", {"lua"}},
    {"SQL", {"sql"}},
    {"YAML", {"yaml", "yml"}},
    {"TOML", {"toml"}},
    {"JSON", {"json", "jsonc", "json5"}},
    {"CMake", {"cmake"}},
    {"Makefile", {"makefile", "make", "mk"}},
    {"Dockerfile", {"dockerfile", "docker", "containerfile"}},
    {"HTML", {"html", "htm", "xhtml"}},
    {"XML", {"xml", "svg", "xsd", "xsl", "xslt"}},
    {"CascadingStyleSheet", {"css"}},
    {"PHP", {"php"}},
    {"Perl", {"perl", "pl"}},
    {"Ruby", {"ruby", "rb"}},
    {"ObjectPascal", {"pascal", "delphi", "objectpascal"}},
    {"MS-DOS_Batch", {"bat", "batch", "cmd"}},
    {"VisualBasic", {"vb", "vbnet"}},
    {"Fortran", {"fortran", "f90"}},
    {"x86Assembly", {"asm", "nasm", "x86asm"}},
    {"COBOL", {"cobol"}},
    {"Eiffel", {"eiffel"}},
    {"InnoSetupScript", {"inno"}},
};
// clang-format on

constexpr size_t kLanguageCount = std::size(kInfoWords);
static_assert(kLanguageCount < 64, "a line state keeps the language index in 6 bits");

// Built once, in the same order as kInfoWords, so name i here is the language of every word whose
// kind is i + 1.
const std::array<std::string_view, kLanguageCount> kLanguages = [] {
  std::array<std::string_view, kLanguageCount> names{};
  for (size_t i = 0; i < kLanguageCount; ++i) names[i] = kInfoWords[i].language;
  return names;
}();

// What an info word is made of: "c++", "c#", "objective-c", "python3".
bool IsInfoWordChar(char16_t ch) { return scan::IsIdentChar(ch) || ch == u'+' || ch == u'#' || ch == u'-'; }

}  // namespace

std::span<const std::string_view> FenceLanguages() { return kLanguages; }

int LanguageIndex(std::string_view languageName) {
  const auto at = std::find(kLanguages.begin(), kLanguages.end(), languageName);
  // The offset keeps 0 free for "not found": "Rust", at position 0, answers 1.
  return at == kLanguages.end() ? 0 : static_cast<int>(at - kLanguages.begin()) + 1;
}

void AddInfoWords(TKeywordTable& table) {
  for (size_t i = 0; i < kLanguageCount; ++i)
    for (std::string_view word : kInfoWords[i].words) table.Add(word, static_cast<int>(i + 1));
}

int InfoLanguage(const TKeywordTable& words, std::u16string_view line, int from) {
  from = scan::SpaceEnd(line, from);
  if (scan::At(line, from) == u'{') from = scan::SpaceEnd(line, from + 1);
  // Handles both "{python}" and "{.python}": the brace, the blanks after it and one dot are passed
  // over before the word.
  if (scan::At(line, from) == u'.') ++from;
  const int end = scan::RunEnd(line, from, IsInfoWordChar);
  constexpr int kLongest = 24;
  // An empty word or one longer than 24 characters answers 0 without a lookup, which keeps the
  // copy inside lower.
  if (end == from || end - from > kLongest) return 0;
  char16_t lower[kLongest];
  for (int i = from; i < end; ++i) {
    const char16_t ch = line[static_cast<size_t>(i)];
    // Only ASCII capitals are folded, so "C++" becomes "c++" to match the stored lower-case words.
    lower[i - from] = ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch;
  }
  return words.Find(std::u16string_view(lower, static_cast<size_t>(end - from)), 0);
}

uint64_t TLineState::Pack() const {
  // Bit layout: block 0-2, the flags 3-7, fenceIndent 8-12 (5 bits), language 13-18 (6 bits),
  // quoted 19, fenceLength 20-31 (12 bits). subState takes the high 32 bits. A field above its
  // limit would spill into the next field's bits.
  const uint32_t low = static_cast<uint32_t>(block) | uint32_t{docStart} << 3 | uint32_t{prevBlank} << 4 |
                       uint32_t{prevPara} << 5 | uint32_t{inList} << 6 | uint32_t{tilde} << 7 |
                       uint32_t{fenceIndent} << 8 | uint32_t{language} << 13 | uint32_t{quoted} << 19 |
                       uint32_t{fenceLength} << 20;
  return uint64_t{subState} << 32 | low;
}

TLineState TLineState::Unpack(uint64_t packed) {
  const auto low = static_cast<uint32_t>(packed);
  TLineState state;
  state.block = static_cast<TBlock>(low & 7);
  state.docStart = (low >> 3) & 1;
  state.prevBlank = (low >> 4) & 1;
  state.prevPara = (low >> 5) & 1;
  state.inList = (low >> 6) & 1;
  state.tilde = (low >> 7) & 1;
  // Each mask has the same width as the field's bits in Pack, so Unpack(Pack(s)) gives back s for
  // in-range fields.
  state.fenceIndent = static_cast<uint8_t>((low >> 8) & 31);
  state.language = static_cast<uint8_t>((low >> 13) & 63);
  state.quoted = (low >> 19) & 1;
  state.fenceLength = static_cast<uint16_t>(low >> 20);
  state.subState = static_cast<uint32_t>(packed >> 32);
  return state;
}

TStateTable::TStateTable() {
  // The default state is number 0 and is also the cached last state, so a first Intern of it
  // returns 0 at once.
  lastPacked_ = TLineState{}.Pack();
  states_.push_back(lastPacked_);
  ids_.emplace(lastPacked_, 0);
}

uint32_t TStateTable::Intern(const TLineState& state) {
  const uint64_t packed = state.Pack();
  if (packed == lastPacked_) return lastId_;
  // emplace leaves an existing entry alone. Only a new state is appended, and its number is the
  // vector size before the append.
  auto [at, added] = ids_.emplace(packed, static_cast<uint32_t>(states_.size()));
  if (added) states_.push_back(packed);
  lastPacked_ = packed;
  lastId_ = at->second;
  return lastId_;
}

TLineState TStateTable::At(uint32_t id) const {
  // A number never handed out reads as state 0 rather than indexing out of range.
  return TLineState::Unpack(id < states_.size() ? states_[id] : states_[0]);
}

}  // namespace qm::markdown
