#include "engine/CheckSettings.h"

#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using Lines = std::vector<std::string>;

const Lines kDefaultScope = {"--", "Documentation", "Comment", "String", "Text"};

// The stored "CheckScope" value as config.dat may hold it, and the scope the
// check then uses. A value naming no known attribute would check nothing by
// accident; the placeholder alone is every choice unchecked, on purpose.
TEST(CheckSettingsTest, DamagedScopesFallBackOrAreWarnedAbout) {
  struct Case {
    const char* stored;  // escaped, as in config.dat; nullptr: no such line
    Lines lines;
    const char* warning;  // a part of it; "" for none
    bool empty;           // a note says that nothing is checked
  };
  // clang-format off
  const Case cases[] = {
      {"--%0D%0ADocumentation%0D%0AComment%0D%0AString%0D%0AText", kDefaultScope, "", false},
      {"--%0D%0Acomment%0D%0AIdentifier", {"--", "comment", "Identifier"}, "", false},  // any lexer's attribute
      {"Comment%0D%0AString", {"--", "Comment", "String"}, "", false},                  // placeholder restored
      {"--%0D%0ADocumentation%0D%0AComm", {"--", "Documentation", "Comm"}, "\"Comm\"", false},
      {"--%0D%0ADocu", kDefaultScope, "the default scope is used", false},  // the file was cut here
      {"--%0D%0A%01%FE%0D%0Ax", kDefaultScope, "(\"?\xFE\", \"x\")", false},  // control characters shown as "?"
      {"--%0D%0A", {"--"}, "", true},  // every choice unchecked
      {"--", {"--"}, "", true},
      {"--%0D%0A%0D%0A", {"--"}, "", true},
      {"-", kDefaultScope, "the default scope is used", false},
      {nullptr, kDefaultScope, "the default scope is used", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    TOptionsList options;
    if (c.stored) options.Add(std::string(keys::CheckScope) + "=" + c.stored);
    const TCheckScope scope = ResolveCheckScope(options);
    EXPECT_EQ(scope.Lines, c.lines);
    if (*c.warning == '\0')
      EXPECT_EQ(scope.Warning, "");
    else
      EXPECT_NE(scope.Warning.find(c.warning), std::string::npos) << scope.Warning;
    EXPECT_EQ(scope.Note.find("no word is checked") != std::string::npos, c.empty) << scope.Note;
  }
}

}  // namespace
}  // namespace qm
