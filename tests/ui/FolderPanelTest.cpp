// "Open Folder...": the background check of a folder's files, the panel's
// list, opening a file at a misprint, F5/F6 across the listed files,
// cancelling, and the counts following a save.
#include "ui/FolderPanel.h"

#include "MainWindowFixture.h"
#include "ui/FolderMisprintModel.h"
#include "ui/SynEditWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <string>
#include <vector>

namespace qm {
namespace {

// Builds a "project" folder. a.c has two misprints, b.c none and c.c one. sub/d.c's only odd word
// is listed in the project config's words. There is also a binary file.
class FolderPanelTest : public test::TMainWindowFixture {
protected:
  void SetUp() override {
    TMainWindowFixture::SetUp();
    folder_ = dir_.File("project");
    std::filesystem::create_directories(folder_ + "/sub");
    Write("a.c", "/* Thiss is a smal test. */\nint a;\n");
    Write("b.c", "/* All fine here. */\n");
    Write("c.c", "int c;\n/* teh end */\n");
    Write("sub/d.c", "/* wrold */\n");  // accepted by the project's words
    // The length argument keeps the NUL byte, which a plain literal constructor would stop at.
    Write("data.bin", std::string("x\0y", 3));
    Write(".quillon.toml", "words = [\"wrold\"]\n");
  }

  void Write(const std::string& name, const std::string& bytes) { test::WriteFile(Path(name), bytes); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  // Waits up to 30 seconds for the background check. On a timeout the expectation fails but the
  // panel is still returned.
  TFolderPanel& CheckFolder() {
    Window().OpenFolder(folder_);
    TFolderPanel& panel = *window_->FolderPanel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel.Checking(); }, 30000));
    return panel;
  }

  // The listed files as "name count".
  static std::vector<std::string> Listed(const TFolderPanel& panel) {
    std::vector<std::string> rows;
    const TFolderMisprintModel& model = panel.Model();
    for (int row = 0; row < model.rowCount(); ++row)
      rows.push_back(model.index(row, 0).data().toString().toStdString() + " " +
                     model.index(row, 1).data().toString().toStdString());
    return rows;
  }

  // Drops the folder and its separator, giving for example "a.c:1:15".
  std::string CaretAt() const {
    const TBufferCoord caret = window_->SynEdit()->CaretXY();
    return window_->CurrentFileName().substr(folder_.size() + 1) + ":" + std::to_string(caret.Line) + ":" +
           std::to_string(caret.Char);
  }

  // Replaces the fixture's answerer: every request is recorded and answered with "OK".
  void RecordingDialogs() {
    SetDialogAnswerer([this](const TDialogRequest& request) {
      dialogs_.push_back(request);
      return QString("OK");
    });
  }

  std::string folder_;
  std::vector<TDialogRequest> dialogs_;
};

// An unknown key in the config gives one warning that names it, and the list is still produced.
// Child rows read "line:column  word", and ColumnText holds the whole source line.
TEST_F(FolderPanelTest, ListsTheFilesWithMisprintsUnderTheProjectsRules) {
  Write(".quillon.toml", "words = [\"wrold\"]\ncolour = \"red\"\n");
  TFolderPanel& panel = CheckFolder();
  ASSERT_EQ(panel.Warnings().size(), 1);
  EXPECT_TRUE(panel.Warnings()[0].contains("colour")) << panel.Warnings()[0].toStdString();
  EXPECT_FALSE(panel.isHidden());
  EXPECT_EQ(Listed(panel), (std::vector<std::string>{"a.c 2", "c.c 1"}));
  EXPECT_EQ(panel.SummaryText(), QString("3 misprint(s) in 2 of 5 file(s)"));
  EXPECT_TRUE(panel.ProgressBar()->isHidden());
  EXPECT_TRUE(panel.CancelButton()->isHidden());

  const TFolderMisprintModel& model = panel.Model();
  const QModelIndex a = model.index(0, 0);
  ASSERT_EQ(model.rowCount(a), 2);
  EXPECT_EQ(model.index(0, 0, a).data().toString(), QString("1:4  Thiss"));
  EXPECT_EQ(model.index(1, 0, a).data().toString(), QString("1:15  smal"));
  EXPECT_EQ(model.index(1, TFolderMisprintModel::ColumnText, a).data().toString(),
            QString("/* Thiss is a smal test. */"));
}

