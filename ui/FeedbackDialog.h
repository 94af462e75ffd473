// The "Send feedback" dialog: the message, whether the diagnostic trace goes
// with it, and the sender's name and reply address.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TdlgFeedback : public QDialog {
  Q_OBJECT

public:
  static constexpr int kClientWidth = 500;
  static constexpr int kClientHeight = 400;
  static constexpr int kHelpContext = 230;
  static constexpr int kMaxMessageLength = 10000;
  static constexpr int kMaxSenderLength = 30;

  explicit TdlgFeedback(QWidget* parent = nullptr);

  // Empties the message, checks "Attach additional debug info", shows the
  // remember flag and, only when it is set, the saved name and address.
  void Prepare(bool rememberSender, const QString& senderName, const QString& senderEmail);
  // "Send": refuses an empty message with an error, else closes with OK.
  void btnOKClick();

  QLabel* lCaption = nullptr;
  QLabel* imgIcon = nullptr;
  QLabel* lMessageText = nullptr;
  QPlainTextEdit* memoBugDescription = nullptr;
  QCheckBox* cbAttachDebug = nullptr;
  QLabel* lAttachDebug = nullptr;
  QLabel* lSenderInfo = nullptr;
  QLabel* lSenderInfoDesc = nullptr;
  QLabel* lSender = nullptr;
  QLineEdit* editSenderName = nullptr;
  QLabel* lEmail = nullptr;
  QLineEdit* editSenderEmail = nullptr;
  QCheckBox* cbSaveSenderInfo = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

protected:
  // Ctrl+Enter presses "Send" whichever control has the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void CreateControls();
  void LayOut();
  void LimitMessageLength();
};

}  // namespace qm
