#include "engine/CheckDirectives.h"

#include "engine/CharClassTable.h"
#include "engine/LineWordScan.h"
#include "lexers/SynHighlighterAttributes.h"
#include "platform/CaseMap.h"

#include <algorithm>
#include <climits>

namespace qm {

namespace {

constexpr std::u16string_view kMarker = u"quillon:";
constexpr int kEnd = INT_MAX;  // the last line, or the last column of a line

constexpr std::u16string_view kIgnore = u"ignore";
constexpr std::u16string_view kDisableNextLine = u"disable-next-line";
constexpr std::u16string_view kDisable = u"disable";
constexpr std::u16string_view kEnable = u"enable";
// The longer command first: "disable" is a prefix of the other.
constexpr std::u16string_view kCommands[] = {kDisableNextLine, kDisable, kEnable, kIgnore};

bool IsLetter(char16_t ch) { return WideLower(ch) != WideUpper(ch); }

bool IsNameChar(char16_t ch) { return IsLetter(ch) || (ch >= u'0' && ch <= u'9') || ch == u'_'; }

// A command ends where no name goes on: "disable-->" and "disable*/" are
// commands, "disabled" and "disable-nextline" are not.
bool EndsCommand(std::u16string_view rest) {
  if (rest.empty()) return true;
  if (IsNameChar(rest[0])) return false;
  return !(rest[0] == u'-' && rest.size() > 1 && IsLetter(rest[1]));
}

std::u16string_view CommandAt(std::u16string_view text) {
  for (std::u16string_view command : kCommands)
    if (text.substr(0, command.size()) == command && EndsCommand(text.substr(command.size()))) return command;
  return {};
}

size_t SkipBlanks(std::u16string_view text, size_t at) {
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
  return at;
}

}  // namespace

bool IsCommentAttribute(const std::string& attributeName) {
  return attributeName == "Comment" || attributeName == "Documentation";
}

namespace {

// Lexers whose attribute of that name marks no comment.
struct TNotAComment {
  std::string_view language;
  std::string_view attribute;
};
constexpr TNotAComment kNotComments[] = {{"Python", "Documentation"}};

// Lexers that lex code of other languages as examples: only their own
// attributes hold directives.
constexpr std::string_view kHostsOfExamples[] = {"Markdown"};

bool IsOwnAttribute(const TSynCustomHighlighter& host, const TSynHighlighterAttributes* attribute) {
  for (int i = 0; i < host.AttributeCount(); ++i)
    if (host.AttributeAt(i) == attribute) return true;
  return false;
}

}  // namespace

bool HoldsDirectives(const TSynCustomHighlighter& host, const TSynHighlighterAttributes* attribute) {
  if (!attribute || !IsCommentAttribute(attribute->Name())) return false;
  const std::string language = host.LanguageName();
  for (const TNotAComment& entry : kNotComments)
    if (entry.language == language && entry.attribute == attribute->Name()) return false;
  for (std::string_view examples : kHostsOfExamples)
    if (examples == language) return IsOwnAttribute(host, attribute);
  return true;
}

bool TCheckDirectives::MayHoldDirective(std::u16string_view lineText) {
  return lineText.find(kMarker) != std::u16string_view::npos;
}

void TCheckDirectives::Clear() {
  spans_.clear();
  reach_.clear();
  words_.clear();
  disabled_ = false;
}

void TCheckDirectives::ReadComment(int line, int column, std::u16string_view comment) {
  for (size_t at = comment.find(kMarker); at != std::u16string_view::npos; at = comment.find(kMarker, at + 1)) {
    if (at > 0 && IsNameChar(comment[at - 1])) continue;
    const size_t commandAt = SkipBlanks(comment, at + kMarker.size());
    const std::u16string_view command = CommandAt(comment.substr(commandAt));
    if (command.empty()) continue;
    const TPlace place{line, column + static_cast<int>(at)};
    spans_.push_back({place, {line, column + static_cast<int>(comment.size()) - 1}});
    ApplyCommand(command, place, comment.substr(commandAt + command.size()));
    return;
  }
}

void TCheckDirectives::ApplyCommand(std::u16string_view command, TPlace at, std::u16string_view arguments) {
  if (command == kIgnore) {
    AddWords(arguments);
  } else if (command == kDisableNextLine) {
    spans_.push_back({{at.line + 1, 1}, {at.line + 1, kEnd}});
  } else if (command == kDisable) {
    if (!disabled_) disabledFrom_ = at;
    disabled_ = true;
  } else if (command == kEnable && disabled_) {
    spans_.push_back({disabledFrom_, at});
    disabled_ = false;
  }
}

// Cut as the scan cuts the text it checks, so that each listed word is the
// word the scan would test.
void TCheckDirectives::AddWords(std::u16string_view text) {
  const std::u16string line(text);
  TLineWordScan scan;
  scan.Reset(line);
  const int length = static_cast<int>(line.size());
  for (int column = 1; column <= length;) {
    int start = column;
    int end = column;
    const bool found = scan.WordSpanAt(column, start, end);
    column = found ? end + 1 : column + 1;
    if (!found) continue;
    const std::u16string word = line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start + 1));
    if (std::any_of(word.begin(), word.end(), [](char16_t ch) { return CharClass(ch) == 0; }))
      words_.insert(WideLowerCase(word));
  }
}

void TCheckDirectives::Finish() {
  if (disabled_) spans_.push_back({disabledFrom_, {kEnd, kEnd}});
  disabled_ = false;
  Index();
}

void TCheckDirectives::Index() {
  std::sort(spans_.begin(), spans_.end(), [](const TSpan& a, const TSpan& b) { return a.first < b.first; });
  reach_.clear();
  reach_.reserve(spans_.size());
  for (const TSpan& span : spans_) reach_.push_back(reach_.empty() ? span.last : std::max(reach_.back(), span.last));
}

bool TCheckDirectives::Silences(int line, int column, const std::u16string& word) const {
  // A span holding the place starts at or before it, so the furthest reach
  // of those spans tells.
  const TPlace place{line, column};
  const auto after = std::upper_bound(spans_.begin(), spans_.end(), place,
                                      [](const TPlace& p, const TSpan& span) { return p < span.first; });
  if (after != spans_.begin() && place <= reach_[static_cast<size_t>(after - spans_.begin()) - 1]) return true;
  return !words_.empty() && words_.count(WideLowerCase(word)) > 0;
}

void TCheckDirectives::LinesInserted(int firstLine, int count) { MoveLines(firstLine, count, firstLine); }

void TCheckDirectives::LinesDeleted(int firstLine, int count) { MoveLines(firstLine + count, -count, firstLine); }

// Lines from firstLine on move by delta; places on the lines from
// collapseTo up to firstLine (those deleted) go to the start of collapseTo.
void TCheckDirectives::MoveLines(int firstLine, int delta, int collapseTo) {
  const auto move = [&](TPlace& place) {
    if (place.line == kEnd) return;
    if (place.line >= firstLine)
      place.line += delta;
    else if (place.line >= collapseTo)
      place = {collapseTo, 1};
  };
  for (TSpan& span : spans_) {
    move(span.first);
    move(span.last);
  }
  Index();
}

}  // namespace qm
