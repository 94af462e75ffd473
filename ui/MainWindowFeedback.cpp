// The main window's feedback: the "Send Feedback..." flow, the sender's
// notifications shown at the status-bar icon, and cancelling.
#include "net/Project.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/AnimatedImage.h"
#include "ui/FeedbackDialog.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"
#include "ui/WebSite.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace qm {
namespace {

// The message as the makers read it: lines end in CR LF, like the
// signature the sender appends.
std::string MessageBytes(const QString& text) {
  // Line ends are first folded to LF and then all turned into CR LF, so mixed input comes out
  // even: "a\r\nb\nc" becomes "a\r\nb\r\nc". A lone CR is left as it is.
  QString crlf = text;
  crlf.replace("\r\n", "\n").replace('\n', "\r\n");
  return crlf.toStdString();
}

}  // namespace

void TfrmMain::CreateProject() {
  // Notifications are queued to this window's thread; the sender waits for
  // each to be run.
  auto poster = [this](std::function<void()> task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
  };
  project_ = std::make_unique<TProject>(WebSiteAddress().toStdString() + "/contact", poster);
  TFeedbackThread& sender = project_->FeedbackThread();
  // Each sender callback is turned into a window method; of a failure, only its code is passed on.
  sender.OnSendStart = [this](TFeedbackThread&) { FeedbackSendStart(); };
  sender.OnSendComplete = [this](TFeedbackThread&) { FeedbackSendComplete(); };
  sender.OnSendFailed = [this](TFeedbackThread&, int32_t, int32_t code, const std::string&) {
    FeedbackSendFailed(code);
  };
  project_->Start();
  // The connection settings are applied once here, and again each time the preferences dialog is
  // accepted.
  project_->ApplyConnectionSettings();
  // The feedback action is wired up only here, so it does nothing until CreateProject has run.
  connect(actFeedback, &QAction::triggered, this, [this] { Guarded([this] { actFeedbackExecute(); }); });
}

void TfrmMain::actFeedbackExecute() {
  TOptionsList& options = Options();
  // The stored name and email are filled in only while saving sender info is on; otherwise the
  // fields start empty.
  const bool remember = ReadOptionBool(options, keys::SaveSenderInfo);
  const QString savedName = remember ? QString::fromStdString(ReadOptionString(options, keys::SenderName)) : QString();
  const QString savedEmail =
      remember ? QString::fromStdString(ReadOptionString(options, keys::SenderEmail)) : QString();
  TdlgFeedback dialog(this);
  dialog.Prepare(remember, savedName, savedEmail);
  const int result = ShowFeedbackDialog ? ShowFeedbackDialog(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return;

  const std::string message = MessageBytes(dialog.memoBugDescription->toPlainText());
  const std::string name = dialog.editSenderName->text().toStdString();
  const std::string email = dialog.editSenderEmail->text().toStdString();
  const bool attach = dialog.cbAttachDebug->isChecked();
  const bool keep = dialog.cbSaveSenderInfo->isChecked();
  // With the box unchecked, the stored name and email are wiped, not just left alone.
  WriteOptionString(options, keys::SenderName, keep ? name : std::string());
  WriteOptionString(options, keys::SenderEmail, keep ? email : std::string());
  WriteOptionBool(options, keys::SaveSenderInfo, keep);
  // Sending is only queued here; the start, completion and failure notifications come later
  // through the poster.
  project_->FeedbackThread().Enqueue(message, name, attach, email);
  SaveOptions(options, ConfigFile());
}

void TfrmMain::mnCancelFeedbackClick() {
  // Cancelling reports a failure with the cancel code, for which FeedbackSendFailed shows no
  // balloon.
  Guarded([this] { project_->FeedbackThread().CancelAll(); });
}

void TfrmMain::FeedbackSendStart() {
  bimFeedback->setVisible(true);
  bimFeedback->setToolTip(GetMessage("msgHintFeedback"));
  bimFeedback->SetAnimationEnabled(true);
}

void TfrmMain::FeedbackSendComplete() {
  // The balloon is shown at the icon for 10 seconds before the icon hides.
  ShowStatusBalloon(bimFeedback, GetMessage("msgFeedbackComplete"), 10000);
  bimFeedback->SetAnimationEnabled(false);
  bimFeedback->setVisible(false);
  bimFeedback->setToolTip(QString());
}

void TfrmMain::FeedbackSendFailed(int32_t code) {
  // A send cancelled by the user shows no balloon; any other failure is announced at the icon.
  if (code != TFeedbackThread::kCodeCancelled) ShowStatusBalloon(bimFeedback, GetMessage("msgFeedbackFailed"), 10000);
  bimFeedback->SetAnimationEnabled(false);
  bimFeedback->setVisible(false);
  bimFeedback->setToolTip(QString());
}

}  // namespace qm
