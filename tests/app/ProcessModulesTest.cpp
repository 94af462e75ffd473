/*
 * Tests the process start and stop sequence. A module registered with RegisterProcessModule runs
 * between the built-in parts, and stopping undoes the exception trap, the log, the speller, the
 * dictionary registry and the settings. Each start also cuts the trace file assertions.dat in the
 * data folder and appends one application report to it. SetUp gives every test a fresh data folder
 * with two tiny dictionaries, and TearDown stops and unregisters so nothing carries over to the
 * next test.
 */
#include "app/ProcessModules.h"

#include "TempDir.h"
#include "engine/support/TinyDictionaries.h"

#include "diagnostics/ExceptionTrap.h"
#include "diagnostics/Log.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"
#include "persistence/DataLocations.h"
#include "persistence/SettingsModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace qm {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one past each match, so overlapping occurrences count: "aa" is found twice
  // in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class ProcessModulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(data_);
    test::WriteDictionary(data_, "user", test::kUtf8Affix, {"wibble"});
    test::WriteDictionary(data_, "en_US", test::kUtf8Affix, {"hello"});
    SetDataFolder(data_);
    UnloadSpellerLibrary();  // as at process start
  }
  void TearDown() override {
    StopProcessModules();
    ClearRegisteredProcessModules();
    SetDataFolder("");
  }

  // What a registered module sees when it starts or stops.
  static std::string Surroundings() {
    return std::string(LogModuleRunning() ? "log" : "no log") + ", " +
           (Options().Count() > 0 ? "settings" : "no settings") + ", " +
           (SpellerAvailable() ? "speller" : "no speller");
  }

  test::TempDir dir_;
  const std::string data_ = dir_.File("data/");
  const std::string trace_ = data_ + "assertions.dat";
};

TEST_F(ProcessModulesTest, StartAndStopRunTheModulesInOrderAndReverse) {
  std::vector<std::string> events;
  RegisterProcessModule({"messages", [&] { events.push_back("start: " + Surroundings()); },
                         [&] { events.push_back("stop: " + Surroundings()); }});

  const auto started = std::chrono::steady_clock::now();
  StartProcessModules();
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::printf("StartProcessModules took %.1f ms\n", took.count() / 1000.0);
  RecordProperty("StartMicroseconds", static_cast<int>(took.count()));

  EXPECT_TRUE(ExceptionTrapInstalled());
  EXPECT_TRUE(LogModuleRunning());
  EXPECT_TRUE(SpellerAvailable());
  // The module sees the log and the settings both when it starts and when it stops, but never the
  // speller, which is available only in between.
  EXPECT_EQ(events, std::vector<std::string>{"start: log, settings, no speller"});
  const std::string trace = test::ReadFile(trace_);
  EXPECT_EQ(Count(trace, "== Application Info ==========="), 1u);
  // The trace begins with a date and time, an optional part in parentheses and a blank line. Then
  // come the report heading and the program's name with a major.minor version, all with CRLF line
  // ends.
  EXPECT_TRUE(std::regex_search(trace, std::regex("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d (\\([^)]+\\) )?\r\n\r\n"
                                                  "== Application Info ===========\r\nQuillon \\d+\\.\\d+\r\n")))
      << trace;
  StartProcessModules();  // already running: nothing happens
  EXPECT_EQ(test::ReadFile(trace_), trace);

  // The window's part: the registry with the user dictionary open.
  LoadDictionaries(DictionariesFile(), DataFolder());
  AddUserWord("quillonish");

  StopProcessModules();
  EXPECT_EQ(events, (std::vector<std::string>{"start: log, settings, no speller", "stop: log, settings, no speller"}));
  EXPECT_FALSE(ExceptionTrapInstalled());
  EXPECT_FALSE(LogModuleRunning());
  EXPECT_FALSE(SpellerAvailable());
  EXPECT_EQ(DictionaryRegistry(), nullptr);
  EXPECT_EQ(Options().Count(), 0);
  // The stop saved the added user word to user.dic.
  EXPECT_NE(test::ReadFile(data_ + "user.dic").find("quillonish"), std::string::npos);

  WriteLogLine("after the stop");
  // Once the log has stopped, its lines no longer reach the trace.
  EXPECT_EQ(test::ReadFile(trace_), trace);
}

TEST_F(ProcessModulesTest, EachStartCutsTheTraceThenAppendsOneReport) {
  test::WriteFile(trace_, std::string(300000, 'x'));
  StartProcessModules();
  StopProcessModules();
  const std::string first = test::ReadFile(trace_);
  // The 300000 bytes are cut to their last 262144 before the report is appended.
  EXPECT_EQ(first.find_first_not_of('x'), 262144u);
  const size_t report = first.size() - 262144;

  StartProcessModules();
  StopProcessModules();
  const std::string second = test::ReadFile(trace_);
  EXPECT_EQ(second.size(), 262144 + report);
  // The second cut drops report-many bytes of the x run: with a 1000-byte report, 261144 x, the
  // first report and the second report remain.
  EXPECT_EQ(second.find_first_not_of('x'), 262144 - report);
  EXPECT_EQ(Count(second, "== Application Info ==========="), 2u);
}

}  // namespace
}  // namespace qm
