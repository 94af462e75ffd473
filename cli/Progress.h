// The progress line quillon-check keeps on a terminal during a long run:
// "quillon-check: 12/40 files, 3 misprints", rewritten in place. It shows up
// only once the run has lasted a while, and is taken away before anything
// else is printed, so that it never mixes with other lines.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace qm::cli {

class TProgress {
public:
  using TClock = std::chrono::steady_clock;
  using TNow = std::function<TClock::time_point()>;

  // How long a run goes on before the line shows, and how often it is
  // rewritten at most while it shows.
  static constexpr std::chrono::milliseconds kDelay{1000};
  static constexpr std::chrono::milliseconds kInterval{100};

  // The run starts now; total is the number of files.
  TProgress(std::ostream& out, size_t total, TNow now = TClock::now);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // After each file: done files so far, with misprints found in them.
  void Update(size_t done, size_t misprints);
  // Takes the line away (before other output, and at the end).
  void Clear();

  static std::string Text(size_t done, size_t total, size_t misprints);

private:
  std::ostream& out_;
  const size_t total_;
  const TNow now_;
  const TClock::time_point start_;
  TClock::time_point drawn_{};
  size_t shown_ = 0;  // the characters of the line on screen; 0: none
};

}  // namespace qm::cli