// Activating a misprint row opens its file at that spot. Activating a file row opens its first
// misprint and makes that row current.
TEST_F(FolderPanelTest, ActivatingARowOpensTheFileAtTheMisprint) {
  TFolderPanel& panel = CheckFolder();
  const TFolderMisprintModel& model = panel.Model();
  emit panel.View()->activated(model.index(1, 0, model.index(0, 0)));
  EXPECT_EQ(CaretAt(), "a.c:1:15");
  // A file's row: its first misprint.
  emit panel.View()->activated(model.index(1, 0));
  EXPECT_EQ(CaretAt(), "c.c:2:4");
  EXPECT_EQ(panel.View()->currentIndex(), model.index(1, 0));
}

// b.c is not listed, so F5 goes on to the next listed file. F6 walks back through a.c's misprints,
// last one first.
TEST_F(FolderPanelTest, F5AndF6GoOnToTheNeighbouringListedFiles) {
  CheckFolder();
  TfrmMain& window = *window_;
  window.OpenFile(Path("b.c"));  // clean, between the listed a.c and c.c
  ASSERT_TRUE(window.actNextMisprint->isEnabled());
  window.actNextMisprint->trigger();
  EXPECT_EQ(CaretAt(), "c.c:2:4");
  // The last listed misprint: nothing further on.
  EXPECT_FALSE(window.actNextMisprint->isEnabled());

  window.actPrevMisprint->trigger();  // on to a.c's last misprint
  EXPECT_EQ(CaretAt(), "a.c:1:15");
  window.actPrevMisprint->trigger();
  EXPECT_EQ(CaretAt(), "a.c:1:4");
  EXPECT_FALSE(window.actPrevMisprint->isEnabled());
  window.actNextMisprint->trigger();
  window.actNextMisprint->trigger();
  EXPECT_EQ(CaretAt(), "c.c:2:4");
}

// c.c is removed after the check. The two presses end at e.c, with one dialog naming the file that
// could not be opened.
TEST_F(FolderPanelTest, AListedFileThatCannotBeOpenedIsReportedAndPassedOver) {
  Write("e.c", "/* speling */\n");
  CheckFolder();
  std::filesystem::remove(Path("c.c"));
  TfrmMain& window = *window_;
  window.OpenFile(Path("a.c"));
  RecordingDialogs();
  window.actNextMisprint->trigger();
  window.actNextMisprint->trigger();
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_TRUE(dialogs_[0].Text.contains("c.c")) << dialogs_[0].Text.toStdString();
  EXPECT_EQ(CaretAt(), "e.c:1:4");
}

// Hiding the panel unchecks the menu item and disables F6. Showing it again restores both and
// keeps the list.
TEST_F(FolderPanelTest, TheMenuHidesAndShowsThePanelWithItsList) {
  TFolderPanel& panel = CheckFolder();
  TfrmMain& window = *window_;
  EXPECT_TRUE(window.actFolderPanel->isChecked());
  window.OpenFile(Path("c.c"));
  window.actFolderPanel->trigger();
  EXPECT_TRUE(panel.isHidden());
  EXPECT_FALSE(window.actFolderPanel->isChecked());
  // A hidden panel takes no part in F5/F6.
  EXPECT_FALSE(window.actPrevMisprint->isEnabled());
  window.actFolderPanel->trigger();
  EXPECT_FALSE(panel.isHidden());
  EXPECT_TRUE(window.actPrevMisprint->isEnabled());
  EXPECT_EQ(Listed(panel), (std::vector<std::string>{"a.c 2", "c.c 1"}));
}

// Typing marks c.c modified, so moving on raises a question first; after the answer the window is
// still on c.c.
TEST_F(FolderPanelTest, MovingOnAsksAboutUnsavedChangesFirst) {
  CheckFolder();
  TfrmMain& window = *window_;
  window.OpenFile(Path("c.c"));
  window.SynEdit()->SetCaretXY({1, 1});
  QTest::keyClicks(window.SynEdit(), "x");
  AnswerDialogsWith("Continue");
  window.actPrevMisprint->trigger();
  ASSERT_TRUE(lastDialog_.has_value());
  EXPECT_EQ(window.CurrentFileName(), Path("c.c"));
}

