/*
 * Tests for finding foreign-language text in marked-up documents. PrimaryLanguage reduces a
 * language tag to its lower-case primary subtag. TForeignTextTracker is built with the known
 * languages and fed lexer tokens one at a time, each as the lexer's attribute name plus its text;
 * Feed returns true for text inside an element whose language attribute names an unknown language.
 * The Foreign helper collects those texts in order, and the token lists mimic the XML and HTML
 * lexers, whose attribute names differ.
 */
#include "engine/ForeignText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qm {
namespace {

// Both '-' and '_' end the primary subtag, surrounding quotes of either kind are dropped and case
// is folded: "de-CH" gives "de", "'pt_BR'" gives "pt", and the empty tag gives "".
TEST(ForeignText, PrimaryLanguageOfATag) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"de", "de"}, {u"de-CH", "de"}, {u"en_GB", "en"}, {u"\"FR\"", "fr"}, {u"'pt_BR'", "pt"}, {u"", ""},
  };
  for (const auto& [tag, language] : cases) EXPECT_EQ(PrimaryLanguage(tag), language);
}

using Tokens = std::vector<std::pair<std::string, std::u16string>>;

// Which tokens the tracker takes for foreign text.
std::vector<std::u16string> Foreign(const Tokens& tokens, std::vector<std::string> languages = {"en"}) {
  // Tokens go in in document order, since whether a text is foreign depends on the elements opened
  // and closed before it; the default known language is "en".
  TForeignTextTracker tracker(std::move(languages));
  std::vector<std::u16string> foreign;
  for (const auto& [attribute, text] : tokens)
    if (tracker.Feed(attribute, text)) foreign.push_back(text);
  return foreign;
}

// <m><c xml:lang="de">Dokument <b>fett</b></c><c xml:lang="en_GB">colour</c><c>Text</c></m> as the XML lexer gives it.
const Tokens kXml = {
    {"Symbol", u"<"},
    {"ElementName", u"m"},
    {"Symbol", u">"},
    {"Symbol", u"<"},
    {"ElementName", u"c"},
    {"Whitespace", u" "},
    {"AttributeName", u"xml:lang"},
    {"Symbol", u"=\""},
    {"AttributeValue", u"de"},
    {"Symbol", u"\">"},
    {"Text", u"Dokument "},
    {"Symbol", u"<"},
    {"ElementName", u"b"},
    {"Symbol", u">"},
    {"Text", u"fett"},
    {"Symbol", u"</"},
    {"ElementName", u"b"},
    {"Symbol", u">"},
    {"Symbol", u"</"},
    {"ElementName", u"c"},
    {"Symbol", u">"},
    {"Symbol", u"<"},
    {"ElementName", u"c"},
    {"Whitespace", u" "},
    {"AttributeName", u"xml:lang"},
    {"Symbol", u"=\""},
    {"AttributeValue", u"en_GB"},
    {"Symbol", u"\">"},
    {"Text", u"colour"},
    {"Symbol", u"</"},
    {"ElementName", u"c"},
    {"Symbol", u">"},
    {"Symbol", u"<"},
    {"ElementName", u"c"},
    {"Symbol", u">"},
    {"Text", u"Text"},
    {"Symbol", u"</"},
    {"ElementName", u"c"},
    {"Symbol", u">"},
};

TEST(ForeignText, ElementsMarkedAsAnotherLanguage) {
  // Text in the "de" element counts, including the nested <b>. "en_GB" reduces to the known "en",
  // and the unmarked <c> inherits no language, so neither is reported.
  EXPECT_EQ(Foreign(kXml), (std::vector<std::u16string>{u"Dokument ", u"fett"}));
  EXPECT_EQ(Foreign(kXml, {"en", "de"}), std::vector<std::u16string>{});  // a German dictionary is open
  // With no language known nothing is reported, not even German.
  EXPECT_EQ(Foreign(kXml, {}), std::vector<std::u16string>{});            // no language known
}

TEST(ForeignText, HtmlTagsVoidElementsAndMistypedClosings) {
  // <p lang="fr">un <br> mot</p> after <x/>: HTML gives "/p" and a quoted value.
  const Tokens html = {
      {"Symbol", u"<"}, {"UnknownWord", u"x"},   {"Symbol", u"/>"},       {"Symbol", u"<"},     {"ReservedWord", u"p"},
      {"Space", u" "},  {"Identifier", u"lang"}, {"Symbol", u"="},        {"Value", u"\"fr\""}, {"Symbol", u">"},
      {"Text", u"un "}, {"Symbol", u"<"},        {"ReservedWord", u"br"}, {"Symbol", u">"},     {"Text", u" mot"},
      {"Symbol", u"<"}, {"ReservedWord", u"/p"}, {"Symbol", u">"},        {"Text", u"after"},
  };
  // The HTML lexer names its tokens differently and quotes the value, yet "fr" is found. The
  // self-closing <x/> and the void <br> open no level, so " mot" is still foreign and "after",
  // past "/p", is not.
  EXPECT_EQ(Foreign(html), (std::vector<std::u16string>{u"un ", u" mot"}));

  // <a><c xml:lang="de">Wort</d> then English: the closing out to the
  // element's level ends the foreign text although its name differs.
  const Tokens mistyped = {
      {"Symbol", u"<"},          {"ElementName", u"a"}, {"Symbol", u">"},
      {"Symbol", u"<"},          {"ElementName", u"c"}, {"AttributeName", u"xml:lang"},
      {"AttributeValue", u"de"}, {"Symbol", u"\">"},    {"Text", u"Wort"},
      {"Symbol", u"</"},         {"ElementName", u"d"}, {"Symbol", u">"},
      {"Text", u"English"},
  };
  // "English" is not reported because the closing tag, though named d, brings nesting back to the
  // level the lang attribute was set at.
  EXPECT_EQ(Foreign(mistyped), (std::vector<std::u16string>{u"Wort"}));
}

}  // namespace
}  // namespace qm
