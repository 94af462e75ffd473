// Ties one editor to the checking machinery: the lexer set, the word scanner
// plugin, choosing the lexer for a document, and stepping from misprint to
// misprint.
#pragma once

#include "engine/MisprintRecord.h"
#include "engine/SpellCheckPlugin.h"
#include "engine/SynEdit.h"
#include "lexers/LexerSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

class TSpellChecker {
public:
  explicit TSpellChecker(TSynEdit& editor);
  ~TSpellChecker();
  TSpellChecker(const TSpellChecker&) = delete;
  TSpellChecker& operator=(const TSpellChecker&) = delete;

  TSynEdit& Editor() const { return editor_; }
  TSpellCheckPlugin& Plugin() const { return *plugin_; }
  const TLexerSet& Lexers() const { return *lexers_; }

  // Reads the text from the stream (or the file when none is given, which
  // must be a regular file), then loads it as LoadText does. Read errors
  // reach the caller and leave the editor as it was.
  void LoadFile(const std::string& fileName, TStream* stream = nullptr);
  // Clears the editor, chooses the lexer by fileName (LanguageForFileName),
  // loads the bytes of that file, and when the name chose nothing lets line 1
  // choose (LanguageForFirstLine).
  void LoadText(const std::string& fileName, std::string_view bytes);
  // Installs the lexer of that language name, else the fallback multi-lexer.
  void SelectLanguage(std::string_view languageName);

  void PrevMisprint();
  void NextMisprint();
  bool HasPrevMisprint() const;
  bool HasNextMisprint() const;

private:
  const MisprintRecord* FindMisprint(bool next) const;

  TSynEdit& editor_;
  std::unique_ptr<TLexerSet> lexers_;
  std::unique_ptr<TSpellCheckPlugin> plugin_;
};

}  // namespace qm
