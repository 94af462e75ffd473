/*
 * Tests TBaseline, the store of known misprints. It covers the text form (a header line, then
 * sorted FILE, WORD, COUNT, LINE entries with escapes), how found misprints are matched against
 * it, the digest kept for long lines, the errors for damaged text, and how saving writes through
 * links. Line numbers never enter the baseline; entries are matched by file, word and line text.
 */
#include "cli/Baseline.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

namespace qm::cli {
namespace {

// The line text is held by a shared pointer, so misprints on one line can share it, as the
// long-line test does.
TFoundMisprint Misprint(int line, std::u16string word, std::u16string lineText) {
  TFoundMisprint misprint;
  misprint.line = line;
  misprint.word = std::move(word);
  misprint.lineText = std::make_shared<const std::u16string>(std::move(lineText));
  return misprint;
}

// Reduces misprints to their line numbers so that a comparison checks both order and repeats.
std::vector<int> LinesOf(const std::vector<TFoundMisprint>& misprints) {
  std::vector<int> lines;
  for (const auto& misprint : misprints) lines.push_back(misprint.line);
  return lines;
}

// Sorted, counted, escaped, and read back the same.
TEST(Baseline, TextIsSortedCountedAndReadBack) {
  TBaseline baseline;
  baseline.Add("src/b.c", Misprint(9, u"tset", u"// tset\tand tset"));
  baseline.Add("src/a.c", Misprint(3, u"wrold", u"x = \"hello\\wrold\"\r"));
  // Adding the same misprint again raises its entry's count to 2 rather than adding a second
  // entry.
  baseline.Add("src/b.c", Misprint(9, u"tset", u"// tset\tand tset"));
  baseline.Add("src/b.c", Misprint(2, u"helo", u"// helo"));
  baseline.Add("src/\u00E4.c", Misprint(1, u"\u00FCber", u"// \u00FCber"));
  // Entries sort by file, then by word. Backslashes are doubled, tab and CR are escaped, and
  // UTF-16 text comes out as UTF-8.
  const std::string text =
      "# quillon-check baseline 1\n"
      "src/a.c\twrold\t1\tx = \"hello\\\\wrold\"\\r\n"
      "src/b.c\thelo\t1\t// helo\n"
      "src/b.c\ttset\t2\t// tset\\tand tset\n"
      "src/\xC3\xA4.c\t\xC3\xBC"
      "ber\t1\t// \xC3\xBC"
      "ber\n";
  EXPECT_EQ(baseline.Text(), text);
  EXPECT_EQ(TBaseline::Parse(text, "b.txt").Text(), text);
  // Windows line ends and a byte order mark from an editor do no harm.
  std::string edited = "\xEF\xBB\xBF";
  for (char c : text) edited += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(TBaseline::Parse(edited, "b.txt").Text(), text);
}

// Entries match by file, word and line text, wherever the line moved; of
// identical misprints on identical lines the first COUNT are known.
TEST(Baseline, OnlyMisprintsBeyondTheBaselineAreUnknown) {
  const TBaseline baseline = TBaseline::Parse(
      "# quillon-check baseline 1\n"
      "a.c\ttset\t2\t// tset\n"
      "a.c\thelo\t1\t// helo wrold\n",
      "b.txt");
  // clang-format off
  const std::vector<TFoundMisprint> found = {
      Misprint(1, u"tset", u"// tset"),
      Misprint(5, u"helo", u"// helo wrold"),
      Misprint(5, u"wrold", u"// helo wrold"),  // a new word on a known line
      Misprint(7, u"tset", u"// tset"),
      Misprint(8, u"tset", u"// tset"),         // a third
      Misprint(9, u"tset", u"//  tset"),        // another line
  };
  // clang-format on
  EXPECT_EQ(LinesOf(baseline.Unknown("a.c", found)), (std::vector<int>{5, 8, 9}));
  EXPECT_EQ(LinesOf(baseline.Unknown("b.c", found)), (std::vector<int>{1, 5, 5, 7, 8, 9}));
  EXPECT_TRUE(baseline.Unknown("a.c", {}).empty());
}

// A long line (minified code) is keyed by its digest and its start, however
// many misprints it has; a change anywhere in it makes them new.
TEST(Baseline, ALongLineIsKeyedByItsDigest) {
  // Both misprints share one line of over 3000 characters and carry no line number.
  const std::u16string line = u"var a='" + std::u16string(3000, u'x') + u"' // tset wrold";
  const auto shared = std::make_shared<const std::u16string>(line);
  std::vector<TFoundMisprint> found(2);
  found[0].word = u"tset";
  found[1].word = u"wrold";
  for (TFoundMisprint& misprint : found) misprint.lineText = shared;
  TBaseline baseline;
  baseline.Add("m.js", found);
  const std::string text = baseline.Text();
  // The entry does not hold the whole line: its line field starts with the escape \n, and the
  // line's start follows after a space.
  ASSERT_LT(text.size(), 500u) << text;
  EXPECT_NE(text.find("m.js\ttset\t1\t\\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" var a='xxx"), std::string::npos) << text;

  const TBaseline read = TBaseline::Parse(text, "b.txt");
  EXPECT_TRUE(read.Unknown("m.js", found).empty());
  std::u16string edited = line;
  edited[2000] = u'y';
  for (TFoundMisprint& misprint : found) misprint.lineText = std::make_shared<const std::u16string>(edited);
  // A change at index 2000, beyond the stored start, still makes both misprints unknown, so the
  // digest covers the whole line.
  EXPECT_EQ(read.Unknown("m.js", found).size(), 2u);
}

TEST(Baseline, DamagedOrOtherBaselinesAreErrorsNamingTheLine) {
  const std::string header = "# quillon-check baseline 1\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"", "b.txt:1: not a quillon-check baseline (the file is empty)"},
      {"a.c\ttset\t1\t// tset\n",
       "b.txt:1: not a quillon-check baseline (the first line must be \"# quillon-check baseline 1\")"},
      {"# quillon-check baseline 0\n",
       "b.txt:1: baseline format 0 is not the one this quillon-check reads (1); write it anew with --write-baseline"},
      {header + "a.c\ttset\t1\n", "b.txt:2: damaged entry: not FILE<TAB>WORD<TAB>COUNT<TAB>LINE"},
      {header + "\na.c\ttset\t1\t// a\tb\n", "b.txt:3: damaged entry: not FILE<TAB>WORD<TAB>COUNT<TAB>LINE"},
      {header + "a.c\ttset\tone\t// tset\n",
       "b.txt:2: damaged entry: the count \"one\" is not a number from 1 to 1000000000"},
      {header + "a.c\ttset\t0\t// tset\n",
       "b.txt:2: damaged entry: the count \"0\" is not a number from 1 to 1000000000"},
      {header + "a.c\ttset\t99999999999999999999\t// tset\n",
       "b.txt:2: damaged entry: the count \"99999999999999999999\" is not a number from 1 to 1000000000"},
      {header + "a.c\ttset\t1\t// \\x\n", "b.txt:2: damaged entry: a backslash that starts no \\\\, \\t, \\r or \\n"},
      {header + "a.c\ttset\t1\t// \\\n", "b.txt:2: damaged entry: a backslash that starts no \\\\, \\t, \\r or \\n"},
      {header + "\ttset\t1\t// tset\n", "b.txt:2: damaged entry: no file or no word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Any other exception type escapes the catch and fails the test.
    try {
      TBaseline::Parse(c.text, "b.txt");
      ADD_FAILURE() << "no error";
    } catch (const EBaselineError& error) {
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

TEST(Baseline, SavedAtomicallyAndLoaded) {
  test::TempDir dir;
  TBaseline baseline;
  baseline.Add("a.c", Misprint(1, u"tset", u"// tset"));
  baseline.Save(dir.File("b.txt"));
  EXPECT_EQ(TBaseline::Load(dir.File("b.txt")).Text(), baseline.Text());
  EXPECT_THROW(baseline.Save(dir.File("no/such/folder/b.txt")), std::exception);
  try {
    TBaseline::Load(dir.File("missing.txt"));
    FAIL() << "no error";
  } catch (const EBaselineError& error) {
    // rfind at position 0 tests that the message starts with the path followed by ": ".
    EXPECT_EQ(std::string(error.what()).rfind(dir.File("missing.txt") + ": ", 0), 0u) << error.what();
  }
}

// What the path names is written through, never replaced: a link stays a
// link, a hard link stays shared, and what is not a regular file is refused.
TEST(Baseline, SavedThroughLinksAndNeverOverNonRegularFiles) {
  test::TempDir dir;
  TBaseline baseline;
  baseline.Add("a.c", Misprint(1, u"tset", u"// tset"));
  test::WriteFile(dir.File("target.txt"), "old");
  std::filesystem::create_symlink("target.txt", dir.File("link.txt"));
  baseline.Save(dir.File("link.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
  EXPECT_EQ(TBaseline::Load(dir.File("target.txt")).Text(), baseline.Text());

  test::WriteFile(dir.File("one.txt"), "old");
  std::filesystem::create_hard_link(dir.File("one.txt"), dir.File("two.txt"));
  baseline.Save(dir.File("two.txt"));
  // A link count of 2 shows that two.txt was rewritten in place, not replaced by a new file.
  EXPECT_EQ(std::filesystem::hard_link_count(dir.File("two.txt")), 2u);
  EXPECT_EQ(TBaseline::Load(dir.File("one.txt")).Text(), baseline.Text());

  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));
  for (const char* name : {"fifo", "folder"}) {
    SCOPED_TRACE(name);
    // Both are refused with an exception and left as they were.
    EXPECT_THROW(baseline.Save(dir.File(name)), std::exception);
  }
  EXPECT_EQ(std::filesystem::status(dir.File("fifo")).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
}

}  // namespace
}  // namespace qm::cli
