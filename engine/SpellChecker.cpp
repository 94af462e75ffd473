/*
 * Loads a document into the editor and picks its lexer, first by file name and then by the
 * document's first line. It also moves the caret between the misprints the plugin has recorded.
 * The constructor creates the lexer set and the plugin. The destructor detaches the highlighter
 * before freeing them, so the editor keeps no lexer of a freed set. FindMisprint searches the
 * plugin's misprint store, keyed by line and column, and all four navigation methods share that
 * one search.
 */
#include "engine/SpellChecker.h"

#include "diagnostics/Keypoints.h"
#include "diagnostics/StringHelpers.h"
#include "engine/LanguageChoice.h"
#include "engine/MisprintRecord.h"
#include "engine/WordFunctions.h"
#include "persistence/Utf8Text.h"
#include "platform/CaseMap.h"
#include "platform/RegularFile.h"

namespace qm {

namespace {

// Line 1 without surrounding blanks and control characters, lower-cased.
std::string FirstLineForSniff(const TSynEdit& editor) {
  // An empty document sniffs as an empty string.
  std::u16string line = editor.LineCount() > 0 ? editor.LineText(1) : std::u16string();
  size_t first = 0;
  size_t last = line.size();
  while (first < last && line[first] <= 32) ++first;
  while (last > first && line[last - 1] <= 32) --last;
  return EncodeUtf8Text(WideLowerCase(line.substr(first, last - first)));
}

}  // namespace

TSpellChecker::TSpellChecker(TSynEdit& editor)
    : editor_(editor), lexers_(std::make_unique<TLexerSet>()), plugin_(std::make_unique<TSpellCheckPlugin>(editor)) {}

TSpellChecker::~TSpellChecker() {
  editor_.SetHighlighter(nullptr);
  plugin_.reset();
  lexers_.reset();
}

void TSpellChecker::SelectLanguage(std::string_view languageName) {
  // With no lexers at all, a keypoint is recorded and the editor keeps whatever highlighter it
  // has.
  if (lexers_->Count() == 0) {
    Keypoint(10173373, -1);
    return;
  }
  TSynCustomHighlighter* lexer = lexers_->Find(languageName);
  editor_.SetHighlighter(lexer ? lexer : lexers_->Fallback());
}

void TSpellChecker::LoadFile(const std::string& fileName, TStream* stream) {
  LoadText(fileName, stream ? stream->ReadRest() : ReadRegularFile(fileName));
}

void TSpellChecker::LoadText(const std::string& fileName, std::string_view bytes) {
  TTextDocument document = DecodeTextFile(bytes);
  const std::string language = LanguageForFileName(fileName);
  editor_.ClearAll();
  // Detaching here means the test below sees only a lexer chosen by the file name, not one left
  // over from the previous document.
  editor_.SetHighlighter(nullptr);
  if (!language.empty()) SelectLanguage(language);
  editor_.LoadDocument(std::move(document));
  // The first line is read only after loading, and only when the file name chose nothing.
  if (editor_.Highlighter()) return;
  SelectLanguage(LanguageForFirstLine(FirstLineForSniff(editor_)));
}

// The misprint before or after the caret's word, as the navigation finds it.
const MisprintRecord* TSpellChecker::FindMisprint(bool next) const {
  TBufferCoord position = editor_.CaretXY();
  std::u16string word;
  WordAtCaret(editor_, position, word);
  const TMemoryCache& store = plugin_->Misprints;
  // The lookup uses the position as WordAtCaret leaves it.
  const bool atMisprint = store.Find(TMemoryCache::fmExact, MisprintKey(position.Line, position.Char)) != nullptr;
  // On a misprint, the search starts beyond it so the same misprint is not found again. For
  // example, a 3-character word at column 5 searches forward from column 9 and backward from
  // column 4.
  if (atMisprint) position.Char += next ? static_cast<int>(word.size()) + 1 : -1;
  return static_cast<const MisprintRecord*>(
      store.Find(next ? TMemoryCache::fmNext : TMemoryCache::fmPrevious, MisprintKey(position.Line, position.Char)));
}

namespace {

void GoTo(TSynEdit& editor, const MisprintRecord& misprint) {
  editor.SetCaretXY({misprint.column, misprint.line});
  editor.EnsureCaretCentred();
  editor.SetFocus();
}

}  // namespace

void TSpellChecker::PrevMisprint() {
  if (const MisprintRecord* misprint = FindMisprint(false)) GoTo(editor_, *misprint);
}

void TSpellChecker::NextMisprint() {
  if (const MisprintRecord* misprint = FindMisprint(true)) GoTo(editor_, *misprint);
}

// These run the same search that the navigation runs, so they report exactly whether a step would
// move.
bool TSpellChecker::HasPrevMisprint() const { return FindMisprint(false) != nullptr; }

bool TSpellChecker::HasNextMisprint() const { return FindMisprint(true) != nullptr; }

}  // namespace qm
