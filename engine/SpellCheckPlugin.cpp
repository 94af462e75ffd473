#include "engine/SpellCheckPlugin.h"

#include "diagnostics/Keypoints.h"
#include "engine/CharClassTable.h"
#include "engine/CodePages.h"
#include "engine/CodeVocabulary.h"
#include "engine/DictionaryRegistry.h"
#include "engine/ForeignText.h"
#include "engine/LineWordScan.h"
#include "engine/MisprintRecord.h"
#include "engine/ProseMarkup.h"
#include "engine/SpellerLibrary.h"
#include "engine/WordFunctions.h"
#include "lexers/LexerHost.h"
#include "lexers/LineScan.h"
#include "persistence/OptionsStore.h"
#include "platform/CaseMap.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace qm {

TSpellCheckPlugin::TSpellCheckPlugin(TSynEdit& editor) : TSynEditPlugin(editor) {
  for (const char* name : {"Documentation", "Comment", "String", "Text"}) Scope.Add(name);
}

void TSpellCheckPlugin::CheckAll() {
  names_.clear();
  foreign_.clear();
  linesInScope_.clear();
  // The tokens kept by CollectDocumentFacts serve this check's scan only.
  struct TForgetLexedTokens {
    TSpellCheckPlugin& plugin;
    ~TForgetLexedTokens() {
      plugin.lexedTokens_.clear();
      plugin.lexedLines_.clear();
    }
  } forget{*this};
  if (CheckOptions.AcceptCodeNames || CheckOptions.SkipForeignText) CollectDocumentFacts();
  FindDirectives();
  ScanLines(1, Editor().RowCount(), nullptr, false);
}

void TSpellCheckPlugin::CollectDocumentFacts() {
  TSynEdit& editor = Editor();
  TSynCustomHighlighter* lexer = editor.Highlighter();
  if (!lexer) return;
  TForeignTextTracker foreign(CheckOptions.SkipForeignText ? Spellers().Languages() : std::vector<std::string>());
  scopeOfAttribute_.clear();
  linesInScope_.assign(static_cast<size_t>(editor.RowCount()) + 1, false);
  lexedTokens_.clear();
  lexedLines_.assign(static_cast<size_t>(editor.RowCount()) + 1, {0, 0});
  std::vector<std::pair<const TSynHighlighterAttributes*, TAttributeRoles>> roles;
  int codeDepth = 0;           // inside markup's code elements, whose text is code too
  std::u16string_view opener;  // "<" or "</" when the last token was one
  for (int line = 1; line <= editor.RowCount(); ++line) {
    const std::u16string& text = editor.LineText(line);
    BeginLine(*lexer, text, line - 1, editor.RangeStateBefore(line));
    const size_t firstToken = lexedTokens_.size();
    while (!lexer->AtLineEnd()) {
      const TSynHighlighterAttributes* attribute = lexer->TokenAttribute();
      const std::u16string_view token = lexer->TokenText();
      if (!token.empty()) lexedTokens_.push_back({lexer->TokenStart() + 1, lexer->TokenAttribute()});
      if (attribute) {
        const TAttributeRoles& role = RolesOf(attribute, roles);
        if (role.inScope && !token.empty()) linesInScope_[static_cast<size_t>(line)] = true;
        if (CheckOptions.AcceptCodeNames) {
          if (role.stepsCode) codeDepth = std::max(0, codeDepth + CodeElementStep(opener, token));
          if (role.name || (codeDepth > 0 && role.text)) AddNameWords(token, names_);
        }
        if (CheckOptions.SkipForeignText && foreign.Feed(attribute->Name(), token)) {
          const int first = lexer->TokenStart() + 1;
          foreign_[line].emplace_back(first, first + static_cast<int>(token.size()) - 1);
        }
      }
      opener = token == u"<" ? u"<" : token == u"</" ? u"</" : std::u16string_view();
      lexer->NextToken();
    }
    editor.RangeStateLexed(line, lexer->RangeState());
    // Only the lines the scan will visit keep their tokens.
    if (linesInScope_[static_cast<size_t>(line)])
      lexedLines_[static_cast<size_t>(line)] = {firstToken, lexedTokens_.size()};
    else
      lexedTokens_.resize(firstToken);
  }
}

