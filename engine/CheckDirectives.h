// What the authors of a document tell the checker in its comments. A
// directive is the marker (the lower-case word "quillon" and a colon, then
// optional blanks) followed by one of these commands:
//   ignore WORD...       the words are accepted in the whole document, in
//                        any case ("Teh" too when "teh" is listed);
//   disable-next-line    nothing on the next line is reported;
//   disable ... enable   nothing from the one to the other is reported; a
//                        disable that is never closed runs to the end.
// The marker may stand anywhere in a comment, but not right after a letter,
// digit or underscore. A comment holds one directive, its first; the rest of
// that comment token, from the marker on, is the directive's own text and
// is never reported either. A marker followed by anything else is not a
// directive, so a mistyped command is checked like any other text.
#pragma once

#include "lexers/SynHighlighter.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qm {

// Whether tokens of the attribute of that name are comments (documentation
// comments too), where directives are read.
bool IsCommentAttribute(const std::string& attributeName);

// Whether the directives of a document its lexer host reads are taken from
// tokens of the attribute: the comments and documentation comments of its
// code, but not Python's triple-quoted strings (its "Documentation"), which
// are strings, and in Markdown only its own HTML comments, not the comments
// of the examples in its code blocks. Anywhere else a directive is text.
bool HoldsDirectives(const TSynCustomHighlighter& host, const TSynHighlighterAttributes* attribute);

class TCheckDirectives {
public:
  // Whether a line may hold a directive at all: a search for the marker,
  // done before any line is lexed.
  static bool MayHoldDirective(std::u16string_view lineText);

  // Forgets every directive.
  void Clear();
  // Reads the directive of a comment token that starts at the 1-based
  // column of line. Comments come in document order, then Finish.
  void ReadComment(int line, int column, std::u16string_view comment);
  void Finish();

  bool Empty() const { return spans_.empty() && words_.empty(); }
  // Whether the word at line and column is not to be reported: it lies in
  // a silenced stretch or is one of the ignored words.
  bool Silences(int line, int column, const std::u16string& word) const;

  // count lines were inserted at firstLine or deleted from it: the silenced
  // stretches move with the text until the next full check finds them anew.
  void LinesInserted(int firstLine, int count);
  void LinesDeleted(int firstLine, int count);

private:
  struct TPlace {
    int line;
    int column;
    auto operator<=>(const TPlace&) const = default;
  };
  struct TSpan {
    TPlace first, last;  // both inclusive
  };

  void ApplyCommand(std::u16string_view command, TPlace at, std::u16string_view arguments);
  void AddWords(std::u16string_view text);
  void MoveLines(int firstLine, int delta, int collapseTo);
  // Sorts the spans by their start and notes the furthest end so far.
  void Index();

  std::vector<TSpan> spans_;
  // Per span in order, the furthest last place of it and those before it.
  std::vector<TPlace> reach_;
  std::unordered_set<std::u16string> words_;  // lower case
  bool disabled_ = false;                     // a disable waits for its enable
  TPlace disabledFrom_{};
};

}  // namespace qm
