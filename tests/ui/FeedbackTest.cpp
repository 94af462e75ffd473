/*
 * Tests the feedback flow end to end. The main window's feedback action runs the dialog through
 * its ShowFeedbackDialog hook, which the fixture fills in, and the message is posted to a loopback
 * HTTP server set as the web site address. The checks cover the posted form body, the balloon
 * shown when sending ends, the animated status-bar icon and its cancel menu while a send is
 * pending, and which sender details are saved. WindowFor points the site at the server, and
 * TearDown clears it after the base fixture's teardown. Further tests cover proxy options, the
 * update check and the dialog on its own.
 */
#include "ui/FeedbackDialog.h"

#include "MainWindowFixture.h"
#include "diagnostics/StringHelpers.h"
#include "net/Project.h"
#include "net/support/LoopbackServer.h"
#include "persistence/OptionEscaping.h"
#include "persistence/OptionKeys.h"
#include "ui/AnimatedImage.h"
#include "ui/BalloonHint.h"
#include "ui/HelpContext.h"
#include "ui/PreferencesDialog.h"
#include "ui/WebSite.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::TLoopbackServer;

// Builds a handler that answers every request with the given status line and an empty body.
TLoopbackServer::Handler Answer(const std::string& status) {
  return [status](int fd, const std::string&) {
    TLoopbackServer::SendText(fd, "HTTP/1.0 " + status + "\r\nContent-Length: 0\r\n\r\n");
    return false;
  };
}

// The MessageText field of a posted form, decoded.
std::string PostedMessage(const std::string& request) {
  // Adds 12, the length of "MessageText=", to land on the value; the value runs to the next '&',
  // or to the end when none follows, because substr clamps the npos-based length.
  const size_t start = request.find("MessageText=") + 12;
  std::string encoded = request.substr(start, request.find('&', start) - start);
  std::string base64;
  for (size_t i = 0; i < encoded.size(); ++i) {
    // Each %XX is turned back into one byte by parsing its two hex digits, and the index skips
    // past them; other characters are copied unchanged before the Base64 decode.
    if (encoded[i] == '%') {
      base64 += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      base64 += encoded[i];
    }
  }
  return Base64Decode(base64);
}

// By default the debug info is attached and the sender is remembered, so a brace list with only
// the three texts leaves both boxes checked.
struct TFeedbackInput {
  QString message;
  QString name;
  QString email;
  bool attach = true;
  bool remember = true;
};

// The main window with its web site on a local server; the feedback dialog
// is filled in by the test instead of a person.
class FeedbackTest : public test::TMainWindowFixture {
protected:
  // The base teardown runs first, then the site address is reset so no later test posts to a
  // server that is already gone.
  void TearDown() override {
    test::TMainWindowFixture::TearDown();
    SetWebSiteAddress({});
  }

  TfrmMain& WindowFor(const TLoopbackServer& server) {
    // Port() returns text, which is joined to a loopback URL before the window is returned.
    SetWebSiteAddress(QString::fromStdString("http://127.0.0.1:" + server.Port()));
    return Window();
  }

  // Runs "Send Feedback..." with the input; what the dialog showed is kept.
  void SendFeedback(TfrmMain& window, const TFeedbackInput& input, bool accept = true) {
    // Replaces running the dialog: it records the name and remember flag the dialog was prepared
    // with, overwrites every field with the input, and returns the chosen result without showing
    // anything.
    window.ShowFeedbackDialog = [this, input, accept](TdlgFeedback& dialog) {
      shownName_ = dialog.editSenderName->text();
      shownRemember_ = dialog.cbSaveSenderInfo->isChecked();
      dialog.memoBugDescription->setPlainText(input.message);
      dialog.editSenderName->setText(input.name);
      dialog.editSenderEmail->setText(input.email);
      dialog.cbAttachDebug->setChecked(input.attach);
      dialog.cbSaveSenderInfo->setChecked(input.remember);
      return accept ? QDialog::Accepted : QDialog::Rejected;
    };
    // The hook runs during trigger, so shownName_ is set when this returns; the send finishes
    // later, so tests wait for the balloon or the server.
    window.actFeedback->trigger();
  }

  // Found by object name on the window at each call.
  TzemlokImage* Icon() { return window_->findChild<TzemlokImage*>("bimFeedback"); }
  QString BalloonText() {
    auto* balloon = window_->findChild<TBalloonHint*>();
    // Empty text means there is no balloon or it is hidden, so tests can wait for the text to
    // become non-empty.
    return balloon && balloon->isVisible() ? balloon->Text() : QString();
  }