void TSpellCheckPlugin::FindDirectives() {
  directives_.Clear();
  TSynEdit& editor = Editor();
  TSynCustomHighlighter* lexer = editor.Highlighter();
  for (int line = 1; lexer && line <= editor.LineCount(); ++line) {
    const std::u16string& text = editor.LineText(line);
    if (!TCheckDirectives::MayHoldDirective(text)) continue;
    BeginLine(*lexer, text, line - 1, editor.RangeStateBefore(line));
    for (; !lexer->AtLineEnd(); lexer->NextToken()) {
      if (HoldsDirectives(*lexer, lexer->TokenAttribute()))
        directives_.ReadComment(line, lexer->TokenStart() + 1, lexer->TokenText());
    }
    editor.RangeStateLexed(line, lexer->RangeState());
  }
  directives_.Finish();
}

const TSpellCheckPlugin::TAttributeRoles& TSpellCheckPlugin::RolesOf(
    const TSynHighlighterAttributes* attribute,
    std::vector<std::pair<const TSynHighlighterAttributes*, TAttributeRoles>>& known) {
  for (const auto& [seen, roles] : known)
    if (seen == attribute) return roles;
  const std::string& name = attribute->Name();
  const TAttributeRoles roles{IsNameAttribute(name), name == "Text", name == "ReservedWord" || name == "ElementName",
                              InScope(attribute)};
  return known.emplace_back(attribute, roles).second;
}

void TSpellCheckPlugin::AfterPaint(const TRect& clip, int firstRow, int lastRow) {
  ScanLines(Editor().RowToLine(firstRow), Editor().RowToLine(lastRow), &clip, true);
}

void TSpellCheckPlugin::LexLineTokens(int line, const std::u16string& text) {
  tokens_.clear();
  if (static_cast<size_t>(line) < lexedLines_.size()) {
    const auto [first, last] = lexedLines_[static_cast<size_t>(line)];
    tokens_.assign(lexedTokens_.begin() + static_cast<ptrdiff_t>(first),
                   lexedTokens_.begin() + static_cast<ptrdiff_t>(last));
    return;
  }
  TSynCustomHighlighter* lexer = Editor().Highlighter();
  BeginLine(*lexer, text, line - 1, Editor().RangeStateBefore(line));
  while (!lexer->AtLineEnd()) {
    if (!lexer->TokenText().empty()) tokens_.push_back({lexer->TokenStart() + 1, lexer->TokenAttribute()});
    lexer->NextToken();
  }
  Editor().RangeStateLexed(line, lexer->RangeState());
}

void TSpellCheckPlugin::MarkStringEscapes(const std::u16string& text, TLineWordScan& scan) const {
  if (text.find(u'\\') == std::u16string::npos) return;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const TSynHighlighterAttributes* attribute = tokens_[i].attribute;
    if (!attribute || attribute->Name() != "String") continue;
    const int last = i + 1 < tokens_.size() ? tokens_[i + 1].start - 1 : static_cast<int>(text.size());
    scan.MarkEscapes(tokens_[i].start, last);
  }
}

TSynHighlighterAttributes* TSpellCheckPlugin::AttributeAt(int column, TScopeCursor& cursor) const {
  // The last token starting at or before the column; tokens cover the line.
  // Words come in column order, so the cursor mostly steps forward.
  if (tokens_.empty() || tokens_.front().start > column)
    return Editor().Highlighter()->DefaultAttribute(SYN_ATTR_WHITESPACE);
  if (cursor.token >= tokens_.size() || tokens_[cursor.token].start > column) {
    const auto after = std::upper_bound(tokens_.begin(), tokens_.end(), column,
                                        [](int c, const Token& token) { return c < token.start; });
    cursor.token = static_cast<size_t>(std::prev(after) - tokens_.begin());
  }
  while (cursor.token + 1 < tokens_.size() && tokens_[cursor.token + 1].start <= column) ++cursor.token;
  return tokens_[cursor.token].attribute;
}

