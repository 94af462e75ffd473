/*
 * Implements the multi-lexer and its schemes, plus a fallback lexer that makes a whole stretch one
 * unattributed token. StartLine copies the line, and FindMarkers splits it by alternately
 * searching the open scheme's end expression and the openable schemes' start expressions.
 * NextToken then hands out each marker as a token of its own and feeds each stretch between
 * markers to the active lexer as a separate line, shifting its token positions back into line
 * coordinates. Scheme setters recompile and report through the owner's Changed, and the range
 * state packs the open scheme, the scheme lexer's state and the default lexer's state into one
 * number.
 */
#include "lexers/SynMultiSyn.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace qm {

namespace {

// Stands in for a missing lexer: the whole stretch is one token without
// attribute, so the line is still covered.
class TPlainTextLexer : public TSynCustomHighlighter {
public:
  std::string LanguageName() const override { return {}; }
  std::u16string FriendlyLanguageName() const override { return {}; }
  // The first call after a line starts makes everything from run_ to the line's end one token; the
  // next call finds run_ at len_ and ends the line.
  void NextToken() override {
    tokenPos_ = run_;
    if (run_ >= len_) {
      SetLineEnd();
    } else {
      run_ = len_;
    }
  }
  TSynHighlighterAttributes* TokenAttribute() const override { return nullptr; }
  int TokenKind() const override { return 0; }
  TSynHighlighterAttributes* DefaultAttribute(int) const override { return nullptr; }
};

// Whether the leftmost match of pattern in a suffix of a text is found by
// its search in the whole text: nothing in it looks at what lies before the
// point where a match attempt starts (a start anchor, word boundaries,
// look-behind, \K, \G). Conservative: any such sign answers false.
bool MatchesSuffixesAlike(std::u16string_view pattern) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t ch = pattern[i];
    // A "^" anywhere, even inside a class such as "[^a]", and any "(?<" answer false.
    if (ch == u'^' || (ch == u'(' && pattern.substr(i, 3) == u"(?<")) return false;
    // The ++i skips the escaped character, so "\^" or "\(" count as literals, while "\b", "\A",
    // "\K" and the like answer false.
    if (ch == u'\\' && i + 1 < pattern.size() &&
        std::u16string_view(u"bBAGK<>").find(pattern[++i]) != std::u16string_view::npos)
      return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- TScheme

TScheme::TScheme(TSynMultiSyn& owner)
    : owner_(owner), markerAttri_(std::make_unique<TSynHighlighterAttributes>("Marker", u"Marker")) {
  markerAttri_->SetBackground(0x0000FFFF);  // yellow: red 255, green 255, blue 0 in BGR order
  markerAttri_->SetStyle(fsBold);
  markerAttri_->InternalSaveDefaultValues();
  // Edits to the marker attribute reach the multi-lexer's OnChange through Changed.
  markerAttri_->OnChange = [this](TSynHighlighterAttributes&) { Changed(); };
}

std::unique_ptr<TRegExpr> TScheme::Compile(std::u16string_view expression, bool caseSensitive) const {
  // An empty text gives no compiled expression, which CanOpen reads as a scheme that cannot open.
  if (expression.empty()) return nullptr;
  return std::make_unique<TRegExpr>(expression, !caseSensitive);
}

void TScheme::SetCaseSensitive(bool value) {
  if (caseSensitive_ == value) return;
  // Both expressions compile before any member changes, so if either throws, the flag and both
  // compiled expressions stay as they were.
  auto start = Compile(startExpr_, value);
  auto end = Compile(endExpr_, value);
  caseSensitive_ = value;
  start_ = std::move(start);
  end_ = std::move(end);
  Changed();
}

void TScheme::SetStartExpr(std::u16string_view expression) {
  if (expression == startExpr_) return;
  // Compiled before the text is stored, so a throw leaves StartExpr and its compiled form still
  // matching each other.
  start_ = Compile(expression, caseSensitive_);
  startExpr_ = expression;
  Changed();
}

void TScheme::SetEndExpr(std::u16string_view expression) {
  if (expression == endExpr_) return;
  // As with the start expression, a throw here changes nothing.
  end_ = Compile(expression, caseSensitive_);
  endExpr_ = expression;
  Changed();
}

void TScheme::SetHighlighter(TSynCustomHighlighter* highlighter) {
  // Checked before the equality test, so passing the owner always throws.
  if (highlighter == &owner_) throw std::invalid_argument("A SynMultiSyn cannot be a Highlighter of its own Schemes.");
  if (highlighter == highlighter_) return;
  highlighter_ = highlighter;
  Changed();
}

void TScheme::Changed() { owner_.Changed(); }

TScheme& TSchemes::Add() {
  items_.push_back(std::make_unique<TScheme>(owner_));
  owner_.Changed();
  return *items_.back();
}

// ----------------------------------------------------------- TSynMultiSyn

TSynMultiSyn::TSynMultiSyn() : schemes_(*this), plain_(std::make_unique<TPlainTextLexer>()) {}

TSynMultiSyn::~TSynMultiSyn() = default;

void TSynMultiSyn::Changed() {
  if (OnChange) OnChange();
}

void TSynMultiSyn::SetDefaultHighlighter(TSynCustomHighlighter* highlighter) {
  if (highlighter == this) throw std::invalid_argument("A SynMultiSyn cannot be its own DefaultHighlighter.");
  if (highlighter == defaultHighlighter_) return;
  defaultHighlighter_ = highlighter;
  Changed();
}

void TSynMultiSyn::RemoveHighlighter(const TSynCustomHighlighter* lexer) {
  if (!lexer) return;
  if (defaultHighlighter_ == lexer) defaultHighlighter_ = nullptr;
  // Writes highlighter_ directly rather than through SetHighlighter, so one Changed follows all
  // the clears.
  for (int i = 0; i < schemes_.Count(); ++i)
    if (schemes_[i].Highlighter() == lexer) schemes_[i].highlighter_ = nullptr;
  Changed();
}

TSynCustomHighlighter& TSynMultiSyn::DefaultLexer() const {
  // Never returns a null lexer: a missing default falls back to plain_.
  return defaultHighlighter_ ? *defaultHighlighter_ : *plain_;
}

TSynCustomHighlighter& TSynMultiSyn::SchemeLexer(int schemeIndex) const {
  // An index outside the schemes, or a scheme without a lexer, also gets plain_.
  if (schemeIndex >= 0 && schemeIndex < schemes_.Count() && schemes_[schemeIndex].Highlighter())
    return *schemes_[schemeIndex].Highlighter();
  return *plain_;
}

TSynCustomHighlighter& TSynMultiSyn::ActiveLexer() const {
  return currentScheme_ >= 0 ? SchemeLexer(currentScheme_) : DefaultLexer();
}

// ---------------------------------------------------------------- states

void TSynMultiSyn::ResetRangeState() {
  currentScheme_ = -1;
  DefaultLexer().ResetRangeState();
  // Kept so that an end marker can restore the default lexer as it was before the scheme opened;
  // here, that is the fresh start state.
  savedDefaultState_ = DefaultLexer().RangeState();
}

void TSynMultiSyn::SetRangeState(uint32_t state) {
  // Decodes RangeState's packing: 427 gives 427 % 8 = 3, so scheme 2; then 53 % 16 = 5 for the
  // scheme lexer and 53 / 16 = 3 for the default lexer. With no scheme open there are no
  // scheme-lexer bits to strip.
  currentScheme_ = static_cast<int>(state % 8) - 1;
  state /= 8;
  if (currentScheme_ >= 0) {
    SchemeLexer(currentScheme_).SetRangeState(state % 16);
    state /= 16;
  }
  savedDefaultState_ = state;
  DefaultLexer().SetRangeState(state);
}

uint32_t TSynMultiSyn::RangeState() const {
  uint32_t state = DefaultLexer().RangeState();
  // With default state 3 and scheme 2 in state 5, this gives (3*16 + 5)*8 + 3 = 427.
  if (currentScheme_ >= 0) state = state * 16 + (SchemeLexer(currentScheme_).RangeState() & 15);
  return state * 8 + static_cast<uint32_t>(currentScheme_ + 1);
}

// --------------------------------------------------------------- markers

bool TSynMultiSyn::CanOpen(int schemeIndex) const {
  const TScheme& scheme = schemes_[schemeIndex];
  // A scheme opens only with both expressions compiled and an enabled lexer; otherwise its start
  // expression is not even searched.
  return scheme.StartRegExpr() && scheme.EndRegExpr() && scheme.Highlighter() && scheme.Highlighter()->Enabled;
}

void TSynMultiSyn::FindMarkers() {
  markers_.clear();
  std::u16string_view rest = line_;
  int offset = 0;
  // Starts from the scheme left open by the previous line, as restored through SetRangeState.
  int scheme = currentScheme_;
  // Schemes (plus one for "none") met since the last match that cut
  // characters: an expression matching the empty text at the start of the
  // rest cuts nothing, and meeting the same scheme twice that way would
  // repeat forever.
  std::array<bool, kMaxOpenableSchemes + 1> stalled{};
  // Per-scheme search memos, valid only within this line.
  std::array<TStartMemo, kMaxOpenableSchemes> memos{};
  const int openable = std::min(schemes_.Count(), kMaxOpenableSchemes);
  while (!rest.empty()) {
    int found = -1;
    int pos = 0;
    int length = 0;
    if (scheme >= 0) {
      TRegExpr* expression = scheme < schemes_.Count() ? schemes_[scheme].EndRegExpr() : nullptr;
      // While a scheme is open, only its end expression is looked for; when it is missing or has
      // no match, the rest of the line stays in the scheme.
      if (!expression || !expression->Exec(rest)) break;
      found = scheme;
      pos = expression->MatchPos();
      length = expression->MatchLen();
    } else {
      for (int i = 0; i < openable && found < 0; ++i)
        if (CanOpen(i) && FindStart(i, rest, offset, memos[static_cast<size_t>(i)], pos, length)) found = i;
      if (found < 0) break;
    }
    const bool open = scheme < 0;
    // A start marker may shrink to its first tag, so that the end marker can be found in the text
    // it gave back.
    if (open) length = StartTagLength(found, rest, pos, length);
    // A zero-length match adds no marker, yet it still switches the scheme below; StartPos is
    // 1-based in the line because offset counts the characters already cut.
    if (length > 0)
      markers_.push_back(TMarker{found, pos + offset, length, open, std::u16string(rest.substr(pos - 1, length))});
    // Everything through the match's last character is cut: a match at pos 3 of length 5 cuts 7,
    // and the next search starts 7 characters further on.
    const int cut = pos + length - 1;
    rest.remove_prefix(static_cast<size_t>(cut));
    offset += cut;
    const int next = open ? found : -1;
    // Any progress clears the stall marks; an empty match at the start of rest marks the scheme
    // just searched, and reaching a marked scheme again ends the search, since it would find the
    // same empty match forever.
    if (cut > 0) {
      stalled.fill(false);
    } else {
      stalled[static_cast<size_t>(scheme + 1)] = true;
      if (stalled[static_cast<size_t>(next + 1)]) break;
    }
    scheme = next;
  }
}

// The leftmost match from an offset stays the leftmost match from any later
// offset up to its start, and a failure stays a failure from every later
// offset, so on a line with many markers each start expression searches the
// line about once rather than once per marker.
bool TSynMultiSyn::FindStart(int schemeIndex, std::u16string_view rest, int offset, TStartMemo& memo, int& pos,
                             int& length) {
  // Searches again when there is no reusable memo or the remembered match starts before offset,
  // meaning it was already passed; a remembered failure (matchAt -1) is never searched again.
  if (memo.from < 0 || (memo.matchAt >= 0 && memo.matchAt < offset)) {
    TRegExpr& start = *schemes_[schemeIndex].StartRegExpr();
    const bool found = start.Exec(rest);
    // The pattern's text decides whether later offsets may reuse this answer; when they may not,
    // from is -1 and the next call searches anew.
    const bool reusable = MatchesSuffixesAlike(start.Expression());
    memo.from = reusable ? offset : -1;
    // Stored 0-based in the line: offset 4 with MatchPos 3 gives 6.
    memo.matchAt = found ? offset + start.MatchPos() - 1 : -1;
    memo.length = found ? start.MatchLen() : 0;
    if (!reusable) {
      pos = start.MatchPos();
      length = start.MatchLen();
      return found;
    }
  }
  if (memo.matchAt < 0) return false;
  // Converts back to 1-based in rest: a match stored at 10, asked for from offset 6, gives pos 5.
  pos = memo.matchAt - offset + 1;
  length = memo.length;
  return true;
}

int TSynMultiSyn::StartTagLength(int schemeIndex, std::u16string_view rest, int pos, int length) {
  const std::u16string_view match = rest.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(length));
  const size_t tagEnd = match.find(u'>');
  // With no ">" in the match, or only one as its last character, the whole match is the marker.
  if (tagEnd == std::u16string_view::npos || tagEnd + 1 == match.size()) return length;
  const int tagLength = static_cast<int>(tagEnd) + 1;
  TRegExpr& end = *schemes_[schemeIndex].EndRegExpr();
  // The end expression searches from just past the first ">"; no match anywhere there keeps the
  // whole match.
  if (!end.Exec(rest.substr(static_cast<size_t>(pos - 1 + tagLength)))) return length;
  // The end tag must lie inside the match and cut characters: an empty end
  // match is no end tag.
  const bool closes = end.MatchLen() > 0 && end.MatchPos() + end.MatchLen() - 1 <= length - tagLength;
  // For <script src="a.js"></script> (28 characters) the tag is 19 long and the end match spans
  // characters 1 to 9 of the 9 left, so the marker shrinks to 19.
  return closes ? tagLength : length;
}

