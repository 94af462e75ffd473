// Whether the two files of a dictionary can give a speller that knows words.
// The speller library never says so itself: given a missing, empty or
// garbled word file it still hands out a speller, one that rejects every
// word. So the files are looked at first, the way the library reads them.
#pragma once

#include "platform/StringList.h"

#include <string>

namespace qm {

// What makes the pair unusable, as a short phrase such as "the word file is
// empty"; empty when both look usable. A pair is unusable when
//   - either file is not a readable regular file (a folder, missing,
//     no permission);
//   - the word file is empty (unless emptyWordsAllowed: a user dictionary
//     without words yet), or its first line (after a UTF-8 byte order mark
//     and blanks) does not start with the word count the library requires;
//   - the count is 0 and words follow it (the library then reads none), or
//     the count is positive and no word follows (the file was cut short).
// An empty or partial affix file is accepted: the library reads what is
// there, and the words still count.
std::string DictionaryFileFault(const std::string& affixPath, const std::string& wordsPath, bool emptyWordsAllowed);

// The dictionaries of one folder as their affix files, in byte order: each
// regular "*.aff" file with something named "*.dic" beside it, and for each
// regular "*.dic" file the affix file it needs even when that is missing or
// not a file. A dictionary with a broken half so stays a dictionary, and
// when it is enabled, DictionaryFileFault says what is wrong with it.
TStringList DictionaryPairsIn(const std::string& folder);

}  // namespace qm
