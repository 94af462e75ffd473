/*
 * Checks TMultiOptions, an ordered set of named TOptionsList sections, as it is turned into and
 * out of bracketed section text, files and streams. Sections() flattens each section, in position
 * order, to its name and lines, so a whole result compares in one expectation.
 */
#include "persistence/MultiOptions.h"

#include "platform/Files.h"
#include "streams/MemoryStream.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::pair<std::string, Lines>> Sections(TMultiOptions& options) {
  std::vector<std::pair<std::string, Lines>> out;
  for (int i = 0; i < options.Count(); ++i) {
    TOptionsList* section = options.SectionAt(i);
    out.emplace_back(section->SectionName, section->Lines());
  }
  return out;
}

TEST(SectionText, SavesHeadersLinesAndEmptyLineWithCrLf) {
  TMultiOptions options;
  options.GetSection("a")->Add("x=1");
  options.GetSection("b");
  // Every section ends with an empty line, the last one included, lines end with CRLF, and an
  // empty set gives empty text.
  EXPECT_EQ(options.SectionText(), "[a]\r\nx=1\r\n\r\n[b]\r\n\r\n");
  TMultiOptions empty;
  EXPECT_EQ(empty.SectionText(), "");
}

TEST(SectionText, LoadRules) {
  TMultiOptions options;
  // A header is a line that starts with [ and ends with ]. Lines before the first header are
  // dropped, a repeated header clears its section but keeps its place, and [] names a section with
  // an empty name. Lone CR, LF and CRLF all end lines.
  options.SetSectionText(
      "orphan=1\n"
      "[en_us]\r\n"
      "Enabled=TRUE\r\n"
      "\r\n"
      "[user]\n"
      " [indented]\n"
      "[open\n"
      "; not a comment\n"
      "[]\r"
      "x\r"
      "[en_us]\n"
      "Enabled=FALSE\n");
  const std::vector<std::pair<std::string, Lines>> expected = {
      {"en_us", {"Enabled=FALSE"}},  // second header emptied it, first position kept
      {"user", {" [indented]", "[open", "; not a comment"}},
      {"", {"x"}},
  };
  EXPECT_EQ(Sections(options), expected);
}

TEST(SectionText, NulEndsTheText) {
  TMultiOptions options;
  // The length of 12 keeps the NUL and what follows in the string; loading stops at the NUL, so
  // [b] is never seen.
  options.SetSectionText(std::string("[a]\nx=1\0\n[b]\n", 12));
  EXPECT_EQ(options.Count(), 1);
}

TEST(SectionText, SectionNamesCompareExactly) {
  TMultiOptions options;
  options.GetSection("en_us");
  // Section lookup is case-sensitive, unlike name lookup within a section, so EN_US becomes a
  // second section at index 1.
  EXPECT_EQ(options.FindSection("EN_US"), nullptr);
  TOptionsList* upper = options.GetSection("EN_US");
  EXPECT_EQ(options.Count(), 2);
  EXPECT_EQ(upper->SectionIndex, 1);
  EXPECT_EQ(options.FindSection("en_us")->SectionIndex, 0);
}

TEST(SectionText, FileRoundTripDropsStrayLines) {
  test::TempDir dir;
  const std::string path = dir.File("dictionaries.dat");
  test::WriteFile(path, "stray\n[de_de]\nPath=x\n\n\n[user]\n");
  TMultiOptions options;
  options.LoadFromFile(path);
  options.SaveToFile(path);
  // The stray line is dropped, and the two blank lines collapse into the single empty line that
  // ends each section.
  EXPECT_EQ(test::ReadFile(path), "[de_de]\r\nPath=x\r\n\r\n[user]\r\n\r\n");

  TMultiOptions copy;
  copy.GetSection("stale");
  // CopyFrom replaces what was there, so stale does not survive.
  copy.CopyFrom(options);
  EXPECT_EQ(Sections(copy), Sections(options));
}

TEST(SectionText, LoadOfMissingFileRaisesAndStreamLoadStartsEmpty) {
  test::TempDir dir;
  TMultiOptions options;
  EXPECT_THROW(options.LoadFromFile(dir.File("missing.dat")), EFileError);
  options.GetSection("old");
  TMemoryStream data;
  data.WriteString("[new]\r\n");
  data.SetPosition(0, soBeginning);
  // Loading from a stream first drops the section already there.
  options.LoadFromStream(data);
  EXPECT_EQ(Sections(options), (std::vector<std::pair<std::string, Lines>>{{"new", {}}}));
}

}  // namespace
}  // namespace qm
