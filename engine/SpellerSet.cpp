/*
 * A set of open spellers plus an ignored-word list. It answers whether any speller accepts a word,
 * what each speller suggests, and which language codes the set covers. A set built from given
 * spellers borrows their handles and the ignored list, and never destroys them. OwnCopy opens
 * fresh handles from the same files, replays each speller's added words, and marks the copy as
 * owner, so Release destroys those handles. Moves hand ownership to the target and leave the
 * source empty and non-owning.
 */
#include "engine/SpellerSet.h"

#include "engine/CodePages.h"
#include "persistence/DataLocations.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace qm {

namespace {

// A sorted word list that ignores case and duplicates, holding the words of
// from (list copies carry no settings, so the list is set up first).
std::shared_ptr<const TStringList> CopyOfWordList(const TStringList* from) {
  auto list = std::make_shared<TStringList>();
  list->SetCaseSensitive(false);
  list->SetDuplicates(TDuplicates::dupIgnore);
  list->SetSorted(true);
  if (from) list->AddStrings(from->Lines());
  return list;
}

}  // namespace

TSpellerSet::TSpellerSet(std::vector<TOpenSpeller> spellers, const TStringList& ignored)
    : spellers_(std::move(spellers)), ignored_(std::shared_ptr<const TStringList>(), &ignored) {}

TSpellerSet::TSpellerSet(TSpellerSet&& other) noexcept
    : spellers_(std::exchange(other.spellers_, {})),
      ignored_(std::move(other.ignored_)),
      owned_(std::exchange(other.owned_, false)) {}

TSpellerSet& TSpellerSet::operator=(TSpellerSet&& other) noexcept {
  if (this == &other) return *this;
  // This set's own handles are freed before the other's are taken over.
  Release();
  spellers_ = std::exchange(other.spellers_, {});
  ignored_ = std::move(other.ignored_);
  owned_ = std::exchange(other.owned_, false);
  return *this;
}

TSpellerSet::~TSpellerSet() { Release(); }

void TSpellerSet::Release() {
  // Only handles this set opened itself are destroyed; borrowed ones are just forgotten.
  if (owned_)
    for (const TOpenSpeller& speller : spellers_) SpellerDestroy(speller.Handle);
  spellers_.clear();
  owned_ = false;
}

TSpellerSet TSpellerSet::OwnCopy() const {
  TSpellerSet copy;
  copy.owned_ = true;
  // The copy holds its own ignored list, so it no longer depends on the original's lifetime.
  copy.ignored_ = CopyOfWordList(ignored_.get());
  for (const TOpenSpeller& speller : spellers_) {
    TOpenSpeller own = speller;
    own.Handle = SpellerCreate(speller.AffixFile, speller.WordFile);
    // A speller whose files fail to open is left out of the copy.
    if (!own.Handle) continue;
    own.Encoding = SpellerEncoding(own.Handle);
    // Words added to the original speller are replayed so the copy accepts the same words.
    for (const std::string& word : own.AddedWords) SpellerAddWord(own.Handle, word);
    copy.spellers_.push_back(std::move(own));
  }
  return copy;
}

bool TSpellerSet::Ignored(const std::u16string& word) const {
  // The lookup is in UTF-8 against a case-insensitive list, so "Foo" matches a listed "foo".
  return ignored_ && !ignored_->Empty() && ignored_->IndexOf(WideToUtf8(word)) >= 0;
}

bool TSpellerSet::Accepts(const std::u16string& word) const {
  // Ignored words are accepted without asking any dictionary.
  if (Ignored(word)) return true;
  try {
    // The search stops at the first speller that accepts the word.
    return std::any_of(spellers_.begin(), spellers_.end(), [&](const TOpenSpeller& speller) {
      return SpellerCheckWord(speller.Handle, speller.Encoding, word);
    });
  } catch (const std::exception&) {
    return false;  // a dictionary whose code page has no converter ends the test
  }
}

std::vector<TSuggestionGroup> TSpellerSet::Suggestions(const std::u16string& word) const {
  std::vector<TSuggestionGroup> groups;
  if (Ignored(word)) return groups;
  for (const TOpenSpeller& speller : spellers_) {
    std::vector<std::u16string> found;
    try {
      // A speller that accepts the word contributes no group. Catching per speller lets the
      // remaining dictionaries still be asked.
      if (SpellerCheckWord(speller.Handle, speller.Encoding, word)) continue;
      SpellerSuggest(speller.Handle, speller.Encoding, word, found);
    } catch (const std::exception&) {
      // This dictionary's code page has no converter: it offers what it gave.
    }
    // Groups follow the set's speller order, and only spellers that offered something get one.
    if (!found.empty())
      groups.push_back({speller.Name, DictionaryTitle(speller.Name), speller.Position, std::move(found)});
  }
  return groups;
}

std::vector<std::string> TSpellerSet::Languages() const {
  std::vector<std::string> languages;
  for (const TOpenSpeller& speller : spellers_) {
    // Takes the part before the first underscore: "en_US" gives "en", and a name without one is
    // taken whole.
    const std::string language = speller.Name.substr(0, speller.Name.find('_'));
    const bool letters = std::all_of(language.begin(), language.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    // Only two or three lowercase ASCII letters count. Duplicates are kept, so "en_US" and "en_GB"
    // give "en" twice.
    if (letters && (language.size() == 2 || language.size() == 3)) languages.push_back(language);
  }
  return languages;
}

}  // namespace qm
