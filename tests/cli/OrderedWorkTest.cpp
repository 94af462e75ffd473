#include "cli/OrderedWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace qm::cli {
namespace {

TFileResult ResultFor(size_t index) {
  TFileResult result;
  result.path = std::to_string(index);
  return result;
}

// What deliver received, and a way for a check to wait until something
// has happened on another thread. The waits only guard against a hang in a
// broken implementation; they never decide a result.
class TRecorder {
public:
  void Deliver(TFileResult&& result) {
    std::lock_guard<std::mutex> lock(mutex_);
    delivered_.push_back(result.path);
    changed_.notify_all();
  }
  void Checked(size_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    checked_.push_back(index);
    changed_.notify_all();
  }
  template <class Condition>
  void WaitFor(Condition condition) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::minutes(2), [&] { return condition(delivered_, checked_); }))
      ADD_FAILURE() << "gave up waiting";
  }
  std::vector<std::string> Delivered() {
    std::lock_guard<std::mutex> lock(mutex_);
    return delivered_;
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> delivered_;
  std::vector<size_t> checked_;
};

std::vector<std::string> Numbers(size_t from, size_t to) {
  std::vector<std::string> numbers;
  for (size_t i = from; i < to; ++i) numbers.push_back(std::to_string(i));
  return numbers;
}

// On one thread every result is out before the next item is started.
TEST(OrderedWork, OneThreadHandsOutEachResultBeforeTheNextItem) {
  TRecorder recorder;
  std::vector<size_t> deliveredBefore;
  CheckInOrder(
      5, 1,
      [&]() -> TItemCheck {
        return [&](size_t i) {
          deliveredBefore.push_back(recorder.Delivered().size());
          return ResultFor(i);
        };
      },
      [&](TFileResult&& result) { recorder.Deliver(std::move(result)); });
  EXPECT_EQ(deliveredBefore, (std::vector<size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(recorder.Delivered(), Numbers(0, 5));
}

// Item 1 is held back until every other item is checked: by then item 0
// must be out and nothing after 1; releasing it lets the rest out in order.
TEST(OrderedWork, ALateItemHoldsBackOnlyTheResultsAfterIt) {
  constexpr size_t kCount = 20;
  TRecorder recorder;
  std::vector<std::string> deliveredWhileHeld;
  CheckInOrder(
      kCount, 3,
      [&]() -> TItemCheck {
        return [&](size_t i) {
          if (i == 1) {
            recorder.WaitFor([](const auto& delivered, const auto& checked) {
              return checked.size() == kCount - 1 && delivered.size() == 1;
            });
            deliveredWhileHeld = recorder.Delivered();
          }
          recorder.Checked(i);
          return ResultFor(i);
        };
      },
      [&](TFileResult&& result) { recorder.Deliver(std::move(result)); });
  EXPECT_EQ(deliveredWhileHeld, Numbers(0, 1));
  EXPECT_EQ(recorder.Delivered(), Numbers(0, kCount));
}

// While item 0 is held back the other threads fill the window of waiting
// results and no more: no item starts kWaitingResultsPerJob * jobs or more
// places after the first one not handed out.
TEST(OrderedWork, WaitingResultsAreBounded) {
  constexpr unsigned kJobs = 2;
  constexpr size_t kWindow = kWaitingResultsPerJob * kJobs;
  constexpr size_t kCount = kWindow * 4;
  TRecorder recorder;
  std::vector<size_t> outOfWindow;
  std::mutex outOfWindowMutex;
  CheckInOrder(
      kCount, kJobs,
      [&]() -> TItemCheck {
        return [&](size_t i) {
          if (i >= recorder.Delivered().size() + kWindow) {
            std::lock_guard<std::mutex> lock(outOfWindowMutex);
            outOfWindow.push_back(i);
          }
          if (i == 0) recorder.WaitFor([&](const auto&, const auto& checked) { return checked.size() >= kWindow - 1; });
          recorder.Checked(i);
          return ResultFor(i);
        };
      },
      [&](TFileResult&& result) { recorder.Deliver(std::move(result)); });
  EXPECT_EQ(outOfWindow, std::vector<size_t>{});
  EXPECT_EQ(recorder.Delivered(), Numbers(0, kCount));
}

TEST(OrderedWork, NothingToDo) {
  bool called = false;
  CheckInOrder(
      0, 4, [&]() -> TItemCheck { return [](size_t i) { return ResultFor(i); }; },
      [&](TFileResult&&) { called = true; });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qm::cli
