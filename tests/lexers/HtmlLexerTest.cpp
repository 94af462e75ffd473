// The HTML lexer: the token rules as a table of lines, the
// reference and tag tables, and a sweep showing that no state and character
// mix yields an empty token or a stuck line.
#include "lexers/SynHTMLSyn.h"

#include "LineCases.h"
#include "TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace qm {
namespace {

using Html = TSynHTMLSyn;

TEST(HtmlLexer, CharacterReferencesInText) {
  Html lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"Fish &amp; chips", 4, "{Text}Fish {EscapeAmpersand}&amp;{Text} chips", 4},
      {"Fish &AMP; chips", 4, "{Text}Fish {EscapeAmpersand}&AMP;{Text} chips", 4},
      {"Fish &foo; chips", 4, "{Text}Fish &foo; chips", 4},
      {"a &#169; b", 4, "{Text}a {EscapeAmpersand}&#169;{Text} b", 4},
      {"a &#169 b", 4, "{Text}a &#169{Text} b", 4},
      {"&#x1F;&#X1f;x", 4, "{EscapeAmpersand}&#x1F;{EscapeAmpersand}&#X1f;{Text}x", 4},
      {"&#xg;", 4, "{Text}&#x{Text}g;", 4},
      // Entries with capitals never match the lower-cased line; their
      // lower-case forms match whatever the case.
      {"&Alpha;&ALPHA;", 4, "{EscapeAmpersand}&Alpha;{EscapeAmpersand}&ALPHA;", 4},
      {"&Agrave;", 4, "{EscapeAmpersand}&Agrave;", 4},
      {"&OElig;", 4, "{EscapeAmpersand}&OElig;", 4},
      {"&ETH;&THORN;", 4, "{EscapeAmpersand}&ETH;{EscapeAmpersand}&THORN;", 4},
      {"x &amp", 4, "{Text}x &amp", 4},
      {"&sup2;&sup;", 4, "{EscapeAmpersand}&sup2;{EscapeAmpersand}&sup;", 4},
      // A state 0 from elsewhere with no reference found ahead: plain text.
      {"&x &lt;", 0, "{Text}&x {EscapeAmpersand}&lt;", 4},
      {"&#65;", 0, "{EscapeAmpersand}&#65;", 4},
  });
  // clang-format on
}

TEST(HtmlLexer, TagsAttributesAndValues) {
  Html lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"<p title='Helo'>Wrold</p>", 4,
       "{Symbol}<{ReservedWord}p{Space} {Identifier}title{Symbol}={Value}'Helo'{Symbol}>{Text}Wrold{Symbol}<"
       "{ReservedWord}/p{Symbol}>",
       4},
      {"<DIV Class=Main>", 4, "{Symbol}<{ReservedWord}DIV{Space} {Identifier}Class{Symbol}={Value}Main{Symbol}>", 4},
      {"<!DOCTYPE html>", 4, "{Symbol}<{ReservedWord}!DOCTYPE{Space} {Identifier}html{Symbol}>", 4},
      {"<blink x=\"a b\">", 4, "{Symbol}<{UnknownWord}blink{Space} {Identifier}x{Symbol}={Value}\"a b\"{Symbol}>", 4},
      {"<a b=c=d>", 4, "{Symbol}<{ReservedWord}a{Space} {Identifier}b{Symbol}={Value}c=d{Symbol}>", 4},
      {"<a b=>c", 4, "{Symbol}<{ReservedWord}a{Space} {Identifier}b{Symbol}={Symbol}>{Text}c", 4},
      {"<a b='x", 4, "{Symbol}<{ReservedWord}a{Space} {Identifier}b{Symbol}={Value}'x", 7},
      {"y' c>", 7, "{Value}y'{Space} {Identifier}c{Symbol}>", 4},
      {"it's\" c>", 8, "{Value}it's\"{Space} {Identifier}c{Symbol}>", 4},
      {"", 8, "", 8},
      {"'v'>", 6, "{Value}'v'{Symbol}>", 4},
      // Quotes outside a value start an attribute name.
      {"<x \"q\">", 4, "{Symbol}<{UnknownWord}x{Space} {Identifier}\"q{Identifier}\"{Symbol}>", 4},
      // As in HTML, a "<" before a blank, a digit, "=" or the line's end
      // opens no tag: it is text, and so is what follows up to the next "<".
      {"< p>", 4, "{Text}< p>", 4},
      {"version < 1.3.4, a <= b, x <2> y", 4, "{Text}version < 1.3.4, a <= b, x <2> y", 4},
      {"a <", 4, "{Text}a <", 4},
      {"<3 x<b>y", 4, "{Text}<3 x{Symbol}<{ReservedWord}b{Symbol}>{Text}y", 4},
      // Inside a tag a "<" is still a symbol that starts a tag name.
      {"< p>", 3, "{Symbol}<{Space} {ReservedWord}p{Symbol}>", 4},
      // An empty tag name only moves on to the attributes.
      {"<.x>", 4, "{Symbol}<{Identifier}.x{Symbol}>", 4},
      {"<\"a\">", 4, "{Symbol}<{Identifier}\"a{Identifier}\"{Symbol}>", 4},
      {"<>", 4, "{Symbol}<{Symbol}>", 4},
      {"<p", 4, "{Symbol}<{ReservedWord}p", 3},
      {"<", 4, "{Text}<", 4},
      {"<", 3, "{Symbol}<", 2},
      {"<&amp; x", 4, "{Symbol}<{Text}&{Text}amp; x", 4},
      {"&x=&y", 3, "{Identifier}&x{Symbol}={Value}&y", 3},
  });
  // clang-format on
}

