// The window's handling of input around dialogs and hints: context help,
// modal dialogs opening, status-bar hints, the mouse wheel.
#include "MainWindowFixture.h"
#include "ui/BalloonHint.h"
#include "ui/HelpContext.h"
#include "ui/SynEditWidget.h"
#include "ui/WebSite.h"

#include <qpa/qwindowsysteminterface.h>
#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace qm {
namespace {

class TPageCatcher : public QObject {
  Q_OBJECT

public:
  QList<QUrl> Opened;

public slots:
  void Open(const QUrl& url) { Opened << url; }
};

class MainWindowInputTest : public test::TMainWindowFixture {
protected:
  void SetUp() override {
    TMainWindowFixture::SetUp();
    QDesktopServices::setUrlHandler("http", &pages_, "Open");
  }
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("http");
    if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
    TMainWindowFixture::TearDown();
  }

  TPageCatcher pages_;
};

// Shift+F1 works inside a dialog too, and one click opens one help page:
// the next click is an ordinary click again.
TEST_F(MainWindowInputTest, ShiftF1InADialogThenOneClickOpensOneHelpPage) {
  TfrmMain& window = Window();
  window.show();
  QDialog dialog(&window);
  auto* proxy = new QLineEdit(&dialog);
  proxy->setProperty(kHelpContextProperty, 140);
  dialog.setModal(true);
  dialog.show();
  QApplication::processEvents();

  QTest::keyClick(proxy, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  QTest::mouseClick(proxy, Qt::LeftButton, {}, proxy->rect().center());
  QApplication::processEvents();
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  QTest::mouseClick(proxy, Qt::LeftButton, {}, proxy->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(pages_.Opened, QList<QUrl>{QUrl(WebSiteAddress() + "/help/proxy_settings")});
  dialog.hide();
}

// A modal dialog opening hides the balloon and drops the keystrokes still
// waiting to be delivered, so they reach neither the dialog nor the editor.
// Keys typed before a dialog opened, still in the window system's queue when
// it opens, are dropped rather than typed into the dialog's field.
TEST_F(MainWindowInputTest, KeystrokesQueuedBeforeADialogOpensDoNotReachIt) {
  TfrmMain& window = OpenSample();
  window.show();
  QApplication::processEvents();
  QDialog dialog(&window);
  auto* field = new QLineEdit(&dialog);
  for (const char* key : {"a", "b", "c"}) {
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window.windowHandle(), QEvent::KeyPress, Qt::Key_A + (key[0] - 'a'), Qt::NoModifier, key);
  }
  QString typed = "(not shown)";
  QTimer::singleShot(0, &dialog, [&] {
    QTest::keyClicks(field, "ok");  // typed while the dialog is open: kept
    typed = field->text();
    dialog.reject();
  });
  field->setFocus();
  dialog.exec();
  EXPECT_EQ(typed, "ok");
  EXPECT_FALSE(window.SynEdit()->Modified());
}

TEST_F(MainWindowInputTest, AModalDialogHidesTheBalloonAndDropsPendingKeystrokes) {
  SetShowHints(true);
  TfrmMain& window = OpenSample();
  window.show();
  QApplication::processEvents();
  window.ShowStatusBalloon(window.statusBar(), "Sending", 10000);
  auto* balloon = window.findChild<TBalloonHint*>();
  ASSERT_TRUE(balloon && balloon->isVisible());

  const std::u16string before = window.SynEdit()->LineText(1);
  window.SynEdit()->setFocus();
  for (int i = 0; i < 3; ++i)
    QCoreApplication::postEvent(window.SynEdit(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
  bool balloonShownInDialog = true;
  QDialog dialog(&window);
  QTimer::singleShot(0, &dialog, [&] {
    balloonShownInDialog = balloon->isVisible();
    dialog.reject();
  });
  dialog.exec();
  QApplication::processEvents();
  EXPECT_FALSE(balloonShownInDialog);
  EXPECT_EQ(window.SynEdit()->LineText(1), before);
  EXPECT_FALSE(window.SynEdit()->Modified());
}

// A tool button's hint shows beside the misprint count, which stays in
// sight, until the mouse leaves or the hint's time is up.
TEST_F(MainWindowInputTest, AHintShowsBesideTheMisprintCountWhichStaysInSight) {
  TfrmMain& window = OpenSample();
  window.show();
  auto* count = window.findChild<QLabel*>("StatusPanel0");
  ASSERT_NE(count, nullptr);
  const QString counted = window.StatusText();
  ASSERT_FALSE(counted.isEmpty());
  QWidget* button = window.findChild<QToolBar*>("ToolBar")->widgetForAction(window.actOpenFile);

  const auto hover = [&](const QString& tip) {
    QStatusTipEvent event(tip);
    QApplication::sendEvent(button, &event);
    QApplication::processEvents();
  };
  // The count is drawn whole, left of the hint.
  const auto countInSight = [&] {
    return count->isVisible() && count->text() == counted && count->width() >= count->sizeHint().width() &&
           window.statusBar()->rect().contains(count->geometry());
  };
  hover("Open file...");
  EXPECT_EQ(window.StatusHintText(), "Open file...");
  EXPECT_TRUE(countInSight());
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
  hover("");  // the mouse leaves
  EXPECT_TRUE(window.StatusHintText().isEmpty());
  EXPECT_TRUE(countInSight());

  hover("Open file...");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.StatusHintText().isEmpty(); }, 4 * TfrmMain::kStatusHintTime));
  EXPECT_TRUE(countInSight());
}

TEST_F(MainWindowInputTest, TheWheelOverTheSliderDoesNotMoveIt) {
  TfrmMain& window = Window();
  window.show();
  window.TrackBar->setValue(128);
  for (const int delta : {120, -120, 360}) {
    QWheelEvent wheel(QPointF(5, 5), window.TrackBar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.TrackBar, &wheel);
  }
  EXPECT_EQ(window.TrackBar->value(), 128);
}

}  // namespace
}  // namespace qm

#include "MainWindowInputTest.moc"
