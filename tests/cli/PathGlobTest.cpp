#include "cli/PathGlob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm::cli {
namespace {

TEST(PathGlob, MatchesAsGitignoreDoes) {
  struct Case {
    const char* pattern;
    const char* path;
    bool folder;
    bool matches;
  };
  // clang-format off
  const Case cases[] = {
      // A name alone matches at any depth, files and folders.
      {"*.min.js",   "a.min.js",          false, true},
      {"*.min.js",   "web/lib/a.min.js",  false, true},
      {"*.min.js",   "a.min.js.map",      false, false},
      {"build",      "build",             true,  true},
      {"build",      "src/build",         false, true},
      {"build",      "build/x.c",         false, false},  // only the path itself: the walk prunes
      {"?.c",        "a.c",               false, true},
      {"?.c",        "ab.c",              false, false},
      {"[ab].c",     "b.c",               false, true},
      {"[!ab].c",    "b.c",               false, false},
      {"*",          ".hidden",           false, true},
      // A trailing slash: folders only.
      {"gen/",       "gen",               true,  true},
      {"gen/",       "gen",               false, false},
      {"gen/",       "src/gen",           true,  true},
      // A slash at the start or inside anchors at the base.
      {"/gen",       "gen",               true,  true},
      {"/gen",       "src/gen",           true,  false},
      {"doc/*.md",   "doc/a.md",          false, true},
      {"doc/*.md",   "x/doc/a.md",        false, false},
      {"doc/*.md",   "doc/sub/a.md",      false, false},  // '*' stays within a name
      // "**" spans any number of names.
      {"**/gen",     "gen",               true,  true},
      {"**/gen",     "a/b/gen",           true,  true},
      {"a/**/z.c",   "a/z.c",             false, true},
      {"a/**/z.c",   "a/b/c/z.c",         false, true},
      {"a/**/z.c",   "b/a/z.c",           false, false},
      {"doc/**",     "doc/x/y.md",        false, true},
      {"doc/**",     "doc",               true,  false},  // what lies below, not the folder
      // Sets, classes and escapes, as Git reads them.
      {"[a-c]x",     "bx",                false, true},
      {"[^a-c]x",    "dx",                false, true},
      {"[[:digit:]]*", "7z",              false, true},
      {"[[:digit:]]*", "z7",              false, false},
      {"\\*.c",     "*.c",               false, true},
      {"\\*.c",     "a.c",               false, false},
      {"\\!x",      "!x",                false, true},
      {"[ab",        "[ab",               false, true},   // no ']': itself
      {"a**b/",      "axyb",              true,  true},   // "**" inside a name is "*"
      {"a/**",       "a/b/c",             false, true},
      {"**/**/c",    "c",                 false, true},
      // Patterns that name nothing match nothing.
      {"",           "a.c",               false, false},
      {"/",          "a",                 true,  false},
      {"!",          "a.c",               false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.path + (c.folder ? "/" : ""));
    EXPECT_EQ(TPathGlob(c.pattern).Matches(c.path, c.folder), c.matches);
  }
}

// Backtracking matchers (fnmatch, Git's) take for ever on these; each match
// here is bounded by the pattern's length times the path's.
TEST(PathGlob, ManyWildcardsAreMatchedInBoundedTime) {
  std::string pattern;
  for (int i = 0; i < 50; ++i) pattern += "**/";
  for (int i = 0; i < 22; ++i) pattern += "a*";
  const TPathGlob glob(pattern + "b");
  std::string deep;
  for (int i = 0; i < 60; ++i) deep += "x/";
  EXPECT_FALSE(glob.Matches(deep + std::string(67, 'a'), false));
  EXPECT_TRUE(glob.Matches(deep + std::string(30, 'a') + "b", false));
  EXPECT_FALSE(TPathGlob("a/**/x/**/x/**/x/**/x/**/x/**/y").Matches("a/" + deep + "z", false));
}

TEST(PathGlob, TheLastMatchingGlobDecides) {
  const std::vector<TPathGlob> globs{TPathGlob("*.c"), TPathGlob("!keep*.c"), TPathGlob("keep-not.c")};
  EXPECT_TRUE(LeftOutByGlobs(globs, "a.c", false));
  EXPECT_FALSE(LeftOutByGlobs(globs, "src/keep.c", false));
  EXPECT_TRUE(LeftOutByGlobs(globs, "keep-not.c", false));
  EXPECT_FALSE(LeftOutByGlobs(globs, "a.h", false));
  EXPECT_TRUE(TPathGlob("!x").Negated());
  EXPECT_FALSE(LeftOutByGlobs({}, "a.c", false));
}

}  // namespace
}  // namespace qm::cli