TEST(HtmlLexer, Comments) {
  Html lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"<!-- Helo -->", 4, "{Comment}<!--{Comment} Helo -->", 4},
      {"<!-->x", 4, "{Comment}<!--{Comment}>{Text}x", 4},
      {"<!--->x", 4, "{Comment}<!--{Comment}->{Text}x", 4},
      {"<!-- a -- b", 4, "{Comment}<!--{Comment} a -- b", 1},
      {"still <b> -->after", 1, "{Comment}still <b> -->{Text}after", 4},
      // "--" at the end of one line and ">" on the next do not close it.
      {"<!-- a --", 4, "{Comment}<!--{Comment} a --", 1},
      {"> b", 1, "{Comment}> b", 1},
      {"", 1, "", 1},
      {"<!- x", 4, "{Symbol}<{UnknownWord}!{Identifier}-{Space} {Identifier}x", 3},
  });
  // clang-format on
}

TEST(HtmlLexer, WhitespaceAndBreaks) {
  const std::string withCr = "ab\rcd";
  Html lexer;
  // clang-format off
  test::CheckCases(lexer, {
      {"a\t\t  b", 4, "{Text}a{Space}\t{Space}\t  {Text}b", 4},
      {"  a b", 4, "{Text}  a b", 4},  // blanks are text inside text
      {"\x01\x02 x", 3, "{Space}\x01\x02 {Identifier}x", 3},
      // A line break inside a line is one blank and does not end a comment.
      {withCr, 1, "{Comment}ab{Space}\r{Comment}cd", 1},
      {withCr, 4, "{Text}ab{Space}\r{Text}cd", 4},
  });
  // clang-format on
}

TEST(HtmlLexer, EntityIndexPointsIntoTheReferenceTable) {
  Html lexer;
  lexer.ResetRangeState();
  EXPECT_EQ(lexer.RangeState(), 4u);
  lexer.StartLine(u"a &Copy; b", 0);
  EXPECT_EQ(test::Utf8(lexer.TokenText()), "a ");
  const auto& references = Html::References();
  const auto copy = std::find(references.begin(), references.end(), u"&copy;") - references.begin();
  EXPECT_EQ(lexer.EntityIndex(), copy);
  EXPECT_EQ(lexer.RangeState(), 0u);
  lexer.NextToken();
  EXPECT_EQ(test::Utf8(lexer.TokenText()), "&Copy;");
  EXPECT_EQ(lexer.TokenKind(), Html::tkAmpersand);
  EXPECT_EQ(lexer.EntityIndex(), -1);
  EXPECT_EQ(lexer.RangeState(), 4u);
}

