/*
 * Builds and shows the modal about dialog: the constructor creates the labels and the OK button in
 * a grid, then FormCreate fills in the localized title, the version line and the site address. The
 * site label works as a link through the dialog's event filter, and ShowAbout runs a dialog on the
 * stack until it closes.
 */
#include "ui/AboutBox.h"

#include "diagnostics/SystemInfo.h"
#include "ui/DialogKeys.h"
#include "ui/Icons.h"
#include "ui/Localizator.h"
#include "ui/MessageFormat.h"
#include "ui/WebSite.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace qm {

QString AboutVersionLine(const std::string& fileVersion) {
  // Splits the file version into its version and build parts and puts them, in that order, into
  // the msgAboutVersion message template.
  const TProgramVersion version = SplitProgramVersion(fileVersion);
  return FormatMessage(GetMessage("msgAboutVersion"),
                       {QString::fromStdString(version.Version), QString::fromStdString(version.Build)});
}

TDlgAbout::TDlgAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgAbout");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedSize(kClientWidth, kClientHeight);

  lCaption = new QLabel("QuillonMini", this);
  lCaption->setObjectName("lCaption");
  QFont big = lCaption->font();
  big.setPixelSize(24);
  big.setBold(true);
  lCaption->setFont(big);
  imgIcon = new QLabel(this);
  imgIcon->setObjectName("imgIcon");
  imgIcon->setPixmap(CommandPicture(TCommandIcon::About, 48));
  imgIcon->setFixedSize(48, 48);
  lVersion = new QLabel(this);
  lVersion->setObjectName("lVersion");
  lSite = new QLabel(this);
  lSite->setObjectName("lSite");
  QFont link = lSite->font();
  link.setUnderline(true);
  lSite->setFont(link);
  lSite->setCursor(Qt::PointingHandCursor);
  // The dialog filters the label's events, so a left-button release on the label reaches
  // eventFilter and opens the site.
  lSite->installEventFilter(this);
  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  // The icon spans rows 0 to 2 of column 0; stretching row 3 pushes the OK button to the bottom
  // right.
  layout->addWidget(imgIcon, 0, 0, 3, 1, Qt::AlignTop);
  layout->addWidget(lCaption, 0, 1);
  layout->addWidget(lVersion, 1, 1);
  layout->addWidget(lSite, 2, 1);
  layout->addWidget(btnOK, 3, 1, Qt::AlignRight | Qt::AlignBottom);
  layout->setRowStretch(3, 1);
  // Runs only after every label exists, because it sets their texts.
  FormCreate();
}

void TDlgAbout::FormCreate() {
  setWindowTitle(GetMessage("msgAbout"));
  lVersion->setText(AboutVersionLine(ProgramFileVersion()));
  lSite->setText(WebSiteAddress());
}

void TDlgAbout::lSiteClick() { OpenWebPage(QString()); }

void TDlgAbout::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogKey(*this, *btnOK, event)) QDialog::keyPressEvent(event);
}

bool TDlgAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lSite && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lSiteClick();
    // Returning true consumes the release, so the label does nothing more with it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TDlgAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(*this);
}

void ShowAbout() {
  TDlgAbout about;
  about.exec();
}

}  // namespace qm
