/*
 * Checks the SARIF log that TSarifReport builds from misprints added one at a time. Each test adds
 * results, parses Text() with nlohmann::json and compares the fixed properties, regions, fixes and
 * artifact URIs. The constructor takes three arguments: the tool version, the base folder that
 * becomes %SRCROOT%, and whether suggestions turn into fixes. Add appends one result per call, in
 * call order. SarifArtifactUri turns a path into a URI relative to the base, or into an absolute
 * file URI when the path lies outside it.
 */
#include "cli/SarifReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qm::cli {
namespace {

using Json = nlohmann::json;

TFoundMisprint Misprint(int line, int column, std::u16string word, std::vector<std::u16string> suggestions = {}) {
  TFoundMisprint misprint;
  misprint.line = line;
  misprint.column = column;
  misprint.word = std::move(word);
  misprint.suggestions = std::move(suggestions);
  return misprint;
}

// The whole text is parsed on each call, so a log that is not valid JSON makes Json::parse throw
// and the test fail.
Json Parsed(const TSarifReport& report) { return Json::parse(report.Text()); }

TEST(SarifReport, TheLogHasTheRequiredPropertiesAndTheResultsInOrder) {
  TSarifReport report("1.1", "/work/tree", true);
  report.Add("src/a.c", Misprint(3, 14, u"tset", {u"test", u"set"}));
  // U+1F600 takes two UTF-16 code units: the end column counts both.
  report.Add("/work/tree/b.py", Misprint(1, 1, u"wrold\U0001F600"));
  const Json log = Parsed(report);

  EXPECT_EQ(log.at("version"), "2.1.0");
  EXPECT_NE(log.at("$schema").get<std::string>().find("sarif-schema-2.1.0.json"), std::string::npos);
  ASSERT_EQ(log.at("runs").size(), 1u);
  const Json& run = log["runs"][0];
  const Json& driver = run.at("tool").at("driver");
  EXPECT_EQ(driver.at("name"), "quillon-check");
  EXPECT_EQ(driver.at("version"), "1.1");
  ASSERT_EQ(driver.at("rules").size(), 1u);
  EXPECT_EQ(driver["rules"][0].at("id"), "misprint");
  EXPECT_FALSE(driver["rules"][0].at("shortDescription").at("text").get<std::string>().empty());
  EXPECT_EQ(run.at("columnKind"), "utf16CodeUnits");
  EXPECT_EQ(run.at("originalUriBaseIds").at("%SRCROOT%").at("uri"), "file:///work/tree/");

  const Json& results = run.at("results");
  ASSERT_EQ(results.size(), 2u);
  // End columns lie one past the word. tset starts at 14 and has 4 code units, so it ends at 14 +
  // 4 = 18. wrold plus the emoji is 5 + 2 = 7 units from column 1, so it ends at 8. The absolute
  // path under the base comes out as plain b.py.
  const std::pair<std::string, Json> expected[] = {
      {"src/a.c", {{"startLine", 3}, {"startColumn", 14}, {"endColumn", 18}}},
      {"b.py", {{"startLine", 1}, {"startColumn", 1}, {"endColumn", 8}}},
  };
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(i);
    const Json& result = results[i];
    EXPECT_EQ(result.at("ruleId"), "misprint");
    EXPECT_EQ(result.at("ruleIndex"), 0);
    EXPECT_EQ(result.at("level"), "warning");
    ASSERT_EQ(result.at("locations").size(), 1u);
    const Json& physical = result["locations"][0].at("physicalLocation");
    EXPECT_EQ(physical.at("artifactLocation"), (Json{{"uri", expected[i].first}, {"uriBaseId", "%SRCROOT%"}}));
    EXPECT_EQ(physical.at("region"), expected[i].second);
  }
  // With fixes on, the message also lists the suggestions after the word.
  EXPECT_EQ(results[0]["message"].at("text"), "tset is not in the dictionaries (suggestions: test, set)");
}

// One fix per suggestion, each replacing the word's region in its file.
TEST(SarifReport, FixesReplaceTheWordBySuggestions) {
  TSarifReport report("1.1", "/w", true);
  report.Add("a.c", Misprint(2, 5, u"tset", {u"test", u"set"}));
  report.Add("b.c", Misprint(1, 1, u"zqx"));
  const Json results = Parsed(report)["runs"][0]["results"];
  const Json& fixes = results[0].at("fixes");
  ASSERT_EQ(fixes.size(), 2u);
  const char* const suggestions[] = {"test", "set"};
  for (size_t i = 0; i < fixes.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(fixes[i].at("artifactChanges").size(), 1u);
    const Json& change = fixes[i]["artifactChanges"][0];
    EXPECT_EQ(change.at("artifactLocation"), (Json{{"uri", "a.c"}, {"uriBaseId", "%SRCROOT%"}}));
    ASSERT_EQ(change.at("replacements").size(), 1u);
    EXPECT_EQ(change["replacements"][0],
              (Json{{"deletedRegion", {{"startLine", 2}, {"startColumn", 5}, {"endColumn", 9}}},
                    {"insertedContent", {{"text", suggestions[i]}}}}));
  }
  // A word without suggestions still gets a fixes property, holding an empty array.
  EXPECT_EQ(results[1].at("fixes"), Json::array());

  // With fixes off, the fixes property is left out, and the message omits the suggestion even
  // though there is one.
  TSarifReport plain("1.1", "/w", false);
  plain.Add("a.c", Misprint(2, 5, u"tset", {u"test"}));
  const Json result = Parsed(plain)["runs"][0]["results"][0];
  EXPECT_FALSE(result.contains("fixes"));
  EXPECT_EQ(result["message"]["text"], "tset is not in the dictionaries");
}

TEST(SarifReport, ARunWithoutMisprintsHasNoResults) {
  // The results array is present even when nothing was added.
  EXPECT_EQ(Parsed(TSarifReport("1.1", "/w/", false))["runs"][0].at("results"), Json::array());
}

TEST(SarifReport, ArtifactUrisAreRelativeUnderTheBaseAndPercentEncoded) {
  struct Case {
    const char* path;
    const char* uri;
    bool underBase;
  };
  // clang-format off
  const Case cases[] = {
      {"src/a.c",            "src/a.c",                 true},
      {"./src/../b c.c",     "b%20c.c",                 true},
      {"/w/x/y.c",           "x/y.c",                   true},
      {"-",                  "-",                       true},
      {"a%b#c?d:e[f].c",     "a%25b%23c%3Fd%3Ae%5Bf%5D.c", true},
      {"caf\xC3\xA9.c",      "caf%C3%A9.c",             true},
      {"\xFF\xC0.c",         "%FF%C0.c",                true},
      {"/other/a b.c",       "file:///other/a%20b.c",   false},
      {"../up.c",            "file:///up.c",            false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Relative paths are normalised, so ./src/../ collapses away. Spaces, reserved characters and
    // every non-ASCII byte, ill-formed ones included, are percent-encoded byte by byte. A path
    // that climbs out of the base, such as ../up.c above /w giving /up.c, becomes an absolute file
    // URI with underBase false.
    const TArtifactUri uri = SarifArtifactUri(c.path, "/w");
    EXPECT_EQ(uri.uri, c.uri);
    EXPECT_EQ(uri.underBase, c.underBase);
  }
}

}  // namespace
}  // namespace qm::cli
