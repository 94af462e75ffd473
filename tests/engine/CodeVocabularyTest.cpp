/*
 * Checks the word helpers used when spell-checking source code. These split compound identifiers
 * into parts, collect the words a name vouches for, find words one typing slip from an accepted
 * word, track markup elements that hold code, and recognise lexer keywords and the attributes that
 * mark names.
 */
#include "engine/CodeVocabulary.h"

#include <gtest/gtest.h>

#include <set>

namespace qm {
namespace {

using Parts = std::vector<std::u16string>;

// A part starts at a lower-to-upper case change, before the last capital of an upper-case run that
// is followed by lower case (as in XMLHttp), and at a switch between letters and digits. A word
// that gives a single part returns no parts.
TEST(CodeVocabulary, CompoundPartsCutAtCaseChangesAndDigits) {
  // clang-format off
  const std::pair<std::u16string, Parts> cases[] = {
      {u"OnTestIterationEnd", {u"On", u"Test", u"Iteration", u"End"}},
      {u"xmlNodePtr", {u"xml", u"Node", u"Ptr"}},
      {u"XMLHttpRequest", {u"XML", u"Http", u"Request"}},
      {u"IOError", {u"IO", u"Error"}},
      {u"utf8Decoder", {u"utf", u"8", u"Decoder"}},
      {u"Hello", {}},  // no cut: not a compound
      {u"HTML", {}},
      {u"hello", {}},
      {u"x", {}},
      {u"StraßeNamen", {u"Straße", u"Namen"}},
  };
  // clang-format on
  for (const auto& [word, parts] : cases) EXPECT_EQ(CompoundParts(word), parts);
}

// Runs are split at any non-letter. A compound run adds itself, each of its parts, and the
// lower-case form of each, so "xml" is added only once.
TEST(CodeVocabulary, NamesVouchForTheirRunsPartsAndLowerCaseForms) {
  std::unordered_set<std::u16string> names;
  AddNameWords(u"xml_node_ptr", names);
  AddNameWords(u"xmlParserCtxtPtr", names);
  AddNameWords(u"$self->{count}", names);
  const std::set<std::u16string> sorted(names.begin(), names.end());
  EXPECT_EQ(sorted, (std::set<std::u16string>{u"xml", u"node", u"ptr", u"xmlParserCtxtPtr", u"xmlparserctxtptr",
                                              u"Parser", u"parser", u"Ctxt", u"ctxt", u"Ptr", u"self", u"count"}));
}

// Each slip is one swap of neighbouring letters, one letter missing, or one letter added.
TEST(CodeVocabulary, NearAcceptedWordsAreOneSlipAway) {
  const std::set<std::u16string> words = {u"receive", u"length", u"address", u"buff"};
  const auto accepted = [&](const std::u16string& word) { return words.count(word) > 0; };
  for (const char16_t* slip : {u"recieve", u"lenght", u"adress", u"buf", u"receivee"})
    EXPECT_TRUE(NearAcceptedWord(slip, accepted))
        << std::string(slip, slip + std::char_traits<char16_t>::length(slip)).size();
  for (const char16_t* name : {u"ctxt", u"recv", u"mutex", u""}) EXPECT_FALSE(NearAcceptedWord(name, accepted));
}

// Tags are matched without case. An opening tag gives 1 and a closing tag gives -1, whether its
// slash is in the name or in the text before it. A name that only starts with a code element's
// name, such as "prefix", gives 0.
TEST(CodeVocabulary, CodeElementsOfMarkup) {
  for (const char16_t* open : {u"pre", u"CODE", u"kbd", u"samp", u"tt", u"var", u"style"})
    EXPECT_EQ(CodeElementStep(u"<", open), 1);
  for (const char16_t* close : {u"/pre", u"/Code", u"/tt"}) EXPECT_EQ(CodeElementStep(u"<", close), -1);
  EXPECT_EQ(CodeElementStep(u"</", u"pre"), -1);  // XML's closing tags
  EXPECT_EQ(CodeElementStep(u" ", u"pre"), 0);    // a name, not a tag's
  EXPECT_EQ(CodeElementStep(u"", u"code"), 0);
  for (const char16_t* other : {u"p", u"/p", u"prefix", u"", u"/"}) EXPECT_EQ(CodeElementStep(u"<", other), 0);
}

// Keywords match without case, as "Struct" shows.
TEST(CodeVocabulary, KeywordsOfEveryLexerAndNameAttributes) {
  for (const char16_t* word : {u"namespace", u"struct", u"Struct", u"elif", u"begin", u"foreach", u"endif"})
    EXPECT_TRUE(IsLexerKeyword(word));
  for (const char16_t* word : {u"hello", u"recieve", u""}) EXPECT_FALSE(IsLexerKeyword(word));
  for (const char* name : {"Identifier", "ReservedWord", "Key", "Variable", "ElementName", "AttributeName"})
    EXPECT_TRUE(IsNameAttribute(name)) << name;
  for (const char* name : {"Comment", "String", "Documentation", "Text", "Number", "Symbol", "Space"})
    EXPECT_FALSE(IsNameAttribute(name)) << name;
}

}  // namespace
}  // namespace qm
