#include "cli/OrderedWork.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace qm::cli {

namespace {

class TOrderedWork {
public:
  TOrderedWork(size_t count, size_t window, const std::function<void(TFileResult&&)>& deliver)
      : count_(count), window_(window), deliver_(deliver) {}

  void Work(const TItemCheck& check) {
    for (size_t index; Take(index);) Finish(index, check(index));
  }

private:
  // The next item, once fewer than window items are done or under way ahead
  // of the first undelivered one. False when none is left.
  bool Take(size_t& index) {
    std::unique_lock<std::mutex> lock(mutex_);
    room_.wait(lock, [&] { return next_ >= count_ || next_ - delivered_ < window_; });
    if (next_ >= count_) return false;
    index = next_++;
    return true;
  }

  // Keeps the result; the thread that completes the run starting at the
  // first undelivered item hands that run out, without the lock held while
  // deliver prints, and picks up results that arrive meanwhile.
  void Finish(size_t index, TFileResult result) {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_.emplace(index, std::move(result));
    if (delivering_) return;
    delivering_ = true;
    for (auto first = waiting_.find(delivered_); first != waiting_.end(); first = waiting_.find(delivered_)) {
      TFileResult ready = std::move(first->second);
      waiting_.erase(first);
      lock.unlock();
      deliver_(std::move(ready));
      lock.lock();
      ++delivered_;
      room_.notify_all();
    }
    delivering_ = false;
  }

  const size_t count_;
  const size_t window_;
  const std::function<void(TFileResult&&)>& deliver_;
  std::mutex mutex_;
  std::condition_variable room_;
  std::map<size_t, TFileResult> waiting_;
  size_t next_ = 0;       // the next item to start
  size_t delivered_ = 0;  // how many results were handed out
  bool delivering_ = false;
};

}  // namespace

void CheckInOrder(size_t count, unsigned jobs, const std::function<TItemCheck()>& newCheck,
                  const std::function<void(TFileResult&&)>& deliver) {
  const size_t threads = std::max<size_t>(1, std::min<size_t>(jobs, count));
  TOrderedWork work(count, threads * kWaitingResultsPerJob, deliver);
  if (threads == 1) {
    work.Work(newCheck());
    return;
  }
  std::vector<std::thread> workers;
  for (size_t t = 0; t < threads; ++t) workers.emplace_back([&] { work.Work(newCheck()); });
  for (auto& worker : workers) worker.join();
}

}  // namespace qm::cli
