// The owner of the feedback sender and of the proxy settings it uses. The
// main window creates one for its lifetime.
#pragma once

#include "net/FeedbackThread.h"

#include <memory>
#include <string>

namespace qm {

class TProject {
public:
  // contactUrl: where feedback is posted; poster: how notifications reach
  // the user-interface thread. The sender's notifications are set through
  // FeedbackThread() before Start.
  TProject(const std::string& contactUrl, TFeedbackThread::TPoster poster);
  // Cancels what is queued or sending and stops the sender.
  ~TProject();

  TFeedbackThread& FeedbackThread() { return *feedback_; }
  void Start() { feedback_->Start(); }

  // Reads the proxy options ("UseProxy" and the four proxy values, the
  // password unscrambled) and hands them to the sender; all empty without
  // a proxy.
  void ApplyConnectionSettings();

  std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;

private:
  std::unique_ptr<TFeedbackThread> feedback_;
};

}  // namespace qm
