/*
 * Draws the progress line after a carriage return, so each draw overwrites the last one, and times
 * the draws by the clock it was given.
 */
#include "cli/Progress.h"

#include "cli/Report.h"

namespace qm::cli {

TProgress::TProgress(std::ostream& out, size_t total, TNow now)
    : out_(out), total_(total), now_(std::move(now)), start_(now_()) {}

TProgress::~TProgress() { Clear(); }

std::string TProgress::Text(size_t done, size_t total, size_t misprints) {
  return "quillon-check: " + std::to_string(done) + "/" + Counted(total, "file", "files") + ", " +
         Counted(misprints, "misprint", "misprints");
}

void TProgress::Update(size_t done, size_t misprints) {
  const TClock::time_point now = now_();
  if (now - start_ < kDelay) return;
  // The first draw, with shown_ still 0, comes as soon as kDelay has passed; later ones each wait
  // kInterval.
  if (shown_ > 0 && now - drawn_ < kInterval) return;
  // The counts only grow, so the new line covers the old one.
  const std::string text = Text(done, total_, misprints);
  out_ << '\r' << text << std::flush;
  shown_ = text.size();
  drawn_ = now;
}

void TProgress::Clear() {
  if (shown_ == 0) return;
  out_ << '\r' << std::string(shown_, ' ') << '\r' << std::flush;
  shown_ = 0;
}

}  // namespace qm::cli
