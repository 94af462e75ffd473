/*
 * Runs cli::RunFolderCheck on a std::thread whose event callbacks only append to buffers guarded
 * by mutex_. A QTimer on the owner's thread calls Deliver every kBatchInterval ms; Deliver swaps
 * the buffers out under the lock and calls the public callbacks outside it. Once Run sets done_,
 * Deliver stops the timer, joins the thread and reports Finished.
 */
#include "ui/FolderCheckJob.h"

#include <QTimer>

#include <exception>

namespace qm {

TFolderCheckJob::TFolderCheckJob(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setInterval(kBatchInterval);
  connect(timer_, &QTimer::timeout, this, [this] { Deliver(); });
}

TFolderCheckJob::~TFolderCheckJob() {
  cancel_ = true;
  // Setting cancel_ first lets RunFolderCheck, which receives that flag, stop early, so the join
  // does not wait for the whole tree.
  if (thread_.joinable()) thread_.join();
}

void TFolderCheckJob::Start(cli::TFolderCheck check) {
  running_ = true;
  timer_->start();
  thread_ = std::thread([this, check = std::move(check)] { Run(check); });
}

void TFolderCheckJob::Cancel() { cancel_ = true; }

void TFolderCheckJob::Run(const cli::TFolderCheck& check) {
  cli::TFolderCheckEvents events;
  events.listed = [this](size_t files) {
    std::lock_guard<std::mutex> lock(mutex_);
    listed_ = files;
  };
  events.checked = [this](cli::TFileResult&& result) {
    std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(std::move(result));
  };
  events.warned = [this](const std::string& warning) {
    std::lock_guard<std::mutex> lock(mutex_);
    warnings_.push_back(QString::fromStdString(warning));
  };
  QString error;
  try {
    cli::RunFolderCheck(check, cancel_, events);
  } catch (const std::exception& e) {
    error = QString::fromStdString(e.what());
  } catch (...) {
    // Any non-standard exception still yields a non-empty error, so Finished reports a failure
    // rather than a clean run.
    error = "the check failed";
  }
  std::lock_guard<std::mutex> lock(mutex_);
  error_ = error;
  done_ = true;
}

void TFolderCheckJob::Deliver() {
  std::optional<size_t> listed;
  std::vector<cli::TFileResult> results;
  std::vector<QString> warnings;
  bool done = false;
  QString error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(listed, listed_);
    results.swap(results_);
    warnings.swap(warnings_);
    done = done_;
    error = error_;
  }
  const bool cancelled = cancel_;
  // Once cancelled, pending results are dropped, so no results are told after Cancel; warnings and
  // the file count still go out.
  if (cancelled) results.clear();
  for (const QString& warning : warnings)
    if (Warned) Warned(warning);
  if (listed && Listed) Listed(*listed);
  if (!results.empty() && Checked) Checked(std::move(results));
  if (!done) return;
  timer_->stop();
  // done_ is set as Run's last step, so this join waits only for the thread to return.
  thread_.join();
  running_ = false;
  if (Finished) Finished(error, cancelled);
}

}  // namespace qm
