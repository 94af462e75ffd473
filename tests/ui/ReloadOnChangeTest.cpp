// The open file changed or deleted by another program while the window
// shows it.
#include "ui/MainWindow.h"

#include "MainWindowFixture.h"
#include "ui/SynEditWidget.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// How long a change on disk may take to reach the window.
constexpr int kNoticeTime = 5000;

const std::string kChanged = "/* Another comment. */\nint changed;\n";

class ReloadOnChangeTest : public test::TMainWindowFixture {
protected:
  // "<Enter>" presses Enter where the focus is and answers the button that
  // took it; each dialog's buttons are checked to show their captions whole.
  void RecordDialogs(const QString& answer) {
    SetDialogAnswerer([this, answer](const TDialogRequest& request) {
      dialogs_.push_back(request);
      for (const QPushButton* button : request.Dialog->Buttons())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
      if (answer != "<Enter>") return answer;
      QWidget* focus = request.Dialog->focusWidget();
      QTest::keyClick(focus ? focus : request.Dialog, Qt::Key_Return);
      return request.Dialog->ChosenName();
    });
  }

  // As editors save: a new file renamed over the old one.
  void ReplaceSample(const std::string& text) {
    const std::string temporary = sample_ + ".tmp";
    test::WriteFile(temporary, text);
    fs::rename(temporary, sample_);
  }

  bool WaitForFirstLine(const std::u16string& line) {
    return QTest::qWaitFor([&] { return window_->SynEdit()->LineText(1) == line; }, kNoticeTime);
  }

  // Lets a change that should have been ignored arrive and settle.
  static void LetChangesSettle() { QTest::qWait(2 * 200 + 300); }

  void EditDocument() {
    window_->SynEdit()->SetCaretXY({1, 1});
    QTest::keyClicks(window_->SynEdit(), "x");
  }

  std::vector<TDialogRequest> dialogs_;
};

TEST_F(ReloadOnChangeTest, ACleanDocumentFollowsTheFileWhateverWayItIsWritten) {
  RecordDialogs("OK");
  TfrmMain& window = OpenSample();
  window.SynEdit()->SetCaretXY({3, 4});

  ReplaceSample(kChanged);
  ASSERT_TRUE(WaitForFirstLine(u"/* Another comment. */"));
  EXPECT_EQ(window.SynEdit()->CaretXY(), (TBufferCoord{3, 2}));  // clamped to the shorter text
  EXPECT_EQ(window.StatusText(), QString("0 misprint(s)"));
  EXPECT_FALSE(window.SynEdit()->Modified());

  // Watched again after the rename: a write in place is seen too.
  test::WriteFile(sample_, "/* Third versoin. */\n");
  ASSERT_TRUE(WaitForFirstLine(u"/* Third versoin. */"));
  EXPECT_EQ(window.StatusText(), QString("1 misprint(s)"));
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(ReloadOnChangeTest, TheWindowsOwnSaveIsNotTakenForAChange) {
  RecordDialogs("KeepMine");
  TfrmMain& window = OpenSample();
  EditDocument();
  window.actSaveFile->trigger();
  ASSERT_FALSE(window.SynEdit()->Modified());
  // Edited again at once: a change seen now would ask.
  EditDocument();
  LetChangesSettle();
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(window.SynEdit()->LineText(1), u"xx/* A short comment. */");
}

TEST_F(ReloadOnChangeTest, AnEditedDocumentAsksAndFollowsTheAnswer) {
  struct Case {
    QString answer;
    std::u16string firstLine;
    bool modified;
  };
  const Case cases[] = {
      {"Reload", u"/* Another comment. */", false},
      {"KeepMine", u"x/* A short comment. */", true},
      {"<Escape>", u"x/* A short comment. */", true},
      {"<Enter>", u"x/* A short comment. */", true},  // Enter keeps the edits
  };
  for (const Case& c : cases) {
    const std::string answer = c.answer.toStdString();
    test::WriteFile(sample_, test::kSample);
    dialogs_.clear();
    RecordDialogs(c.answer);
    TfrmMain& window = OpenSample();
    EditDocument();

    ReplaceSample(kChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.empty(); }, kNoticeTime)) << answer;
    EXPECT_EQ(dialogs_[0].Buttons, QStringList({"Reload", "KeepMine"})) << answer;
    EXPECT_EQ(dialogs_[0].Captions, QStringList({"Reload", "Keep my version"})) << answer;
    EXPECT_EQ(dialogs_[0].EnterButton, QString("KeepMine")) << answer;
    EXPECT_TRUE(dialogs_[0].Text.contains("changed by another program")) << answer;
    EXPECT_EQ(window.SynEdit()->LineText(1), c.firstLine) << answer;
    EXPECT_EQ(window.SynEdit()->Modified(), c.modified) << answer;

    // The same version on disk is not asked about twice.
    window.TimerFileChanged->start();
    LetChangesSettle();
    EXPECT_EQ(dialogs_.size(), 1u) << answer;
    window_.reset();
  }
}

TEST_F(ReloadOnChangeTest, ADeletedFileIsReportedOnceAndItsTextKept) {
  RecordDialogs("OK");
  TfrmMain& window = OpenSample();
  fs::remove(sample_);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.empty(); }, kNoticeTime));
  EXPECT_TRUE(dialogs_[0].Text.contains("deleted")) << dialogs_[0].Text.toStdString();
  EXPECT_EQ(window.SynEdit()->LineText(1), u"/* A short comment. */");
  EXPECT_TRUE(window.SynEdit()->Modified());
  window.TimerFileChanged->start();
  LetChangesSettle();
  EXPECT_EQ(dialogs_.size(), 1u);

  // Saving writes it back, and the new file is watched.
  window.actSaveFile->trigger();
  EXPECT_EQ(test::ReadFile(sample_), test::kSample);
  test::WriteFile(sample_, kChanged);
  EXPECT_TRUE(WaitForFirstLine(u"/* Another comment. */"));
}

}  // namespace
}  // namespace qm
