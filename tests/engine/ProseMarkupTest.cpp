#include "engine/ProseMarkup.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// A line, a word of it (at its first occurrence) and the expected answer.
struct Case {
  std::u16string line;
  std::u16string word;
  bool inString;
  bool expected;
};

// Columns of the first occurrence of word in line at or after from.
std::pair<int, int> Span(const std::u16string& line, const std::u16string& word, size_t from = 0) {
  const size_t at = line.find(word, from);
  EXPECT_NE(at, std::u16string::npos);
  return {static_cast<int>(at) + 1, static_cast<int>(at + word.size())};
}

TEST(ProseMarkup, DocTagsFieldMarkersAndHtmlTags) {
  // clang-format off
  const Case cases[] = {
      {u" * @param count the number", u"param", false, true},
      {u"/** @return nothing */", u"return", false, true},
      {u"/// \\brief Short.", u"brief", false, true},
      {u"see {@link Foo}", u"link", false, true},
      {u"mail me@home today", u"home", false, false},        // not at a tag's start
      {u"\"a \\tdone\"", u"tdone", true, false},               // in a string "\" is an escape
      {u"    :param name: the thing", u"param", true, true},
      {u":rtype: int", u"rtype", true, true},
      {u":raises ValueError: when", u"raises", true, true},
      {u"say :param here", u"param", true, false},              // not first on its line
      {u" * <th scope=\"col\">", u"th", false, true},
      {u" * <th scope=\"col\">", u"scope", false, true},
      {u" * <tt>x</tt>", u"tt", false, true},
      {u" * a < b and c=1", u"c", false, false},               // "<" not opening a tag
      {u" * x > y, width=3", u"width", false, false},
      {u"#  0x82 -> <control>", u"control", false, false},    // not an element of HTML
      {u" * <LI>item", u"LI", false, true},
      {u" * <span class=\"x\">", u"class", false, true},
      {u" * <widget class=\"x\">", u"class", false, false},
      {u" * the value", u"value", false, false},
      {u"Use the :prop_tgt:`LINK_OPTIONS` property", u"tgt", false, true},   // reStructuredText roles
      {u"Use the :prop_tgt:`LINK_OPTIONS` property", u"prop", false, true},
      {u"see :py:meth:`run`", u"meth", true, true},
      {u"a ratio 1:tgt:`x` here", u"tgt", false, false},                   // ":" inside a word
      {u"the rule :tgt: applies", u"tgt", false, false},                   // no "`" after it
      {u".. versionadded:: 3.14", u"versionadded", false, true},           // directives
      {u"    .. code-block:: cmake", u"block", true, true},
      {u"# .. deprecatd:: 1.0", u"deprecatd", false, true},
      {u"see the .. versionadded:: mark", u"versionadded", false, false},  // prose before it
      {u".. versionadded: 3.14", u"versionadded", false, false},           // one ":" only
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto [start, end] = Span(c.line, c.word);
    EXPECT_EQ(IsDocTagWord(c.line, start, end, c.inString), c.expected) << std::string(c.word.begin(), c.word.end());
  }
  // A tag's "<" is looked for a short way back only, so that a long line
  // does not cost the square of its length.
  const std::u16string longTag = u" * <span " + std::u16string(600, u'x') + u" class=\"a\">";
  const auto [classStart, classEnd] = Span(longTag, u"class");
  EXPECT_FALSE(IsDocTagWord(longTag, classStart, classEnd, false));
  // Runs of name characters are looked along a short way only.
  std::u16string longRole = u":";
  for (int i = 0; i < 300; ++i) longRole += u"w_";
  longRole += u"v:`x`";
  // Neither end of a 600-character role name is reached from its words.
  EXPECT_FALSE(IsDocTagWord(longRole, 2, 2, false));
  const auto [lastStart, lastEnd] = Span(longRole, u"v");
  EXPECT_FALSE(IsDocTagWord(longRole, lastStart, lastEnd, false));
  // The closing tag's name, not the opening one's.
  const std::u16string line = u" * <tt>x</tt>";
  const auto [start, end] = Span(line, u"tt", 8);
  EXPECT_TRUE(IsDocTagWord(line, start, end, false));
}

TEST(ProseMarkup, EscapesAndFormatsAtTheStartOfAWord) {
  struct Escape {
    std::u16string line, word;
    int expected;
  };
  // clang-format off
  const Escape cases[] = {
      {u"\"Hello\\nWorld\"", u"nWorld", 1},
      {u"\"\\tdone\"", u"tdone", 1},
      {u"\"\\\\nothing\"", u"nothing", 0},          // the backslash is escaped itself
      {u"\"\\x1bHello\"", u"x1bHello", 8},          // a coded character: the whole word
      {u"\"\\u00e9tude\"", u"u00e9tude", 9},
      {u"\"\\033Red\"", u"033Red", 6},
      {u"\"\\xylophone\"", u"xylophone", 0},         // no hex digit: not an escape
      {u"\"\\query\"", u"query", 0},
      {u"\"%s\"", u"s", 1},
      {u"\"%zd bytes\"", u"zd", 2},
      {u"\"%-8lu\"", u"lu", 2},
      {u"\"%.3f\"", u"f", 1},
      {u"\"100%done\"", u"done", 0},                // letters after the conversion: prose
      {u"\"%%d\"", u"d", 0},                        // "%%" is a percent sign
      {u"\"the word\"", u"word", 0},
  };
  // clang-format on
  for (const Escape& c : cases) {
    const auto [start, end] = Span(c.line, c.word);
    EXPECT_EQ(EscapeOrFormatLength(c.line, start, end), c.expected) << std::string(c.word.begin(), c.word.end());
  }
}

TEST(ProseMarkup, PartsOfQualifiedNames) {
  const std::u16string line = u"\"timezone.excity.Asia/Aden\" see os.path, the end. Then _a.b_ 3.x";
  for (const std::u16string word : {u"timezone", u"excity", u"Asia", u"os", u"path"}) {
    const auto [start, end] = Span(line, word);
    EXPECT_TRUE(IsQualifiedNamePart(line, start, end)) << std::string(word.begin(), word.end());
  }
  for (const std::u16string word : {u"Aden", u"see", u"end", u"Then"}) {
    const auto [start, end] = Span(line, word);
    EXPECT_FALSE(IsQualifiedNamePart(line, start, end)) << std::string(word.begin(), word.end());
  }
}

TEST(ProseMarkup, BraceFormatFields) {
  const std::u16string line = u"\"{name} and {0:>10} and {value!r} and {open\"";
  for (const std::u16string word : {u"name", u"value"}) {
    const auto [start, end] = Span(line, word);
    EXPECT_TRUE(IsBraceField(line, start, end));
  }
  const auto [start, end] = Span(line, u"open");
  EXPECT_FALSE(IsBraceField(line, start, end));
  const auto [s2, e2] = Span(line, u"and");
  EXPECT_FALSE(IsBraceField(line, s2, e2));
}

}  // namespace
}  // namespace qm
