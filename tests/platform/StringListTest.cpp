/*
 * Tests TStringList. SetText splits text into lines and Text joins them. A sorted list keeps its
 * order and applies a duplicate rule under case folding, and Value and SetValue treat lines as
 * name=value pairs. Index errors throw EStringListError.
 */
#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// "a\n\rb" gives an empty middle line, because LF then CR is two breaks while CR then LF is one. A
// NUL ends the text, dropping everything after it.
TEST(StringListText, SplitsOnEveryLineBreakKindAndStopsAtNul) {
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // A trailing break ends the last line without adding an empty one, so "a\r\n\r\n" yields only
    // one empty line.
    list.SetText(c.text);
    EXPECT_EQ(list.Lines(), c.lines) << testing::PrintToString(c.text);
  }
}

TEST(StringListText, JoinsEveryLineWithCrLf) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  list.Add("a");
  list.Add("");
  list.Add("b");
  // Every line, the last one included, is followed by CR LF, and an empty list gives no text at
  // all.
  EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
}

TEST(StringListSorted, KeepsOrderAndAppliesDuplicateRule) {
  TStringList list;
  list.SetSorted(true);
  for (const char* word : {"pear", "Apple", "banana", "apple"}) list.Add(word);
  EXPECT_EQ(list.Lines(), (Lines{"Apple", "banana", "pear"}));  // case-insensitive duplicate ignored

  // Under dupError the same folding that dropped "apple" makes "PEAR" a duplicate of "pear" and
  // throws. dupAccept then lets it in, giving 4 lines.
  list.SetDuplicates(TDuplicates::dupError);
  EXPECT_THROW(list.Add("PEAR"), EStringListError);
  list.SetDuplicates(TDuplicates::dupAccept);
  list.Add("PEAR");
  EXPECT_EQ(list.Count(), 4);

  // Once case-sensitive, "apple" no longer matches "Apple". Inserting at an index is refused on a
  // sorted list.
  list.SetCaseSensitive(true);
  int index = -1;
  EXPECT_FALSE(list.Find("apple", index));
  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
}

TEST(StringListSorted, FoldsNonAsciiLetters) {
  TStringList list;
  list.SetSorted(true);
  list.Add("\xC3\x89t\xC3\xA9");                    // "Été"
  // The lowercase UTF-8 form finds the uppercase entry, so the second Add counts as a duplicate
  // and the count stays 1.
  EXPECT_GE(list.IndexOf("\xC3\xA9t\xC3\xA9"), 0);  // "été"
  list.Add("\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(list.Count(), 1);
}

TEST(StringListValues, ReadWriteAndDeleteByName) {
  TStringList list;
  list.SetText("plain line\r\nKey=1\r\nother=a=b\r\n");
  // Names match regardless of case, and the value is everything after the first '='. A line
  // without '=' and an absent name both give an empty value.
  EXPECT_EQ(list.Value("key"), "1");
  EXPECT_EQ(list.Value("OTHER"), "a=b");
  EXPECT_EQ(list.Value("plain line"), "");
  EXPECT_EQ(list.Value("missing"), "");

  list.SetValue("KEY", "2");
  EXPECT_EQ(list[1], "KEY=2");
  // A new name is appended as a line at the end.
  list.SetValue("new", "x");
  EXPECT_EQ(list[3], "new=x");
  // An empty value deletes the whole line rather than leaving "key=".
  list.SetValue("key", "");
  EXPECT_EQ(list.Lines(), (Lines{"plain line", "other=a=b", "new=x"}));
}

TEST(StringListEdit, IndexErrorsAndMove) {
  TStringList list;
  list.SetText("a\nb\nc");
  // Three lines give valid indexes 0 to 2, so 3 and -1 both throw.
  EXPECT_THROW(list.Get(3), EStringListError);
  EXPECT_THROW(list.Delete(-1), EStringListError);
  // Move takes the line out of index 0 and puts it at index 2, shifting the others up.
  list.Move(0, 2);
  EXPECT_EQ(list.Lines(), (Lines{"b", "c", "a"}));
}

}  // namespace
}  // namespace qm
