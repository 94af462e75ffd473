/*
 * Checks GlobMatches and TPathFilter. A table of glob and path pairs pins down how "*", "?", "**"
 * and sets treat the "/" between names. A long run of wildcards checks that matching time stays
 * bounded. A filter built from include and exclude lists is then asked about files and folders,
 * and about which of its globs never matched.
 */
#include "cli/PathFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::cli {
namespace {

TEST(PathFilter, GlobsMatchPathsSegmentBySegment) {
  struct Case {
    const char* glob;
    const char* path;
    bool matches;
  };
  // clang-format off
  const Case cases[] = {
      {"*.c",         "a.c",          true},
      {"*.c",         "src/a.c",      false},  // "*" does not cross "/"
      {"src/*.c",     "src/a.c",      true},
      {"src/*.c",     "src/x/a.c",    false},
      {"**/*.c",      "a.c",          true},   // "**" may stand for no folder
      {"**/*.c",      "src/x/a.c",    true},
      {"**/*.c",      "src/x/a.h",    false},
      {"src/**",      "src/x/a.c",    true},
      {"src/**",      "src",          true},
      {"src/**",      "lib/a.c",      false},
      {"src/**/t/*",  "src/t/a",      true},
      {"src/**/t/*",  "src/a/b/t/a",  true},
      {"src/**/t/*",  "src/a/b/u/a",  false},
      {"**/vendor",   "a/vendor",     true},
      {"a?.[ch]",     "ab.h",         true},
      {"a?.[ch]",     "a/.c",         false},  // "?" does not match "/"
      {"./src/*.c",   "src/a.c",      true},
      {"s*c",         "src",          true},
      {"s*c",         "s/c",          false},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The trace names the failing pair, since every row otherwise reports from the same line.
    SCOPED_TRACE(std::string(c.glob) + " ~ " + c.path);
    EXPECT_EQ(GlobMatches(c.glob, c.path), c.matches);
  }
}

// fnmatch and a recursive "**" took for ever on this shape.
TEST(PathFilter, ManyWildcardsAreMatchedInBoundedTime) {
  std::string glob;
  for (int i = 0; i < 50; ++i) glob += "**/x/";
  for (int i = 0; i < 22; ++i) glob += "a*";
  std::string path;
  for (int i = 0; i < 60; ++i) path += "x/";
  // Sixty-seven a's with no closing "b" must fail, while 22 a's then "b" let each "a*" take one a
  // and an empty star.
  EXPECT_FALSE(GlobMatches(glob + "b", path + std::string(67, 'a')));
  EXPECT_TRUE(GlobMatches(glob + "b", path + std::string(22, 'a') + "b"));
}

TEST(PathFilter, IncludeThenExcludeAndTheGlobsThatMatchedNothing) {
  // A file must match an include glob and then no exclude glob; "build" is asked as a folder, so
  // it stops a walk from entering it.
  TPathFilter filter({"**/*.c", "**/*.rs"}, {"build", "**/gen_*", "*.tmp"});
  EXPECT_TRUE(filter.TakesFile("a.c"));
  EXPECT_TRUE(filter.TakesFile("src/b.c"));
  EXPECT_FALSE(filter.TakesFile("src/b.h"));      // not included
  EXPECT_FALSE(filter.TakesFile("src/gen_b.c"));  // included, then excluded
  EXPECT_FALSE(filter.TakesFolder("build"));
  EXPECT_TRUE(filter.TakesFolder("src"));
  EXPECT_EQ(filter.Unmatched(), (std::vector<std::string>{"--include \"**/*.rs\"", "--exclude \"*.tmp\""}));

  // With both lists empty every path is taken, and no glob is left over to report.
  TPathFilter none({}, {});
  EXPECT_TRUE(none.TakesFile("x/y.z"));
  EXPECT_TRUE(none.TakesFolder("x"));
  EXPECT_TRUE(none.Unmatched().empty());
}

}  // namespace
}  // namespace qm::cli
