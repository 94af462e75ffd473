// The word scanner: walks the document position by position, cuts words,
// skips link-like tokens, asks the lexer which token each word stands in, and
// tests the words whose token attribute is in the check scope. A full check
// records every misprint in Misprints; painting underlines the misprints of
// the painted rows with a red wave.
#pragma once

#include "engine/AcceptedWords.h"
#include "engine/CheckDirectives.h"
#include "engine/LineWordScan.h"
#include "engine/MemoryCache.h"
#include "engine/SpellerSet.h"
#include "engine/SynEdit.h"
#include "platform/StringList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qm {

struct TCheckOptions {
  bool IgnoreNumbers = true;     // words holding a digit are correct
  bool IgnoreUppercase = true;   // words that upper-casing leaves alone are correct
  bool IgnoreMixedcase = false;  // words in mixed case are correct
  int32_t MaxWordLength = 32;    // longer words are correct; 0 or less: no limit
  // What the code vouches for; all off is the plain dictionary check.
  bool AcceptCodeNames = false;  // words of the document's identifiers and keywords
  bool AcceptKeywords = false;   // keywords of every lexer
  bool AcceptCompounds = false;  // CamelCase words whose parts are all accepted
  bool SkipDocTags = false;      // "@param", "\brief", ":rtype:", HTML tags in comments
  bool SkipEscapes = false;      // "\n", "\x1b", "%zd", "{name}" in strings
  bool SkipForeignText = false;  // markup text marked as a language no open dictionary is for
};

class TSpellCheckPlugin : public TSynEditPlugin {
public:
  explicit TSpellCheckPlugin(TSynEdit& editor);

  TSynEdit& Editor() const { return Owner(); }
  TCheckOptions CheckOptions;
  // Attribute names whose words are checked; case-insensitive, unsorted.
  TStringList Scope;
  TMemoryCache Misprints{12};
  uint32_t MisprintColor = 0x0000FF;  // red, as 0x00BBGGRR
  // Words accepted before the dictionaries are asked (and CamelCase parts
  // with them); none when null. Never remembered with the dictionaries'
  // verdicts, so another list takes effect at the next word.
  std::shared_ptr<const TAcceptedWords> AcceptedWords;

  // Clears Misprints and records every misprint of the document; first
  // gathers the words of the document's names when that rule is on, and
  // reads the directives of its comments.
  void CheckAll();
  void ScanLines(int firstLine, int lastLine, const TRect* clip, bool painting);
  void AfterPaint(const TRect& clip, int firstRow, int lastRow) override;
  void LinesInserted(int firstLine, int count) override { directives_.LinesInserted(firstLine, count); }
  void LinesDeleted(int firstLine, int count) override { directives_.LinesDeleted(firstLine, count); }
  bool IsCorrectWord(const std::u16string& word, const TCheckOptions& options);
  void PaintUnderline(int x, int y, int width);
  // The dictionaries words are tested with: spellers (which must outlive the
  // plugin or the next call), or, when none, the registry's own.
  void UseSpellers(const TSpellerSet* spellers);

private:
  struct Token {
    int start;  // 1-based column of the first character
    TSynHighlighterAttributes* attribute;
  };
  // The tokens of a line, lexed once from the state stored before it (or
  // those kept from gathering the document facts, during a full check).
  void LexLineTokens(int line, const std::u16string& text);
  // Marks the escapes of the line's string tokens in the scan (see
  // TLineWordScan::MarkEscapes).
  void MarkStringEscapes(const std::u16string& text, TLineWordScan& scan) const;
  // Where the scan of a lexed line goes on from column: column itself while
  // it lies in a token in the scope or before the one stepped towards; else
  // the start of the stretch of non-separators holding the next such token's
  // first column, or past the line's end when no such token follows. The
  // scan steps onto every stretch's start (no word reaches over a
  // separator), so starting there finds the words it would have found.
  struct TScopeCursor {
    size_t token = 0;  // the last token starting at or before the column
    int target = 0;    // the token in the scope the scan is stepping towards
  };
  int ScanColumn(const std::u16string& text, int column, TScopeCursor& cursor);
  TSynHighlighterAttributes* AttributeAt(int column, TScopeCursor& cursor) const;
  // Whether the attribute's name is in Scope; remembered per attribute for
  // the length of one scan (Scope does not change during a scan).
  bool InScope(const TSynHighlighterAttributes* attribute);
  // Narrows the word [start, end] of a token of the attribute to its prose,
  // past an escape or format at its start; false when nothing is left or
  // the word is markup (a tag, a field, a specifier) or a part of a
  // qualified name.
  bool ProseOfWord(const std::u16string& text, const TSynHighlighterAttributes* attribute, int& start, int end) const;
  // The ignored words and the dictionaries' verdict on a word, remembered
  // until any of them changes.
  bool DictionariesAccept(const std::u16string& word);
  // Whether AcceptedWords holds the word.
  bool Listed(const std::u16string& word) const;
  // Clears the remembered answers once the dictionaries or word lists changed.
  void ForgetStaleVerdicts();
  // The rules by which the code vouches for a word the dictionaries reject.
  bool CodeVouches(const std::u16string& word, const TCheckOptions& options);
  bool CompoundAccepted(const std::u16string& word, const TCheckOptions& options);
  // Whether a name of the document that looks like a prose word is one slip
  // away from a word the dictionaries accept; remembered like the verdicts.
  bool NearMiss(const std::u16string& word);
  // Lexes the whole document once: rebuilds names_ from the identifier and
  // keyword tokens and the text of markup's code elements, and foreign_ from
  // the text marked as another language, as the options ask.
  void CollectDocumentFacts();
  // What CollectDocumentFacts makes of a token of an attribute, found once
  // per attribute.
  struct TAttributeRoles {
    bool name;       // its words are names of the code
    bool text;       // markup text (code inside code elements)
    bool stepsCode;  // may open or close a code element
    bool inScope;
  };
  const TAttributeRoles& RolesOf(const TSynHighlighterAttributes* attribute,
                                 std::vector<std::pair<const TSynHighlighterAttributes*, TAttributeRoles>>& known);
  bool InForeignText(int line, int column) const;
  const TSpellerSet& Spellers() const;
  // Reads the directives of the comments on the lines that hold the marker;
  // only those lines are lexed here.
  void FindDirectives();

  std::vector<Token> tokens_;
  // The tokens of the lines in the scope as the document facts were
  // gathered, kept for the scan of the same full check; per line, the range
  // [first, last) of them.
  std::vector<Token> lexedTokens_;
  std::vector<std::pair<size_t, size_t>> lexedLines_;
  std::vector<std::pair<const TSynHighlighterAttributes*, bool>> scopeOfAttribute_;
  // Per line of the last full check, whether it holds a token in the scope;
  // empty when the document was not lexed beforehand.
  std::vector<bool> linesInScope_;
  std::unordered_map<std::u16string, bool> verdicts_;
  std::unordered_map<std::u16string, bool> nearMisses_;
  std::unordered_set<std::u16string> names_;
  // Per line, the columns [first, last] of foreign text.
  std::unordered_map<int, std::vector<std::pair<int, int>>> foreign_;
  uint64_t verdictGeneration_ = ~uint64_t{0};
  const TSpellerSet* spellers_ = nullptr;
  TCheckDirectives directives_;
};

}  // namespace qm
