/*
 * Creates the feedback sender from the contact URL and poster, cancels its work before destroying
 * it, and copies the proxy options into public fields that are then handed on to the sender.
 */
#include "net/Project.h"

#include "persistence/OptionEscaping.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"

namespace qm {

TProject::TProject(const std::string& contactUrl, TFeedbackThread::TPoster poster)
    : feedback_(std::make_unique<TFeedbackThread>(contactUrl, std::move(poster))) {}

TProject::~TProject() {
  // Cancelling first means the sender is destroyed only after its queued and running work has been
  // told to stop.
  feedback_->CancelAll();
  feedback_.reset();
}

void TProject::ApplyConnectionSettings() {
  const TOptionsList& options = Options();
  if (ReadOptionBool(options, keys::UseProxy)) {
    ProxyHost = ReadOptionString(options, keys::ProxyHost);
    ProxyPort = ReadOptionString(options, keys::ProxyPort);
    ProxyUser = ReadOptionString(options, keys::ProxyUser);
    ProxyPass = UnscrambleText(ReadOptionString(options, keys::ProxyPass));
  } else {
    ProxyHost.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
  }
  // Cleared fields are passed on as well, so switching the proxy off also reaches the sender.
  feedback_->SetProxy(ProxyHost, ProxyPort, ProxyUser, ProxyPass);
}

}  // namespace qm
