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