  QString shownName_;
  bool shownRemember_ = false;
};

TEST_F(FeedbackTest, SentFeedbackReachesTheSiteAndSaysThankYou) {
  TLoopbackServer server(Answer("200 OK"));
  TfrmMain& window = WindowFor(server);
  window.show();
  SendFeedback(window, {"It works.\nMostly", "Ann", "ann@example.org", false, true});
  // The send completes asynchronously, so the test waits up to ten seconds for the result balloon.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !BalloonText().isEmpty(); }, 10000));
  EXPECT_EQ(BalloonText(), GetMessage("msgFeedbackComplete"));
  // Once sending is over, the icon is hidden and its tool tip is cleared.
  EXPECT_FALSE(Icon()->isVisible());
  EXPECT_TRUE(Icon()->toolTip().isEmpty());

  const std::string request = server.Requests().at(0);
  EXPECT_EQ(request.rfind("POST /contact HTTP/1.0\r\n", 0), 0u);
  // Line breaks become CR LF, and a blank line, "--" and the sender name are appended; the email
  // address is not part of the message.
  EXPECT_EQ(PostedMessage(request), "It works.\r\nMostly\r\n\r\n--\r\nAnn");
  // With attach off, DebugInfo is the last field and is empty.
  EXPECT_EQ(request.substr(request.size() - 11), "&DebugInfo=");
  const TOptionsList stored = StoredOptions();
  EXPECT_EQ(ReadOptionString(stored, keys::SenderName), "Ann");
  EXPECT_EQ(ReadOptionString(stored, keys::SenderEmail), "ann@example.org");
  EXPECT_TRUE(ReadOptionBool(stored, keys::SaveSenderInfo));
}

TEST_F(FeedbackTest, ForgettingTheSenderRemovesTheSavedNameAndAddress) {
  TLoopbackServer server(Answer("200 OK"));
  WriteOptionBool(Options(), keys::SaveSenderInfo, true);
  WriteOptionString(Options(), keys::SenderName, "Ann");
  WriteOptionString(Options(), keys::SenderEmail, "ann@example.org");
  TfrmMain& window = WindowFor(server);

  // Rejected: the dialog opened with the saved name and the box checked, and nothing from the
  // input is saved.
  SendFeedback(window, {"Cancelled", "Bob", "bob@example.org"}, false);
  EXPECT_EQ(shownName_, "Ann");
  EXPECT_TRUE(shownRemember_);
  EXPECT_EQ(ReadOptionString(Options(), keys::SenderName), "Ann");  // a cancelled dialog saves nothing

  // Accepted with remember off: the saved name and address are cleared and the flag is turned off.
  SendFeedback(window, {"Hello", "Bob", "bob@example.org", true, false});
  const TOptionsList stored = StoredOptions();
  EXPECT_EQ(ReadOptionString(stored, keys::SenderName), "");
  EXPECT_EQ(ReadOptionString(stored, keys::SenderEmail), "");
  EXPECT_FALSE(ReadOptionBool(stored, keys::SaveSenderInfo));
  // Exactly one request arrives, so the cancelled dialog posted nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests().size() == 1; }, 10000));
  EXPECT_EQ(PostedMessage(server.Requests().at(0)), "Hello\r\n\r\n--\r\nBob");

  // The next dialog opens with an empty name and the box unchecked, which reflects the cleared
  // options.
  SendFeedback(window, {"Again", "", ""});
  EXPECT_TRUE(shownName_.isEmpty());
  EXPECT_FALSE(shownRemember_);
}

TEST_F(FeedbackTest, AFailedSendSaysSoAndHidesTheIcon) {
  TLoopbackServer server(Answer("500 Internal Server Error"));
  TfrmMain& window = WindowFor(server);
  window.show();
  SendFeedback(window, {"Hello", "N", ""});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !BalloonText().isEmpty(); }, 10000));
  EXPECT_EQ(BalloonText(), GetMessage("msgFeedbackFailed"));
  EXPECT_FALSE(Icon()->isVisible());
}