// Five deletes at column 4 remove "Thiss", and "This" is typed in its place. After the save, a.c's
// count drops to 1 and the total to 2.
TEST_F(FolderPanelTest, SavingAListedFileUpdatesItsCount) {
  TFolderPanel& panel = CheckFolder();
  TfrmMain& window = *window_;
  window.OpenFile(Path("a.c"));
  window.SynEdit()->SetCaretXY({4, 1});
  for (int i = 0; i < 5; ++i) QTest::keyClick(window.SynEdit(), Qt::Key_Delete);  // "Thiss"
  QTest::keyClicks(window.SynEdit(), "This");
  window.actSaveFile->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(panel).front() == "a.c 1"; }, 30000)) << Listed(panel).front();
  EXPECT_EQ(panel.Model().MisprintTotal(), 2u);

  // A file that was clean comes into the list in its place.
  window.OpenFile(Path("b.c"));
  window.SynEdit()->SetCaretXY({1, 1});
  QTest::keyClicks(window.SynEdit(), "/* speling */ ");
  window.actSaveFile->trigger();
  // Saving b.c with a misprint adds it to the list in name order, between a.c and c.c.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Listed(panel).size() == 3; }, 30000));
  EXPECT_EQ(Listed(panel), (std::vector<std::string>{"a.c 1", "b.c 1", "c.c 1"}));
}

// 200 extra files keep the check running long enough to cancel it. Afterwards nothing is listed,
// the summary starts at zero misprints, and the button hides.
TEST_F(FolderPanelTest, CancellingStopsTheCheckWithNothingMoreListed) {
  for (int i = 0; i < 200; ++i) Write("many/f" + std::to_string(i) + ".c", "/* wurd */\n");
  Window().OpenFolder(folder_);
  TFolderPanel& panel = *window_->FolderPanel();
  EXPECT_FALSE(panel.CancelButton()->isHidden());
  panel.CancelButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.Checking(); }, 30000));
  EXPECT_EQ(panel.Model().rowCount(), 0);
  EXPECT_TRUE(panel.SummaryText().startsWith("0 misprint(s)"));
  EXPECT_TRUE(panel.CancelButton()->isHidden());
}

// Of a file and a folder given together, the folder goes to the panel and the file stays the open
// document.
TEST_F(FolderPanelTest, AFolderOnTheCommandLineOpensInThePanel) {
  Window().OpenFiles({QString::fromStdString(Path("c.c")), QString::fromStdString(folder_)});
  TFolderPanel& panel = *window_->FolderPanel();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.Checking(); }, 30000));
  EXPECT_EQ(panel.Folder(), folder_);
  EXPECT_EQ(Listed(panel), (std::vector<std::string>{"a.c 2", "c.c 1"}));
  EXPECT_EQ(window_->CurrentFileName(), Path("c.c"));
}

// The window checks the open file under its project config too, so that it
// shows what the panel lists.
TEST_F(FolderPanelTest, TheWindowChecksAFileUnderItsProjectConfig) {
  // The project's words accept "wrold", so only "smal" counts.
  Write("sub/e.c", "/* wrold smal */\n");
  Window().OpenFile(Path("sub/e.c"));
  EXPECT_EQ(window_->StatusText(), QString("1 misprint(s)"));

  // A broken config is reported in a dialog naming it, and then "wrold" counts as a misprint too,
  // giving 2.
  Write(".quillon.toml", "words = [\n");
  AnswerDialogsWith("OK");
  window_->OpenFile(Path("sub/e.c"));
  ASSERT_TRUE(lastDialog_.has_value());
  EXPECT_TRUE(lastDialog_->Text.contains(".quillon.toml")) << lastDialog_->Text.toStdString();
  EXPECT_EQ(window_->StatusText(), QString("2 misprint(s)"));
}

// With a broken config the panel lists nothing; its summary label, found by object name, says "Not
// checked:" and names the file.
TEST_F(FolderPanelTest, ABrokenProjectConfigIsShownInsteadOfAList) {
  Write(".quillon.toml", "words = [\n");
  TFolderPanel& panel = CheckFolder();
  EXPECT_EQ(panel.Model().rowCount(), 0);
  const QString summary = panel.findChild<QLabel*>("FolderSummary")->text();
  EXPECT_TRUE(summary.startsWith("Not checked: ")) << summary.toStdString();
  EXPECT_TRUE(summary.contains(".quillon.toml")) << summary.toStdString();
}

}  // namespace
}  // namespace qm
