/*
 * Follows a markup document's tags token by token and tells whether text lies inside an element
 * whose lang or xml:lang names an uncovered primary language. Feed reads tag openings, element
 * names, attribute names and values, and EndTag commits a tag at its closing '>'. foreignDepth_,
 * level_ and foreignLevel_ decide when the foreign element ends.
 */
#include "engine/ForeignText.h"

#include "platform/CaseMap.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

bool OneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::u16string Lowered(std::u16string_view text) { return WideLowerCase(std::u16string(text)); }

}  // namespace

// Stops at the first '-', '_' or non-ASCII character, so "de-CH" gives "de"; quotes before that
// point are skipped.
std::string PrimaryLanguage(std::u16string_view tag) {
  std::string language;
  for (char16_t ch : tag) {
    if (ch == u'"' || ch == u'\'') continue;
    if (ch == u'-' || ch == u'_' || ch > 0x7F) break;
    language += AsciiLower(static_cast<char>(ch));
  }
  return language;
}

TForeignTextTracker::TForeignTextTracker(std::vector<std::string> languages) : languages_(std::move(languages)) {}

bool TForeignTextTracker::Covered(const std::string& language) const {
  // An empty language list, or a tag without a language, counts as covered, so such text is never
  // foreign.
  return languages_.empty() || language.empty() ||
         std::find(languages_.begin(), languages_.end(), language) != languages_.end();
}

void TForeignTextTracker::EndTag(std::u16string_view token) {
  const bool selfClosing = token.size() >= 2 && token.substr(token.size() - 2) == u"/>";
  // Feed counted a self-closing tag named like the foreign element as an opening, so that count is
  // taken back here; self-closing tags never raise level_ and never start foreign text.
  if (selfClosing && !closing_ && foreignDepth_ > 0 && element_ == foreign_) --foreignDepth_;
  if (closing_ || selfClosing) {
    inTag_ = false;
    awaitingName_ = awaitingLanguage_ = false;
    return;
  }
  // Only the outermost uncovered element is recorded; elements inside it only change
  // foreignDepth_, and only when they share its name.
  if (foreignDepth_ == 0 && !Covered(tagLanguage_)) {
    foreign_ = element_;
    foreignDepth_ = 1;
    foreignLevel_ = level_;
  }
  ++level_;
  inTag_ = false;
  awaitingName_ = awaitingLanguage_ = false;
}

bool TForeignTextTracker::Feed(const std::string& attributeName, std::u16string_view token) {
  if (token == u"<" || token == u"</") {
    inTag_ = awaitingName_ = true;
    closing_ = token == u"</";
    awaitingLanguage_ = false;
    element_.clear();
    tagLanguage_.clear();
    return false;
  }
  // Text between tags is foreign exactly while a foreign element is open.
  if (!inTag_) return foreignDepth_ > 0;
  if (awaitingName_ && OneOf(attributeName, {"ElementName", "ReservedWord", "UnknownWord"})) {
    awaitingName_ = false;
    const bool slash = !token.empty() && token.front() == u'/';
    closing_ = closing_ || slash;
    element_ = Lowered(token.substr(slash ? 1 : 0));
    if (closing_ && level_ > 0) --level_;
    if (foreignDepth_ > 0 && element_ == foreign_) foreignDepth_ += closing_ ? -1 : 1;
    // A closing tag out to the foreign element's level ends it too, when
    // its name was mistyped.
    if (closing_ && level_ <= foreignLevel_) foreignDepth_ = 0;
    return false;
  }
  if (OneOf(attributeName, {"AttributeName", "Identifier", "NamespaceAttributeName"})) {
    const std::u16string name = Lowered(token);
    awaitingLanguage_ = name == u"xml:lang" || name == u"lang";
    return false;
  }
  if (awaitingLanguage_ && OneOf(attributeName, {"AttributeValue", "Value"})) {
    tagLanguage_ = PrimaryLanguage(token);
    awaitingLanguage_ = false;
    return false;
  }
  if (!token.empty() && token.back() == u'>') EndTag(token);
  return false;
}

}  // namespace qm