TEST_F(FeedbackTest, CancelWhileSendingHidesTheIconWithoutTheFailureBalloon) {
  std::atomic<bool> release{false};
  // Holds any request whose message starts with "Slow" until release is set or the server stops,
  // so that send stays pending; other messages are answered at once.
  TLoopbackServer server([&](int fd, const std::string& request) {
    if (PostedMessage(request).rfind("Slow", 0) == 0)
      while (!release && !server.Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Answer("200 OK")(fd, request);
  });
  TfrmMain& window = WindowFor(server);
  window.show();
  SendFeedback(window, {"Slow", "N", ""});
  // While the request is held, the icon is visible and carries the feedback hint as its tool tip.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Icon()->isVisible() && server.Requests().size() == 1; }, 10000));
  EXPECT_EQ(Icon()->toolTip(), GetMessage("msgHintFeedback"));
  // The mouse resting on the icon shows it.
  QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), Icon()->mapToGlobal(QPoint(4, 4)));
  // A ToolTip help event is sent instead of moving the mouse; QToolTip::text then reports the tip
  // the icon showed.
  QApplication::sendEvent(Icon(), &hover);
  EXPECT_EQ(QToolTip::text(), GetMessage("msgHintFeedback"));
  QToolTip::hideText();
  EXPECT_TRUE(Icon()->AnimationEnabled());

  // Cancels through the window's action while the server still holds the request.
  window.findChild<QAction*>("mnCancelFeedback")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Icon()->isVisible(); }, 10000));
  // Waits a little after the icon hides so that a late failure balloon would have had time to
  // appear.
  QTest::qWait(100);
  EXPECT_TRUE(BalloonText().isEmpty());
  EXPECT_FALSE(Icon()->AnimationEnabled());

  // Released only after the cancel, so the held request cannot complete before it.
  release = true;
  SendFeedback(window, {"Next", "N", ""});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !BalloonText().isEmpty(); }, 10000));
  EXPECT_EQ(BalloonText(), GetMessage("msgFeedbackComplete"));
  // The next send works normally; back() picks its request because the held one was recorded as
  // well.
  EXPECT_EQ(PostedMessage(server.Requests().back()), "Next\r\n\r\n--\r\nN");
}

// The user finds the sending icon where it is drawn, right of the misprint
// count, and cancels from its menu with a right click.
TEST_F(FeedbackTest, TheSendingIconHasItsSizeOnTheStatusBarAndARightClickOpensItsMenu) {
  std::atomic<bool> release{false};
  TLoopbackServer server([&](int fd, const std::string& request) {
    while (!release && !server.Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Answer("200 OK")(fd, request);
  });
  TfrmMain& window = WindowFor(server);
  window.resize(800, 600);
  window.show();
  SendFeedback(window, {"Slow", "N", ""});
  ASSERT_TRUE(QTest::qWaitFor([&] { return Icon()->isVisible() && server.Requests().size() == 1; }, 10000));
  // Handles pending events so the status bar has laid out the icon before its geometry is read.
  QApplication::processEvents();

  QStatusBar* bar = window.statusBar();
  const QRect area = Icon()->geometry();
  EXPECT_GE(area.width(), 16);
  EXPECT_GE(area.height(), 16);
  // childAt at the icon's centre has to return the icon itself, so no other child covers it there.
  QWidget* found = bar->childAt(area.center());
  ASSERT_EQ(found, Icon());

  QTest::mouseClick(found, Qt::RightButton, {}, found->rect().center());
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) {
    // Platforms that open context menus on the press rather than the click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, found->rect().center(),
                            found->mapToGlobal(found->rect().center()));
    QApplication::sendEvent(found, &event);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "pmFeedback");
  menu->findChild<QAction*>("mnCancelFeedback")->trigger();
  menu->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Icon()->isVisible(); }, 10000));
  // Released last so the server's handler can return even though the send was cancelled.
  release = true;
}

