/*
 * Builds the fixed-size feedback form: the message field, a debug-info check box, and the sender's
 * name and address. Prepare fills the form before each showing. Send goes through btnOKClick,
 * which refuses an empty message. Ctrl+Enter from any control presses Send through the event
 * filter that the constructor installs on every child.
 */
#include "ui/FeedbackDialog.h"

#include "ui/AlphaDialog.h"
#include "ui/HelpContext.h"
#include "ui/Icons.h"
#include "ui/Localizator.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qm {
namespace {

// Creates a label under parent with an object name, optionally bold and word-wrapped.
QLabel* Label(QWidget* parent, const char* name, const QString& text, bool bold = false, bool wrap = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->setWordWrap(wrap);
  return label;
}

QCheckBox* BoldCheckBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  QFont font = box->font();
  font.setBold(true);
  box->setFont(font);
  return box;
}

QLineEdit* SenderEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  return edit;
}

// Either Enter key with Ctrl held, whatever other modifiers are down.
bool IsCtrlEnter(const QKeyEvent* key) {
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier);
}

}  // namespace

TdlgFeedback::TdlgFeedback(QWidget* parent) : QDialog(parent) {
  setObjectName("dlgFeedback");
  setWindowTitle("Send feedback");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedSize(kClientWidth, kClientHeight);
  setProperty(kHelpContextProperty, kHelpContext);
  // The controls must exist before LayOut places them and before the filter loop below reaches
  // them; children made later get no filter.
  CreateControls();
  LayOut();
  // The dialog sees Ctrl+Enter before the control with the focus does.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  if (TLocalizator* messages = Localizator()) messages->LocalizeForm(this, true);
}

void TdlgFeedback::CreateControls() {
  lCaption = Label(this, "lCaption",
                   "You are reporting this feedback to the QuillonMini developers. Feel free to use this form to ask "
                   "questions, report bugs and propose new features.",
                   true, true);
  imgIcon = new QLabel(this);
  imgIcon->setObjectName("imgIcon");
  imgIcon->setPixmap(CommandPicture(TCommandIcon::Feedback, 48));
  imgIcon->setFixedSize(48, 48);
  lMessageText = Label(this, "lMessageText", "Message text:", true);
  memoBugDescription = new QPlainTextEdit(this);
  memoBugDescription->setObjectName("memoBugDescription");
  // Always shows a vertical bar and wraps at the widget's width, so there is never a horizontal
  // bar.
  memoBugDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memoBugDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoBugDescription->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab moves the focus on instead of typing a tab character.
  memoBugDescription->setTabChangesFocus(true);
  connect(memoBugDescription, &QPlainTextEdit::textChanged, this, [this] { LimitMessageLength(); });
  cbAttachDebug = BoldCheckBox(this, "cbAttachDebug", "Attach additional debug info");
  lAttachDebug = Label(this, "lAttachDebug",
                       "Please do not uncheck this checkbox. It may help us locate the problem that you are reporting.",
                       false, true);
  lSenderInfo = Label(this, "lSenderInfo", "Reply e-mail address:", true);
  lSenderInfoDesc =
      Label(this, "lSenderInfoDesc", "Please fill the following fields, so we can reply to your questions.");
  lSender = Label(this, "lSender", "Name:");
  editSenderName = SenderEdit(this, "editSenderName", kMaxSenderLength);
  lEmail = Label(this, "lEmail", "E-Mail:");
  editSenderEmail = SenderEdit(this, "editSenderEmail", kMaxSenderLength);
  cbSaveSenderInfo = BoldCheckBox(this, "cbSaveSenderInfo", "Remember sender info");
  btnOK = new QPushButton("Send", this);
  btnOK->setObjectName("btnOK");
  // Neither button becomes the dialog's default, so a plain Enter in the name or address field
  // does not send.
  btnOK->setAutoDefault(false);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setAutoDefault(false);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgFeedback::LayOut() {
  auto* pnlMain = new QFrame(this);
  pnlMain->setObjectName("pnlMain");
  pnlMain->setFrameShape(QFrame::Panel);
  pnlMain->setFrameShadow(QFrame::Raised);
  // Labels go in column 0 and fields in column 1, with the remember box under the fields.
  auto* sender = new QGridLayout;
  sender->addWidget(lSender, 0, 0);
  sender->addWidget(editSenderName, 0, 1);
  sender->addWidget(lEmail, 1, 0);
  sender->addWidget(editSenderEmail, 1, 1);
  sender->addWidget(cbSaveSenderInfo, 2, 1);
  auto* panel = new QVBoxLayout(pnlMain);
  panel->addWidget(lMessageText);
  // Stretch 1 gives the message field all the spare height of the panel.
  panel->addWidget(memoBugDescription, 1);
  panel->addWidget(cbAttachDebug);
  panel->addWidget(lAttachDebug);
  panel->addWidget(lSenderInfo);
  panel->addWidget(lSenderInfoDesc);
  panel->addLayout(sender);

  auto* top = new QHBoxLayout;
  top->addWidget(lCaption, 1);
  top->addWidget(imgIcon, 0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pnlMain, 1);
  layout->addLayout(buttons);
}

void TdlgFeedback::Prepare(bool rememberSender, const QString& senderName, const QString& senderEmail) {
  memoBugDescription->clear();
  // The debug box is checked again on each call, whatever was chosen last time.
  cbAttachDebug->setChecked(true);
  cbSaveSenderInfo->setChecked(rememberSender);
  // Without remembering, the sender fields start empty even when values are given.
  editSenderName->setText(rememberSender ? senderName : QString());
  editSenderEmail->setText(rememberSender ? senderEmail : QString());
  memoBugDescription->setFocus();
}

void TdlgFeedback::btnOKClick() {
  // Only a fully empty text is refused, and the dialog stays open.
  if (memoBugDescription->toPlainText().isEmpty()) {
    ShowErrorDialog(GetMessage("msgEmptyBugDescription"), "OK");
    memoBugDescription->setFocus();
    return;
  }
  accept();
}

// The message field takes at most kMaxMessageLength characters, typed or
// pasted; what goes beyond is cut off.
void TdlgFeedback::LimitMessageLength() {
  const QString text = memoBugDescription->toPlainText();
  if (text.size() <= kMaxMessageLength) return;
  QTextCursor cursor = memoBugDescription->textCursor();
  // The caret is kept where it was, or pulled back to the new end when it lay past the limit.
  const int position = std::min(cursor.position(), kMaxMessageLength);
  // setPlainText sends textChanged again, which returns at once because the text now fits. It also
  // resets the caret and clears the field's undo history.
  memoBugDescription->setPlainText(text.left(kMaxMessageLength));
  cursor = memoBugDescription->textCursor();
  cursor.setPosition(position);
  memoBugDescription->setTextCursor(cursor);
}

bool TdlgFeedback::eventFilter(QObject* watched, QEvent* event) {
  // Consumes Ctrl+Enter from any child, so the focused control, such as the message field, never
  // sees it.
  if (event->type() == QEvent::KeyPress && IsCtrlEnter(static_cast<QKeyEvent*>(event))) {
    btnOK->click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TdlgFeedback::keyPressEvent(QKeyEvent* event) {
  // Handles Ctrl+Enter while the dialog itself has focus, where the child filter does not apply.
  if (IsCtrlEnter(event)) {
    btnOK->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TdlgFeedback::showEvent(QShowEvent* event) {
  // Centred on the primary screen on each showing, after the base class has shown it.
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

}  // namespace qm