// ---------------------------------------------------------------- tokens

void TSynMultiSyn::StartLine(std::u16string_view line, int lineIndex) {
  // Copied so the stretch views handed to the inner lexers point into line_ while the line is
  // lexed.
  line_.assign(line);
  len_ = static_cast<int>(line_.size());
  lineIndex_ = lineIndex;
  // Markers are found before any token is made, using the scheme state left by the previous line.
  FindMarkers();
  run_ = 0;
  tokenPos_ = 0;
  nextMarker_ = 0;
  currentMarker_ = -1;
  // Produces the first token, so one is ready when StartLine returns.
  NextToken();
}

int TSynMultiSyn::StretchStart() const {
  if (nextMarker_ == 0) return 0;
  const TMarker& last = markers_[static_cast<size_t>(nextMarker_ - 1)];
  // The 0-based index just past that marker: StartPos 3 and Length 5 give 7.
  return last.StartPos + last.Length - 1;
}

std::u16string_view TSynMultiSyn::Stretch() const {
  // The stretch ends just before the next marker (StartPos - 1 is its 0-based index) or at the
  // line's end.
  const int end =
      nextMarker_ < static_cast<int>(markers_.size()) ? markers_[static_cast<size_t>(nextMarker_)].StartPos - 1 : len_;
  return std::u16string_view(line_).substr(static_cast<size_t>(run_), static_cast<size_t>(end - run_));
}

