/*
 * Builds, sizes and runs the program's message dialogs. ShowDialog creates a TAlphaDialog on the
 * stack and records it as the active dialog while it exists. It then calls Prepare, which sets the
 * caption and icon, sizes the window to the text, and creates and places one button per name. Each
 * button ends the dialog with its 1-based position, a dismissal ends it with the default button's
 * position, and ChosenName turns the result back into a name. When an answerer is installed, a
 * zero-delay timer passes it the dialog's details once the modal loop is running.
 */
#include "ui/AlphaDialog.h"

#include "ui/Fonts.h"
#include "ui/Localizator.h"
#include "ui/SkinColors.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace qm {

namespace {

// Layout of the form at design time.
const int kPanelMargin = 4;
const int kPanelBottom = 41;  // from the panel's bottom edge to the window's
const int kImageSize = 48;
const QPoint kLabelAt{64, 6};
const int kButtonHeight = 25;
const int kButtonGap = 15;
const int kButtonBottom = 6;
const int kMinButtonWidth = 75;
const int kMinWidth = 200;
const int kMinHeight = 126;

struct TKindImage {
  const char* Name;
  QStyle::StandardPixmap Icon;
};

// In the order of the images on the form.
const TKindImage kImages[] = {
    {"imConfirm", QStyle::SP_MessageBoxQuestion},
    {"imInfo", QStyle::SP_MessageBoxInformation},
    {"imWarning", QStyle::SP_MessageBoxWarning},
    {"imError", QStyle::SP_MessageBoxCritical},
};

// Information and any other kind show the info picture; these names must match kImages, because
// Prepare shows the image whose object name equals the returned name.
const char* ImageForKind(DialogKind kind) {
  switch (kind) {
    case DialogKind::Warning: return "imWarning";
    case DialogKind::Error: return "imError";
    case DialogKind::Confirmation: return "imConfirm";
    default: return "imInfo";
  }
}

TDialogAnswerer& Answerer() {
  static TDialogAnswerer answerer;
  return answerer;
}

TAlphaDialog*& ActiveDialog() {
  static TAlphaDialog* dialog = nullptr;
  return dialog;
}

// Keeps the process-wide dialog variable pointing at the dialog while it
// exists.
class TActiveDialogScope {
public:
  // Saves the active dialog and restores it on destruction, so when a dialog opened inside another
  // closes, the outer one becomes active again.
  explicit TActiveDialogScope(TAlphaDialog* dialog) : previous_(ActiveDialog()) { ActiveDialog() = dialog; }
  ~TActiveDialogScope() { ActiveDialog() = previous_; }
  TActiveDialogScope(const TActiveDialogScope&) = delete;
  TActiveDialogScope& operator=(const TActiveDialogScope&) = delete;

private:
  TAlphaDialog* previous_;
};

QRect ScreenRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, sizing and centring use a 1024 by 768 rectangle at the origin.
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

TDialogRequest RequestFor(TAlphaDialog& dialog, const QString& caption, const QString& text, DialogKind kind,
                          const QString& defaultButton) {
  // Names come from the dialog in button order, so the Captions filled below line up index by
  // index with Buttons; EnterButton is the name of whichever button AddButtons made the default.
  TDialogRequest request{caption, text, kind, dialog.Names(), {}, defaultButton, &dialog, {}};
  for (int i = 0; i < dialog.Buttons().size(); ++i) {
    request.Captions.append(dialog.Buttons()[i]->text());
    if (dialog.Buttons()[i]->isDefault()) request.EnterButton = dialog.Names()[i];
  }
  return request;
}

// Clicks the named button, or presses Escape when no button has that name.
void Answer(TAlphaDialog& dialog, const QString& name) {
  const int index = static_cast<int>(dialog.Names().indexOf(name));
  if (index >= 0) {
    dialog.Buttons()[index]->click();
    return;
  }
  // An empty or unknown name falls through to Escape, which keyPressEvent turns into close();
  // QDialog's close handling then calls reject, which ends the dialog with the default result.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&dialog, &escape);
}

}  // namespace

QStringList SplitButtonNames(const QString& buttons) {
  if (buttons.isEmpty()) return {};
  // Split keeps empty fields, so "a||b" gives three names with an empty one in the middle; an
  // empty list returns early and so gets no buttons.
  return buttons.split(QLatin1Char('|'));
}

