/*
 * Tests the system report: a regex over the whole text, built from the build's version, then the
 * version splitting, the memory text's rounding and digit grouping, and the processor and
 * operating-system texts compared with uname.
 */
#include "diagnostics/SystemInfo.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <regex>

namespace qm {
namespace {

TEST(SystemInfoTest, ReportHasTheFixedLayout) {
  const std::string report = SystemInfoText();
  const TProgramVersion version = SplitProgramVersion(ProgramFileVersion());
  // The report opens with a blank line and ends with a closing line of 31 "=" signs followed by a
  // blank line; the CPU, memory and OS values only have to be non-empty in their places.
  const std::regex layout(
      "\r\n\r\n"
      "== Application Info ===========\r\n"
      "Quillon " +
      version.Version +
      "\r\n"
      "Build: " +
      version.Build +
      "\r\n"
      "== System Info ================\r\n"
      "CPU: [^\r\n]+ \\[[^\r\n]*\\] at \\d+ MHz\r\n"
      "Memory: [^\r\n]+ Kb \\(Page File: [^\r\n]+ Kb\\)\r\n"
      "OS: [^\r\n]+\r\n"
      "={31}\r\n\r\n");
  EXPECT_TRUE(std::regex_match(report, layout)) << report;
}

TEST(SystemInfoTest, VersionComesFromTheBuild) {
  EXPECT_TRUE(std::regex_match(ProgramFileVersion(), std::regex("\\d+\\.\\d+\\.\\d+\\.\\d+"))) << ProgramFileVersion();
  // The first two parts make Version and the last part makes Build; an empty string gives both
  // empty.
  const TProgramVersion version = SplitProgramVersion("1.1.0.43");
  EXPECT_EQ(version.Version, "1.1");
  EXPECT_EQ(version.Build, "43");
  const TProgramVersion none = SplitProgramVersion("");
  EXPECT_EQ(none.Version, "");
  EXPECT_EQ(none.Build, "");
}

TEST(SystemInfoTest, MemoryTextGroupsRoundedKilobytes) {
  // Byte counts become kilobytes rounded half to even: 1536/1024 = 1.5 gives 2, 2560/1024 = 2.5
  // gives 2, and 1535 gives 1. Digits are grouped in threes with the given separator, or not
  // grouped when it is empty, so 1000 with "." gives "1.000".
  struct Case {
    uint64_t total;
    uint64_t swap;
    std::string separator;
    std::string text;
  };
  // clang-format off
  const Case cases[] = {
      {2147483648ULL, 1073741824ULL, ",", "2,097,152 Kb (Page File: 1,048,576 Kb)"},
      {2147483648ULL, 0, "", "2097152 Kb (Page File: 0 Kb)"},
      {2147483648ULL, 0, "\xC2\xA0", "2 097 152 Kb (Page File: 0 Kb)"},      // UTF-8 no-break space
      {2147483648ULL, 0, "\xE2\x80\xAF", "2 097 152 Kb (Page File: 0 Kb)"},  // narrow no-break space
      {2147483648ULL, 0, "\xA0", "2 097 152 Kb (Page File: 0 Kb)"},          // Latin-1 no-break space
      {1536, 2560, ",", "2 Kb (Page File: 2 Kb)"},                             // halves go to even
      {1535, 1537, ",", "1 Kb (Page File: 2 Kb)"},
      {999 * 1024, 1000 * 1024, ".", "999 Kb (Page File: 1.000 Kb)"},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(MemoryText(c.total, c.swap, c.separator), c.text);
}

TEST(SystemInfoTest, ProcessorAndSystemTexts) {
  const TProcessorInfo processor = IdentifyProcessor();
  EXPECT_FALSE(processor.Name.empty());
  EXPECT_FALSE(processor.Vendor.empty());
#if defined(__x86_64__) || defined(__i386__)
  // A clock speed is required only on x86.
  EXPECT_GT(processor.MHz, 0);
#endif
  const std::string text = ProcessorText();
  // The processor text has no double blanks and ends with " MHz".
  EXPECT_EQ(text.find("  "), std::string::npos) << text;
  EXPECT_EQ(text.rfind(" MHz"), text.size() - 4) << text;

  utsname names{};
  ASSERT_EQ(::uname(&names), 0);
  const std::string system = OperatingSystemText();
  // The OS text must start with uname's system name and release.
  EXPECT_EQ(system.rfind(std::string(names.sysname) + " " + names.release, 0), 0u) << system;
}

}  // namespace
}  // namespace qm
