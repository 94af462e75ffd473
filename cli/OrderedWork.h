// Work on numbered items by several threads with the results handed out in
// item order, each as soon as it and every earlier one are done, so that
// output starts with the first file instead of after the last one.
#pragma once

#include "cli/CheckRunner.h"

#include <cstddef>
#include <functional>

namespace qm::cli {

// Checks item i; it must not throw.
using TItemCheck = std::function<TFileResult(size_t index)>;

// How many finished results may wait for an earlier one, per thread; a
// thread does not start a new item while that many are waiting.
inline constexpr size_t kWaitingResultsPerJob = 16;

// Runs check(i) for every i < count on jobs threads (jobs <= 1: on the
// calling thread), each thread with the check newCheck made for it.
// deliver gets the results in order, one call at a time, from whichever
// thread completed the run of results it belongs to; it must not throw.
void CheckInOrder(size_t count, unsigned jobs, const std::function<TItemCheck()>& newCheck,
                  const std::function<void(TFileResult&&)>& deliver);

}  // namespace qm::cli