TAlphaDialog::TAlphaDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AlphaDialog"));
  setFont(DialogFont());
  resize(204, 99);
  pnlCaption_ = new QFrame(this);
  pnlCaption_->setObjectName(QStringLiteral("pnlCaption"));
  pnlCaption_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  pnlCaption_->setGeometry(kPanelMargin, kPanelMargin, 196, 58);
  // All four pictures are stacked at the panel's corner; Prepare hides all of them except one.
  for (const TKindImage& image : kImages) AddImage(image.Name, image.Icon);
  lCaption_ = new QLabel(pnlCaption_);
  lCaption_->setObjectName(QStringLiteral("lCaption"));
  lCaption_->setTextFormat(Qt::PlainText);
  lCaption_->move(kLabelAt);
}

void TAlphaDialog::AddImage(const char* name, int standardIcon) {
  auto* image = new QLabel(pnlCaption_);
  image->setObjectName(QString::fromLatin1(name));
  image->setGeometry(kPanelMargin, kPanelMargin, kImageSize, kImageSize);
  image->setPixmap(
      style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon)).pixmap(kImageSize, kImageSize));
  images_.append(image);
}

void TAlphaDialog::Prepare(const QString& caption, const QString& text, DialogKind kind, const QStringList& names,
                           const QString& defaultButton, const QString& enterButton) {
  setWindowTitle(caption);
  try {
    QPalette palette = lCaption_->palette();
    palette.setColor(QPalette::WindowText, SkinColors().CaptionText);
    lCaption_->setPalette(palette);
  } catch (const std::exception&) {
    // The label keeps the window's text colour.
  }
  lCaption_->setWordWrap(false);
  lCaption_->setText(text);
  // With word wrap off, adjustSize gives the label its text's natural size, line breaks included,
  // and SizeToText measures that size.
  lCaption_->adjustSize();
  const QString shown = QString::fromLatin1(ImageForKind(kind));
  for (QLabel* image : images_) image->setVisible(image->objectName() == shown);
  SizeToText();
  names_ = names;
  // A missing name makes indexOf return -1, so the result is 0. For names msgYes|msgNo with
  // default msgNo it is 2, the same value the second button's click passes to done.
  defaultResult_ = static_cast<int>(names.indexOf(defaultButton)) + 1;
  AddButtons(enterButton);
  PlaceButtons(ButtonWidth());
}

// The window fits the label, within the screen: a label too large for the
// screen is cut.
void TAlphaDialog::SizeToText() {
  const QRect screen = ScreenRect();
  // A 300-pixel label gives a 390-pixel window. On a 1024-wide screen a 1000-pixel label would
  // give 1090, which is at least 974, so the label is cut to 884 and the window is 974 wide.
  // Heights work the same way with 80 added and a minimum of 126.
  int width = std::max(lCaption_->width() + 90, kMinWidth);
  if (width >= screen.width() - 50) {
    lCaption_->resize(screen.width() - 140, lCaption_->height());
    width = lCaption_->width() + 90;
  }
  int height = std::max(lCaption_->height() + 80, kMinHeight);
  if (height >= screen.height() - 50) {
    lCaption_->resize(lCaption_->width(), screen.height() - 130);
    height = lCaption_->height() + 80;
  }
  resize(width, height);
}

void TAlphaDialog::AddButtons(const QString& enterButton) {
  for (int i = 0; i < names_.size(); ++i) {
    auto* button = new QPushButton(GetMessage(names_[i].toStdString()), this);
    button->setProperty("tag", i + 1);
    connect(button, &QPushButton::clicked, this, [this, i] { done(i + 1); });
    buttons_.append(button);
  }
  if (buttons_.isEmpty()) return;
  // A missing enterButton gives -1, which is raised to 0, so the first button takes Enter and the
  // focus.
  const int enter = std::max(static_cast<int>(names_.indexOf(enterButton)), 0);
  buttons_[enter]->setDefault(true);
  buttons_[enter]->setFocus();
}

