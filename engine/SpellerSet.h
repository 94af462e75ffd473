// The open dictionaries as one word test, in checking order. The registry
// hands out a view of its own spellers; a thread that checks at the same
// time as others takes a copy with spellers of its own, opened from the same
// files, so that no two threads ever share a speller and none waits for
// another.
#pragma once

#include "engine/SpellerLibrary.h"
#include "platform/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// One open dictionary of a set.
struct TOpenSpeller {
  std::string Name;  // the registry section name
  int Position = 0;  // its 0-based place in the registry
  SpellerHandle Handle = nullptr;
  std::string Encoding;  // the encoding the speller declared
  std::string AffixFile;
  std::string WordFile;
  std::vector<std::string> AddedWords;  // UTF-8 words added after opening (the user's)
};

// The open dictionaries' suggestions for a word, one group per dictionary
// that rejects it and suggests something, in registry order.
struct TSuggestionGroup {
  std::string Name;                         // the dictionary's section name
  std::string Title;                        // its title for people (DictionaryTitle)
  int Position = 0;                         // its 0-based place in the registry
  std::vector<std::u16string> Suggestions;  // never empty
};

class TSpellerSet {
public:
  TSpellerSet() = default;
  // A view of spellers someone else owns; ignored holds the words accepted
  // whatever the dictionaries say (a sorted list that ignores case), and is
  // read where it is, so it must outlive the view.
  TSpellerSet(std::vector<TOpenSpeller> spellers, const TStringList& ignored);
  TSpellerSet(TSpellerSet&& other) noexcept;
  TSpellerSet& operator=(TSpellerSet&& other) noexcept;
  TSpellerSet(const TSpellerSet&) = delete;
  TSpellerSet& operator=(const TSpellerSet&) = delete;
  ~TSpellerSet();

  // A set of the same dictionaries with spellers of its own, the added words
  // added again. A dictionary that does not open again is left out. Opening
  // is not safe alongside other opening or closing: the caller serialises it.
  TSpellerSet OwnCopy() const;

  // True for an ignored word and for a word a dictionary accepts, asking them
  // in order; a dictionary whose encoding has no converter ends the test
  // with false.
  bool Accepts(const std::u16string& word) const;
  // The suggestions of every dictionary that rejects word; nothing for an
  // ignored word. A dictionary whose encoding cannot be converted adds what
  // it gave so far.
  std::vector<TSuggestionGroup> Suggestions(const std::u16string& word) const;
  // The languages the dictionaries are for: the part of each name before
  // "_" when it has two or three letters ("en_us" gives "en"; "user" none).
  std::vector<std::string> Languages() const;

  const std::vector<TOpenSpeller>& Spellers() const { return spellers_; }
  bool Owned() const { return owned_; }

private:
  void Release();

  bool Ignored(const std::u16string& word) const;

  std::vector<TOpenSpeller> spellers_;
  std::shared_ptr<const TStringList> ignored_;
  bool owned_ = false;
};

}  // namespace qm