int TSpellCheckPlugin::ScanColumn(const std::u16string& text, int column, TScopeCursor& cursor) {
  if (tokens_.empty() || column < cursor.target) return column;
  while (cursor.token + 1 < tokens_.size() && tokens_[cursor.token + 1].start <= column) ++cursor.token;
  if (InScope(tokens_[cursor.token].attribute)) return column;
  size_t next = cursor.token + 1;
  while (next < tokens_.size() && !InScope(tokens_[next].attribute)) ++next;
  if (next == tokens_.size()) return static_cast<int>(text.size()) + 1;
  cursor.target = tokens_[next].start;
  int from = cursor.target;
  while (from > column && !IsSeparator(text[static_cast<size_t>(from - 2)])) --from;
  return from;
}

bool TSpellCheckPlugin::InScope(const TSynHighlighterAttributes* attribute) {
  if (!attribute) return false;
  for (const auto& [known, inScope] : scopeOfAttribute_)
    if (known == attribute) return inScope;
  const bool inScope = Scope.IndexOf(attribute->Name()) >= 0;
  scopeOfAttribute_.emplace_back(attribute, inScope);
  return inScope;
}

bool TSpellCheckPlugin::InForeignText(int line, int column) const {
  const auto it = foreign_.find(line);
  if (it == foreign_.end()) return false;
  // The spans come in column order: the last one starting at or before it.
  const auto& spans = it->second;
  const auto after = std::upper_bound(spans.begin(), spans.end(), column,
                                      [](int c, const std::pair<int, int>& span) { return c < span.first; });
  return after != spans.begin() && column <= std::prev(after)->second;
}

bool TSpellCheckPlugin::ProseOfWord(const std::u16string& text, const TSynHighlighterAttributes* attribute, int& start,
                                    int end) const {
  if (CheckOptions.AcceptCodeNames && IsQualifiedNamePart(text, start, end)) return false;
  if (!CheckOptions.SkipDocTags && !CheckOptions.SkipEscapes) return true;
  const bool inString = attribute->Name() == "String";
  if (CheckOptions.SkipEscapes && inString) {
    if (IsBraceField(text, start, end)) return false;
    start += EscapeOrFormatLength(text, start, end);
    if (start > end) return false;
  }
  return !(CheckOptions.SkipDocTags && IsDocTagWord(text, start, end, inString));
}

namespace {

// A word worth testing holds at least one character that is neither a
// separator nor an edge character. The word cutter hands over a lone
// separator (a blank, a parenthesis, a comma, a CJK character) or a run of
// apostrophes as a "word"; the upper-case rule would accept most of them,
// but with that rule off they would be reported as misprints.
bool HasWordCharacter(const std::u16string& text, int start, int end) {
  return std::any_of(text.begin() + (start - 1), text.begin() + end, [](char16_t ch) { return CharClass(ch) == 0; });
}

}  // namespace