// All buttons are as wide as the widest caption needs (its text in the
// dialog's font plus 30, or what the style asks for), and at least 75.
int TAlphaDialog::ButtonWidth() const {
  int buttonWidth = kMinButtonWidth;
  const QFontMetrics metrics(font());
  for (const QPushButton* button : buttons_)
    buttonWidth = std::max({buttonWidth, metrics.horizontalAdvance(button->text()) + 30, button->sizeHint().width()});
  return buttonWidth;
}

void TAlphaDialog::PlaceButtons(int buttonWidth) {
  const int count = static_cast<int>(buttons_.size());
  // Two 75-wide buttons give a row of 2 * 90 - 15 = 165. A 204-wide window needs no widening (165
  // + 16 = 181), the margin is (204 - 165 - 6) / 2 = 16, and the buttons sit at x 16 and 106.
  const int rowWidth = count * (buttonWidth + kButtonGap) - kButtonGap;
  int width = this->width();
  if (width < rowWidth + 16) width = rowWidth + 16;
  const int leftMargin = (width - rowWidth - 6) / 2;
  // After this the size is fixed, and the panel fills the window above the 41-pixel button strip.
  setFixedSize(width, height());
  pnlCaption_->resize(width - 2 * kPanelMargin, height() - kPanelMargin - kPanelBottom);
  for (int i = 0; i < count; ++i)
    buttons_[i]->setGeometry((buttonWidth + kButtonGap) * i + leftMargin, height() - kButtonHeight - kButtonBottom,
                             buttonWidth, kButtonHeight);
}

QString TAlphaDialog::ChosenName() const {
  const int chosen = result();
  // A result of 0, from a dismissal when there is no default, gives an empty name.
  if (chosen < 1 || chosen > names_.size()) return {};
  return names_[chosen - 1];
}

QString TAlphaDialog::ShownImage() const {
  for (const QLabel* image : images_) {
    if (!image->isHidden()) return image->objectName();
  }
  return {};
}

void TAlphaDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAlphaDialog::reject() { done(defaultResult_); }

// On every activation change the dialog is raised above the program's other
// windows; the flag keeps the change this causes from coming back here.
bool TAlphaDialog::event(QEvent* event) {
  if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) && !activating_) {
    activating_ = true;
    raise();
    activating_ = false;
  }
  return QDialog::event(event);
}

void TAlphaDialog::showEvent(QShowEvent* event) {
  move(ScreenRect().center() - rect().center());
  QDialog::showEvent(event);
}

void SetDialogAnswerer(TDialogAnswerer answerer) { Answerer() = std::move(answerer); }

TAlphaDialog* ActiveAlphaDialog() { return ActiveDialog(); }

QString ShowDialog(const QString& caption, const QString& text, DialogKind kind, const QString& buttons,
                   const QString& defaultButton, const QString& enterButton) {
  TAlphaDialog dialog;
  TActiveDialogScope scope(&dialog);
  dialog.Prepare(caption, text, kind, SplitButtonNames(buttons), defaultButton, enterButton);
  if (Answerer()) {
    const TDialogRequest request = RequestFor(dialog, caption, text, kind, defaultButton);
    // A zero-delay timer fires only after exec's loop has started, so the answer's click or Escape
    // ends that loop. With the dialog as context, the call is dropped if the dialog is destroyed
    // first. The answerer is copied, so a later SetDialogAnswerer does not affect this dialog.
    QTimer::singleShot(0, &dialog, [&dialog, request, answerer = Answerer()] { Answer(dialog, answerer(request)); });
  }
  dialog.exec();
  return dialog.ChosenName();
}

namespace {

QString CaptionOr(const char* key, const char* fallback) {
  const QString caption = GetMessage(key);
  return caption.isEmpty() ? QString::fromLatin1(fallback) : caption;
}

}  // namespace

void ShowErrorDialog(const QString& text, const QString& buttons) {
  // The button list also serves as the default name, so dismissing a one-button dialog still
  // answers that button; the returned name is discarded.
  ShowDialog(CaptionOr("msgErrorDialogCaption", "Error"), text, DialogKind::Error, buttons, buttons);
}

void ShowInfoDialog(const QString& text, const QString& buttons) {
  ShowDialog(CaptionOr("msgInfoDialogCaption", "Information"), text, DialogKind::Information, buttons, buttons);
}

}  // namespace qm
