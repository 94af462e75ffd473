#include "cli/Progress.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qm::cli {
namespace {

using namespace std::chrono_literals;

// A progress line on a string stream, with a clock the test moves.
class ProgressTest : public ::testing::Test {
protected:
  // What was written since the last call.
  std::string Written() {
    std::string text = out_.str();
    out_.str("");
    return text;
  }

  std::ostringstream out_;
  TProgress::TClock::time_point now_{};
  TProgress progress_{out_, 40, [this] { return now_; }};
};

TEST_F(ProgressTest, ShowsOnlyOnceTheRunHasLastedASecond) {
  progress_.Update(1, 0);
  now_ += 999ms;
  progress_.Update(2, 1);
  progress_.Clear();
  EXPECT_EQ(Written(), "");
  now_ += 1ms;
  progress_.Update(3, 1);
  EXPECT_EQ(Written(), "\rquillon-check: 3/40 files, 1 misprint");
}

TEST_F(ProgressTest, IsRewrittenInPlaceAtMostTenTimesASecond) {
  now_ += 2s;
  progress_.Update(3, 2);
  EXPECT_EQ(Written(), "\rquillon-check: 3/40 files, 2 misprints");
  now_ += 99ms;
  progress_.Update(4, 2);
  EXPECT_EQ(Written(), "");
  now_ += 1ms;
  progress_.Update(12, 30);
  EXPECT_EQ(Written(), "\rquillon-check: 12/40 files, 30 misprints");
}

// Before other output the line is wiped and the cursor put back at the
// start; the next update draws it again at once.
TEST_F(ProgressTest, ClearingWipesTheLineOnce) {
  now_ += 2s;
  progress_.Update(3, 2);
  Written();
  progress_.Clear();
  EXPECT_EQ(Written(), "\r" + std::string(std::string("quillon-check: 3/40 files, 2 misprints").size(), ' ') + "\r");
  progress_.Clear();
  EXPECT_EQ(Written(), "");
  progress_.Update(4, 2);
  EXPECT_EQ(Written(), "\rquillon-check: 4/40 files, 2 misprints");
}

TEST(Progress, TheLineIsClearedWhenTheRunEnds) {
  std::ostringstream out;
  TProgress::TClock::time_point now{};
  {
    TProgress progress(out, 1, [&] { return now; });
    now += 5s;
    progress.Update(1, 1);
  }
  EXPECT_EQ(out.str(), "\rquillon-check: 1/1 file, 1 misprint\r" + std::string(35, ' ') + "\r");
}

}  // namespace
}  // namespace qm::cli