void TSpellCheckPlugin::ScanLines(int firstLine, int lastLine, const TRect* clip, bool painting) {
  ProfilePoint profile(1);
  if (!painting) Misprints.Clear();
  scopeOfAttribute_.clear();
  TSynEdit& editor = Editor();
  TSynCustomHighlighter* lexer = editor.Highlighter();
  std::u16string word;
  TLineWordScan scan;
  // In strings, an escape ending a sentence ("done.\n") would otherwise make
  // the last word part of a file name.
  const bool escapes = lexer && CheckOptions.SkipEscapes && StringsTakeBackslashEscapes(lexer->LanguageName());
  for (int line = firstLine; line <= lastLine; ++line) {
    const std::u16string& text = editor.LineText(line);
    const int length = static_cast<int>(text.size());
    scan.Reset(text);
    // A line known to hold no token in the scope is passed over; of the
    // others only the stretches that reach into such tokens are scanned.
    if (!painting && static_cast<size_t>(line) < linesInScope_.size() && !linesInScope_[static_cast<size_t>(line)])
      continue;
    if (lexer && length > 0) {
      LexLineTokens(line, text);
      if (escapes) MarkStringEscapes(text, scan);
    }
    TScopeCursor cursor;
    for (int column = 1; column <= length;) {
      if (lexer) {
        column = ScanColumn(text, column, cursor);
        if (column > length) break;
      }
      int start = column;
      int end = column;
      const bool found = scan.WordSpanAt(column, start, end);
      column = found ? end + 1 : column + 1;
      if (!found || !HasWordCharacter(text, start, end)) continue;

      TPoint pixel;
      if (painting) {
        pixel = editor.BufferToPixel({start, line});
        if (clip && pixel.X > clip->Right) break;
      }
      if (lexer) {
        // A word that starts on code glued to a checked token (a string's
        // prefix: f'Object, u'http://...') is the token's part of it.
        // Cut again from there: what follows may be a link (u'http://...').
        if (start < cursor.target && cursor.target <= end && !InScope(AttributeAt(start, cursor))) {
          int from = cursor.target;
          while (from <= end && IsEdge(text[static_cast<size_t>(from - 1)])) ++from;
          if (from > end) continue;
          const bool again = scan.WordSpanAt(from, start, end);
          column = std::max(column, end + 1);
          start = std::max(start, from);
          if (!again || start > end || !HasWordCharacter(text, start, end)) continue;
        }
        // Code is never checked: its words are not even copied.
        const TSynHighlighterAttributes* attribute = AttributeAt(start, cursor);
        if (!InScope(attribute) || !ProseOfWord(text, attribute, start, end)) continue;
        if (CheckOptions.SkipForeignText && InForeignText(line, start)) continue;
      }
      word.assign(text, static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
      const bool misprint = !IsCorrectWord(word, CheckOptions);
      if (!misprint || directives_.Silences(line, start, word)) continue;
      if (painting) {
        pixel = editor.BufferToPixel({start, line});  // past an escape cut off the word's start
        PaintUnderline(pixel.X, pixel.Y, editor.TextWidth(word));
      } else {
        const MisprintRecord record{start, line, static_cast<int32_t>(word.size())};
        std::memcpy(Misprints.Add(MisprintKey(line, start)), &record, sizeof record);
      }
    }
  }
}

bool TSpellCheckPlugin::IsCorrectWord(const std::u16string& word, const TCheckOptions& options) {
  bool result = true;
  try {
    if (options.MaxWordLength > 0 && static_cast<int>(word.size()) > options.MaxWordLength) return true;
    if (options.IgnoreNumbers &&
        std::any_of(word.begin(), word.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      return true;
    if (options.IgnoreUppercase || options.IgnoreMixedcase) {
      const std::u16string upper = WideUpperCase(word);
      if (options.IgnoreUppercase && word == upper) return true;
      if (options.IgnoreMixedcase) {
        int lower = 0;
        int upperCount = 0;
        for (size_t i = 0; i < upper.size(); ++i) {
          if (IsEdge(upper[i])) continue;
          if (word[i] != upper[i])
            ++lower;
          else if (i > 0)
            ++upperCount;
        }
        if (lower > 0 && upperCount > 0) return true;
      }
    }
    result = false;
    return Listed(word) || DictionariesAccept(word) || CodeVouches(word, options);
  } catch (const std::exception&) {
    return result;
  }
}

void TSpellCheckPlugin::UseSpellers(const TSpellerSet* spellers) {
  if (spellers == spellers_) return;
  spellers_ = spellers;
  verdicts_.clear();
  nearMisses_.clear();
}

const TSpellerSet& TSpellCheckPlugin::Spellers() const { return spellers_ ? *spellers_ : RegistrySpellers(); }

void TSpellCheckPlugin::ForgetStaleVerdicts() {
  const uint64_t generation = DictionaryGeneration();
  if (generation == verdictGeneration_) return;
  verdicts_.clear();
  nearMisses_.clear();
  verdictGeneration_ = generation;
}

bool TSpellCheckPlugin::Listed(const std::u16string& word) const {
  return AcceptedWords && AcceptedWords->Accepts(word);
}

bool TSpellCheckPlugin::DictionariesAccept(const std::u16string& word) {
  ForgetStaleVerdicts();
  if (const auto it = verdicts_.find(word); it != verdicts_.end()) return it->second;

  const bool accepted = Spellers().Accepts(word);
  verdicts_.emplace(word, accepted);
  return accepted;
}

namespace {

constexpr size_t kShortName = 5;

// Letters only, lower case after the first: a name that could be a prose
// word with a slip in it. Short names ("buf", "len") are close to some word
// whatever they mean, and names shaped like code ("xmlNodePtr", "utf8") are
// not slips of prose.
bool ProseShaped(const std::u16string& word) {
  if (word.size() < kShortName) return false;
  return std::all_of(word.begin() + 1, word.end(), [](char16_t ch) { return ch >= u'a' && ch <= u'z'; }) &&
         WideLower(word[0]) != WideUpper(word[0]);
}

}  // namespace

bool TSpellCheckPlugin::CodeVouches(const std::u16string& word, const TCheckOptions& options) {
  if (options.AcceptKeywords && IsLexerKeyword(word)) return true;
  // A misspelt name does not vouch for the same slip in prose ("recieve").
  if (options.AcceptCodeNames && names_.count(word) > 0 && !NearMiss(word)) return true;
  return options.AcceptCompounds && CompoundAccepted(word, options);
}

// The variants are asked of the dictionaries directly: remembering every
// one of them would fill the verdicts with words nobody wrote.
bool TSpellCheckPlugin::NearMiss(const std::u16string& word) {
  if (!ProseShaped(word)) return false;
  ForgetStaleVerdicts();
  if (const auto it = nearMisses_.find(word); it != nearMisses_.end()) return it->second;
  const TSpellerSet& spellers = Spellers();
  const bool near =
      NearAcceptedWord(word, [&spellers](const std::u16string& variant) { return spellers.Accepts(variant); });
  nearMisses_.emplace(word, near);
  return near;
}

// Each part is accepted by the dictionaries, is a number, or is in capitals
// while such words are ignored; one misprint among them makes the whole word
// a misprint.
bool TSpellCheckPlugin::CompoundAccepted(const std::u16string& word, const TCheckOptions& options) {
  const std::vector<std::u16string> parts = CompoundParts(word);
  if (parts.empty()) return false;
  return std::all_of(parts.begin(), parts.end(), [&](const std::u16string& part) {
    if (std::all_of(part.begin(), part.end(), scan::IsDigit)) return true;
    if (options.IgnoreUppercase && part.size() > 1 && part == WideUpperCase(part)) return true;
    return Listed(part) || DictionariesAccept(part);
  });
}

void TSpellCheckPlugin::PaintUnderline(int x, int y, int width) {
  static constexpr int kWave[4] = {0, 1, 2, 1};
  TSynEdit& editor = Editor();
  const int base = y + editor.LineHeight() - 3;
  const int gutter = editor.GutterWidth();
  for (int k = 0; k <= width; ++k) {
    const int column = x + k;
    if (column > gutter) editor.SetPixel(column, base + kWave[k % 4], MisprintColor);
  }
}

}  // namespace qm
