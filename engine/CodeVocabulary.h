// The code's own words, which vouch for the same words in checked prose: the
// keywords of every lexer, the names a document's code uses, and CamelCase
// compounds cut into their parts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qm {

// Whether word, lower-cased, is a keyword of any lexer of the set.
bool IsLexerKeyword(const std::u16string& word);

// Whether tokens of the attribute of that name hold names of the code
// (identifiers, keywords, variables, element and attribute names, ...).
bool IsNameAttribute(const std::string& attributeName);

// The words a code token vouches for: each run of letters and digits (cut at
// underscores and any other character), the CamelCase parts of each run, and
// the lower-case forms of those parts.
void AddNameWords(std::u16string_view token, std::unordered_set<std::u16string>& names);

// How an element name token of markup changes the depth of code elements
// (pre, code, kbd, samp, tt, var, and script and style for lexers that do not
// lex them), whose text is the document's code: +1 for an opening one, -1
// for a closing one, else 0. The token follows opener, the "<" or "</" before
// it; an HTML lexer gives "<" and "/pre" for a closing tag.
int CodeElementStep(std::u16string_view opener, std::u16string_view elementToken);

// The parts of a CamelCase or PascalCase word, cut where a lower-case letter
// is followed by a capital, before the last capital of a run of capitals
// followed by a lower-case letter, and around runs of digits. Empty when the
// word has no such cut (it is not a compound).
std::vector<std::u16string> CompoundParts(const std::u16string& word);

// Whether a word is one slip away from a word accepted: two neighbouring
// letters swapped, one letter left out, or one letter doubled.
bool NearAcceptedWord(const std::u16string& word, const std::function<bool(const std::u16string&)>& accepted);

}  // namespace qm