void TSynMultiSyn::NextToken() {
  // run_ is 0-based and StartPos 1-based, so run_ + 1 >= StartPos means the scan has reached the
  // next marker.
  if (nextMarker_ < static_cast<int>(markers_.size()) &&
      run_ + 1 >= markers_[static_cast<size_t>(nextMarker_)].StartPos) {
    const TMarker& marker = markers_[static_cast<size_t>(nextMarker_)];
    if (marker.IsOpen) {
      currentScheme_ = marker.SchemeIndex;
      // The default lexer's state is saved as the scheme opens, and the scheme lexer starts fresh
      // in each region.
      savedDefaultState_ = DefaultLexer().RangeState();
      SchemeLexer(currentScheme_).ResetRangeState();
    }
    currentMarker_ = nextMarker_++;
    tokenPos_ = run_;
    run_ += marker.Length;
    return;
  }

  TSynCustomHighlighter* lexer = &ActiveLexer();
  // The line's first stretch continues the active lexer in the state carried over from the
  // previous line.
  if (run_ == 0 && nextMarker_ == 0) {
    lexer->StartLine(Stretch(), lineIndex_);
  } else if (currentMarker_ >= 0) {
    // After an end marker, the default lexer resumes from the state saved when the scheme opened;
    // after a start marker, the scheme lexer begins its region.
    if (!markers_[static_cast<size_t>(currentMarker_)].IsOpen) {
      currentScheme_ = -1;
      lexer = &DefaultLexer();
      lexer->SetRangeState(savedDefaultState_);
    }
    currentMarker_ = -1;
    lexer->StartLine(Stretch(), lineIndex_);
  } else {
    lexer->NextToken();
  }
  // The inner lexer's positions are relative to its stretch, so the stretch start is added back.
  tokenPos_ = StretchStart() + lexer->TokenStart();
  run_ = tokenPos_ + static_cast<int>(lexer->TokenText().size());
}

