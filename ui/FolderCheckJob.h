// A folder check on a thread of its own (cli::RunFolderCheck), its events
// handed to the window's thread in batches a few times a second, so that a
// tree of thousands of files neither blocks the window nor floods it with
// one event per file. Deleting the job cancels the check and waits for it.
#pragma once

#include "cli/FolderCheck.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QTimer;

namespace qm {

class TFolderCheckJob : public QObject {
  Q_OBJECT

public:
  // How often results reach the window's thread.
  static constexpr int kBatchInterval = 100;  // ms

  // Told on the window's thread, in this order: Listed once the files are
  // known, Checked for each batch of results (in the files' order), then
  // Finished exactly once (error: why the check could not run, empty when it
  // ran to the end or was cancelled). Warned may come at any time.
  std::function<void(size_t files)> Listed;
  std::function<void(std::vector<cli::TFileResult>&& results)> Checked;
  std::function<void(const QString& warning)> Warned;
  std::function<void(const QString& error, bool cancelled)> Finished;

  explicit TFolderCheckJob(QObject* parent = nullptr);
  ~TFolderCheckJob() override;

  // Starts the check; once per job.
  void Start(cli::TFolderCheck check);
  // Stops the check: no further results are told, Finished comes soon.
  void Cancel();
  bool Running() const { return running_; }

private:
  void Run(const cli::TFolderCheck& check);
  // On the window's thread: tells what has come in since the last time.
  void Deliver();

  std::thread thread_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  QTimer* timer_ = nullptr;

  // Filled by the check's thread, emptied by Deliver.
  std::mutex mutex_;
  std::optional<size_t> listed_;
  std::vector<cli::TFileResult> results_;
  std::vector<QString> warnings_;
  bool done_ = false;
  QString error_;
};

}  // namespace qm
