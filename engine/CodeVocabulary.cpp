/*
 * Decides which words in checked prose are vouched for by code: the keywords of every lexer, the
 * names that code tokens carry, and the CamelCase parts of those names. A character's case is
 * judged by whether upper- or lower-casing changes it, so underscores, punctuation and uncased
 * characters split names into runs. AddNameWords puts each run and its CompoundParts into the
 * caller's set, in both their written and lower-cased forms. NearAcceptedWord only builds one-slip
 * variants and leaves the judgement to the caller's test.
 */
#include "engine/CodeVocabulary.h"

#include "lexers/KeywordTable.h"
#include "lexers/LexerSet.h"
#include "lexers/LineScan.h"
#include "platform/CaseMap.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace qm {

namespace {

// Each lexer of a fresh set is asked once; a lexer without a keyword list adds nothing, and a
// keyword shared by several lexers becomes one lower-cased entry.
std::unordered_set<std::u16string> AllKeywords() {
  std::unordered_set<std::u16string> words;
  const TLexerSet lexers;
  for (int i = 0; i < lexers.Count(); ++i)
    if (const TKeywordTable* keywords = lexers.At(i)->KeywordList())
      for (const std::u16string& word : keywords->Words()) words.insert(WideLowerCase(word));
  return words;
}

// Digits, underscores and characters without case are neither upper nor lower, since casing leaves
// them unchanged.
bool IsUpperLetter(char16_t ch) { return WideLower(ch) != ch; }
bool IsLowerLetter(char16_t ch) { return WideUpper(ch) != ch; }
bool IsNameCharacter(char16_t ch) { return scan::IsDigit(ch) || IsUpperLetter(ch) || IsLowerLetter(ch); }

// Where a new part starts at i (0 < i < size).
bool PartStartsAt(const std::u16string& word, size_t i) {
  const char16_t before = word[i - 1];
  const char16_t here = word[i];
  // Cuts both ways: "abc12" is cut at 3, and so is "123ab".
  if (scan::IsDigit(before) != scan::IsDigit(here)) return true;
  if (IsLowerLetter(before) && IsUpperLetter(here)) return true;
  // "XMLHttp": the capital before a lower-case letter starts "Http".
  return IsUpperLetter(before) && IsUpperLetter(here) && i + 1 < word.size() && IsLowerLetter(word[i + 1]);
}

}  // namespace

bool IsLexerKeyword(const std::u16string& word) {
  // Built on the first call and kept from then on; the word is lower-cased the same way the
  // entries were.
  static const std::unordered_set<std::u16string> keywords = AllKeywords();
  return keywords.count(WideLowerCase(word)) > 0;
}

bool IsNameAttribute(const std::string& attributeName) {
  static constexpr std::array<std::string_view, 35> kNames = {
      "Identifier",
      "ReservedWord",
      "SecondReservedWord",
      "NonreservedKeyword",
      "Key",
      "Variable",
      "Preprocessor",
      "Directive",
      "ElementName",
      "AttributeName",
      "Property",
      "UndefinedProperty",
      "Predefined",
      "BasicTypes",
      "Area_A_Identifier",
      "Event",
      "NamespaceAttributeName",
      "SystemFunctionsAndVariables",
      // Names in the code of the later languages: macros, annotations,
      // decorators, lifetimes, library and built-in names, types, quoted
      // identifiers, tags, attributes, names inside strings, YAML anchors,
      // and the code of Markdown's code spans and blocks.
      "Macro",
      "Annotation",
      "Decorator",
      "Lifetime",
      "Library",
      "Builtin",
      "DataType",
      "QuotedIdentifier",
      "Tag",
      "Attribute",
      "Interpolation",
      "Substitution",
      "Command",
      "Anchor",
      "Alias",
      "CodeSpan",
      "Code",
  };
  // An exact, case-sensitive match against the list.
  return std::find(kNames.begin(), kNames.end(), attributeName) != kNames.end();
}

void AddNameWords(std::u16string_view token, std::unordered_set<std::u16string>& names) {
  size_t at = 0;
  while (at < token.size()) {
    // Any other character only separates runs: "get_XMLHttp" gives the runs "get" and "XMLHttp".
    if (!IsNameCharacter(token[at])) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < token.size() && IsNameCharacter(token[end])) ++end;
    std::u16string run(token.substr(at, end - at));
    at = end;
    // The run goes in last, so a run already there brought its parts too.
    if (names.count(run) > 0) continue;
    // For "XMLHttp" this adds "XML", "xml", "Http" and "http"; a run with no cut adds only itself
    // and its lower-cased form.
    for (std::u16string& part : CompoundParts(run)) {
      names.insert(WideLowerCase(part));
      names.insert(std::move(part));
    }
    names.insert(WideLowerCase(run));
    names.insert(std::move(run));
  }
}

int CodeElementStep(std::u16string_view opener, std::u16string_view elementToken) {
  static constexpr std::u16string_view kCodeElements[] = {u"code",   u"kbd",   u"pre", u"samp",
                                                          u"script", u"style", u"tt",  u"var"};
  if (opener != u"<" && opener != u"</") return 0;
  // The slash may come on the name, as in "<" then "/pre"; "</" with "CODE" also closes, because
  // the name is lower-cased before the lookup.
  const bool slash = !elementToken.empty() && elementToken.front() == u'/';
  const bool closing = slash || opener == u"</";
  const std::u16string name = WideLowerCase(std::u16string(elementToken.substr(slash ? 1 : 0)));
  // Any other element, such as "div", leaves the depth as it is.
  if (std::find(std::begin(kCodeElements), std::end(kCodeElements), name) == std::end(kCodeElements)) return 0;
  return closing ? -1 : 1;
}

std::vector<std::u16string> CompoundParts(const std::u16string& word) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (size_t i = 1; i < word.size(); ++i) {
    // In "XMLHttp" the only cut is at 3, where 'H' is followed by the lower-case 't', giving "XML"
    // and "Http".
    if (!PartStartsAt(word, i)) continue;
    parts.push_back(word.substr(start, i - start));
    start = i;
  }
  // A word with no cut is not returned as its own single part, so an empty result marks a word
  // that is not a compound.
  if (parts.empty()) return parts;
  parts.push_back(word.substr(start));
  return parts;
}

bool NearAcceptedWord(const std::u16string& word, const std::function<bool(const std::u16string&)>& accepted) {
  std::u16string variant;
  // The word itself is never tested; accepted runs at most three times per character and stops at
  // the first variant it accepts.
  for (size_t i = 0; i < word.size(); ++i) {
    variant = word;
    variant.erase(i, 1);  // left out
    // A one-letter word has no left-out variant, because the empty string is never tested.
    if (!variant.empty() && accepted(variant)) return true;
    variant = word;
    variant.insert(i, 1, word[i]);  // doubled
    if (accepted(variant)) return true;
    // Swapping two equal neighbours would give the word back unchanged, so only differing pairs
    // are tried.
    if (i + 1 < word.size() && word[i] != word[i + 1]) {
      variant = word;
      std::swap(variant[i], variant[i + 1]);  // swapped
      if (accepted(variant)) return true;
    }
  }
  return false;
}

}  // namespace qm