// A marker token is never the line end, even when it is the last token on the line.
bool TSynMultiSyn::AtLineEnd() const { return currentMarker_ < 0 && ActiveLexer().AtLineEnd(); }

TSynHighlighterAttributes* TSynMultiSyn::TokenAttribute() const {
  if (currentMarker_ >= 0) return &schemes_[markers_[static_cast<size_t>(currentMarker_)].SchemeIndex].MarkerAttri();
  return ActiveLexer().TokenAttribute();
}

// Marker tokens report kind 0, the same kind the plain fallback gives.
int TSynMultiSyn::TokenKind() const { return currentMarker_ >= 0 ? 0 : ActiveLexer().TokenKind(); }

TSynHighlighterAttributes* TSynMultiSyn::DefaultAttribute(int role) const {
  return ActiveLexer().DefaultAttribute(role);
}

bool TSynMultiSyn::IsIdentifierChar(char16_t ch) const { return ActiveLexer().IsIdentifierChar(ch); }

// ------------------------------------------------------------ attributes

int TSynMultiSyn::AttributeCount() const {
  // A lexer shared by two schemes, or also used as the default, is counted once per use, and
  // AttributeAt lists it that many times.
  int count = schemes_.Count();
  if (defaultHighlighter_) count += defaultHighlighter_->AttributeCount();
  for (int i = 0; i < schemes_.Count(); ++i)
    if (schemes_[i].Highlighter()) count += schemes_[i].Highlighter()->AttributeCount();
  return count;
}

TSynHighlighterAttributes* TSynMultiSyn::AttributeAt(int index) const {
  if (index < 0) return nullptr;
  if (index < schemes_.Count()) return &schemes_[index].MarkerAttri();
  index -= schemes_.Count();
  // walk consumes index: it answers from the lexer whose attributes cover index, else subtracts
  // their count for the next lexer; a null lexer adds nothing.
  auto walk = [&index](const TSynCustomHighlighter* lexer) -> TSynHighlighterAttributes* {
    if (!lexer) return nullptr;
    if (index < lexer->AttributeCount()) return lexer->AttributeAt(index);
    index -= lexer->AttributeCount();
    return nullptr;
  };
  // With two schemes and a default lexer of 10 attributes, index 5 is the default's attribute 3
  // and index 14 is the first scheme lexer's attribute 2.
  if (auto* attribute = walk(defaultHighlighter_)) return attribute;
  for (int i = 0; i < schemes_.Count(); ++i)
    if (auto* attribute = walk(schemes_[i].Highlighter())) return attribute;
  return nullptr;
}

}  // namespace qm