TEST(HtmlLexer, Tables) {
  const auto& references = Html::References();
  EXPECT_EQ(references.front(), u"&Alpha;");
  EXPECT_EQ(references[41], u"&sigmaf;");
  EXPECT_EQ(references[42], u"&sigma;");
  EXPECT_EQ(references.back(), u"&circ;");
  EXPECT_EQ(std::set<std::u16string_view>(references.begin(), references.end()).size(), references.size());
  for (auto entry : references) EXPECT_TRUE(entry.size() > 2 && entry.front() == u'&' && entry.back() == u';');

  const auto& tags = Html::TagNames();
  const std::set<std::string_view> names(tags.begin(), tags.end());
  EXPECT_EQ(names.size(), 202u);
  EXPECT_TRUE(names.count("!doctype"));
  for (auto tag : tags) {
    EXPECT_TRUE(std::none_of(tag.begin(), tag.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << tag;
    if (tag.front() == '/') {
      EXPECT_TRUE(names.count(tag.substr(1))) << tag;
    }
  }
}

TEST(HtmlLexer, Attributes) {
  Html lexer;
  std::vector<std::string> names;
  for (int i = 0; i < lexer.AttributeCount(); ++i) names.push_back(lexer.AttributeAt(i)->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Comment", "EscapeAmpersand", "Identifier", "ReservedWord", "Space",
                                             "Symbol", "Text", "UnknownWord", "Value"}));
  EXPECT_EQ(lexer.DefaultAttribute(SYN_ATTR_STRING), nullptr);
  EXPECT_EQ(lexer.DefaultAttribute(SYN_ATTR_WHITESPACE)->Name(), "Space");
  EXPECT_EQ(lexer.DefaultAttribute(SYN_ATTR_COMMENT)->Name(), "Comment");
  EXPECT_EQ(lexer.DefaultAttribute(SYN_ATTR_KEYWORD)->Name(), "ReservedWord");
  EXPECT_EQ(lexer.LanguageName(), "HTML");
  EXPECT_EQ(lexer.DefaultFilter(), "HTML Documents (*.htm;*.html)|*.htm;*.html");
  EXPECT_FALSE(lexer.ScanCaseSensitive());
}

// Lines glued from pieces that exercise every step, lexed from every state:
// tokens must be non-empty, contiguous and reach the line end.
TEST(HtmlLexer, NoStateAndCharacterMixYieldsAnEmptyOrStuckToken) {
  const std::u16string pieces[] = {u"<",  u">",  u"=",  u"&", u"&amp;", u"&#1;",   u"&#x", u"#",
                                   u"\"", u"'",  u"-",  u"!", u"<!--",  u"-->",    u"a",   u"P",
                                   u" ",  u"\t", u"\r", u"/", u";",     u"\u00E9", u"1"};
  Html lexer;
  std::mt19937 random(12345);
  auto check = [&](const std::u16string& line, uint32_t state) {
    lexer.SetRangeState(state);
    lexer.StartLine(line, 0);
    int expected = 0;
    for (size_t n = 0; !lexer.AtLineEnd(); ++n) {
      ASSERT_LE(n, line.size()) << test::Utf8(line) << " state " << state;
      ASSERT_EQ(lexer.TokenStart(), expected) << test::Utf8(line) << " state " << state;
      ASSERT_FALSE(lexer.TokenText().empty()) << test::Utf8(line) << " state " << state;
      expected += static_cast<int>(lexer.TokenText().size());
      lexer.NextToken();
    }
    ASSERT_EQ(expected, static_cast<int>(line.size())) << test::Utf8(line) << " state " << state;
  };
  const size_t count = std::size(pieces);
  for (uint32_t state = 0; state <= 9; ++state) {
    for (size_t a = 0; a < count; ++a)
      for (size_t b = 0; b < count; ++b) check(pieces[a] + pieces[b], state);
    for (int i = 0; i < 2000; ++i) {
      std::u16string line;
      const int length = 1 + static_cast<int>(random() % 8);
      for (int k = 0; k < length; ++k) line += pieces[random() % count];
      check(line, state);
    }
  }
}

}  // namespace
}  // namespace qm