TEST_F(FeedbackTest, TheProxyOptionsReachTheSender) {
  WriteOptionBool(Options(), keys::UseProxy, true);
  WriteOptionString(Options(), keys::ProxyHost, "proxy.example.org");
  WriteOptionString(Options(), keys::ProxyPort, "8080");
  WriteOptionString(Options(), keys::ProxyUser, "user");
  // The password is stored scrambled and reaches the project as plain text.
  WriteOptionString(Options(), keys::ProxyPass, ScrambleText("secret"));
  TfrmMain& window = Window();
  EXPECT_EQ(window.Project().ProxyHost, "proxy.example.org");
  EXPECT_EQ(window.Project().ProxyPort, "8080");
  EXPECT_EQ(window.Project().ProxyPass, "secret");

  // Switching to a direct connection in the preferences takes effect at once.
  QTimer::singleShot(0, [] {
    // Runs inside the modal dialog's own event loop, because triggering the action below blocks
    // until the dialog closes.
    auto* preferences = qobject_cast<TDlgPreferences*>(QApplication::activeModalWidget());
    ASSERT_NE(preferences, nullptr);
    preferences->rbDirectConnection->setChecked(true);
    preferences->btnOk->click();
  });
  window.actPreferences->trigger();
  // The concatenation is empty only if all three proxy fields were cleared.
  EXPECT_EQ(window.Project().ProxyHost + window.Project().ProxyPort + window.Project().ProxyPass, "");
}

// Takes the URLs the desktop would open in a browser.
class TUrlCatcher : public QObject {
  Q_OBJECT

public:
  QList<QUrl> Opened;

public slots:
  // Registered as the http handler, so opened URLs land here instead of in a browser.
  void Open(const QUrl& url) { Opened << url; }
};

TEST_F(FeedbackTest, CheckForUpdatesOnlyOpensTheDownloadPage) {
  TfrmMain& window = Window();
  // Options are saved first so that comparing the file afterwards shows the action wrote nothing.
  SaveOptions(Options(), ConfigFile());
  const std::string before = test::ReadFile(ConfigFile());
  TUrlCatcher catcher;
  QDesktopServices::setUrlHandler("http", &catcher, "Open");
  window.actCheckUpdates->trigger();
  QDesktopServices::unsetUrlHandler("http");
  EXPECT_EQ(catcher.Opened, QList<QUrl>{QUrl(WebSiteAddress() + "/download")});
  EXPECT_EQ(test::ReadFile(ConfigFile()), before);
  // Nothing is queued on the feedback thread either.
  EXPECT_EQ(window.Project().FeedbackThread().QueueLength(), 0u);
}

// The dialog on its own.
class FeedbackDialogTest : public test::TMainWindowFixture {};

TEST_F(FeedbackDialogTest, AnEmptyMessageIsRefusedAndBlanksAreNot) {
  TdlgFeedback dialog;
  // Preparing with false leaves the name field empty even though a name is passed, and attach
  // stays checked.
  dialog.Prepare(false, "Ann", "a@b.c");
  EXPECT_TRUE(dialog.editSenderName->text().isEmpty());
  EXPECT_TRUE(dialog.cbAttachDebug->isChecked());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Answers the warning raised by an empty message.
  AnswerDialogsWith("OK");
  dialog.editSenderName->setFocus();
  // Focus starts on the name field so the test can see it move to the message after the refusal.
  dialog.btnOK->click();
  ASSERT_TRUE(lastDialog_.has_value());
  EXPECT_EQ(lastDialog_->Text, GetMessage("msgEmptyBugDescription"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(dialog.focusWidget(), dialog.memoBugDescription);

  // Only an empty message is refused; blanks count as text.
  dialog.memoBugDescription->setPlainText("  \n ");
  // Ctrl+Return accepts the dialog the same way Send does.
  QTest::keyClick(dialog.memoBugDescription, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.memoBugDescription->toPlainText(), "  \n ");  // the key did not reach the field
}

TEST_F(FeedbackDialogTest, ShowsItsTextsAndKeepsItsLimits) {
  TdlgFeedback dialog;
  EXPECT_EQ(dialog.windowTitle(), "Send feedback");
  EXPECT_EQ(dialog.btnOK->text(), "Send");
  EXPECT_EQ(dialog.cbSaveSenderInfo->text(), "Remember sender info");
  EXPECT_EQ(HelpContextOf(dialog.memoBugDescription), TdlgFeedback::kHelpContext);
  // Text set by code is also capped: 10005 characters come back cut to kMaxMessageLength.
  dialog.memoBugDescription->setPlainText(QString(10005, 'x'));
  EXPECT_EQ(dialog.memoBugDescription->toPlainText().size(), TdlgFeedback::kMaxMessageLength);
  dialog.editSenderEmail->setText(QString(40, 'y'));
  EXPECT_EQ(dialog.editSenderEmail->text().size(), TdlgFeedback::kMaxSenderLength);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Escape in a field rejects the dialog and hides it.
  QTest::keyClick(dialog.editSenderName, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace qm

#include "FeedbackTest.moc"
