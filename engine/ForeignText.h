// Text that markup marks as written in a language ("xml:lang", "lang") that
// none of the open dictionaries covers: checking it against them would only
// report its every word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The primary language of a language tag: "de-CH" and "de_DE" give "de";
// lower case, quotes around it dropped.
std::string PrimaryLanguage(std::u16string_view tag);

// Follows the tags of a markup document token by token, in document order,
// from the first line on.
class TForeignTextTracker {
public:
  // languages: the primary languages the dictionaries cover; with none, no
  // text counts as foreign.
  explicit TForeignTextTracker(std::vector<std::string> languages);

  // Takes the next token (its attribute's name and text); whether it is text
  // inside an element marked as a language none of the languages covers.
  bool Feed(const std::string& attributeName, std::u16string_view token);

private:
  bool Covered(const std::string& language) const;
  void EndTag(std::u16string_view token);

  std::vector<std::string> languages_;
  bool inTag_ = false;
  bool closing_ = false;
  bool awaitingName_ = false;
  bool awaitingLanguage_ = false;
  std::u16string element_;   // the name of the tag being read
  std::string tagLanguage_;  // its language attribute, when it has one
  std::u16string foreign_;   // the element whose text is foreign
  int foreignDepth_ = 0;     // its nesting, 0 outside it
  int level_ = 0;            // elements open (void elements of HTML too)
  int foreignLevel_ = 0;     // level_ outside the foreign element
};

}  // namespace qm
