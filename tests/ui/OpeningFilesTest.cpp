// The ways in to a file besides "Open File...": the command line, the
// "Recent Files" menu and files dropped on the window.
#include "ui/MainWindow.h"

#include "MainWindowFixture.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/RecentFiles.h"
#include "ui/SynEditWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

using Files = std::vector<std::string>;

// AddRecentFile puts a name first and removes its earlier copy. An empty name is ignored, and at
// most ten names are kept, so twelve additions leave 12 down to 3.
TEST(RecentFilesList, KeepsTheTenLatestMostRecentFirstWithoutDuplicates) {
  struct Case {
    const char* name;
    Files added;
    Files expected;
  };
  const Case cases[] = {
      {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
      {"a file again moves to the top", {"a", "b", "c", "a"}, {"a", "c", "b"}},
      {"an empty name is not kept", {"a", ""}, {"a"}},
      {"the oldest go past ten",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"},
       {"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}},
  };
  for (const Case& c : cases) {
    // A fresh options list for each case, so cases do not add to one another.
    TOptionsList options;
    for (const std::string& file : c.added) AddRecentFile(options, file);
    EXPECT_EQ(ReadRecentFiles(options), c.expected) << c.name;
  }
}

// A stored value may hold blank lines and more than kMaxRecentFiles names. Reading drops the blank
// and stops at kMaxRecentFiles, so from a, blank, b, f0..f11 the first two read are a and b.
TEST(RecentFilesList, ReadingCopesWithAHandEditedValue) {
  TOptionsList options;
  Files stored{"a", "", "b"};
  for (int i = 0; i < 12; ++i) stored.push_back("f" + std::to_string(i));
  WriteOptionLines(options, keys::RecentFiles, stored);
  const Files files = ReadRecentFiles(options);
  ASSERT_EQ(files.size(), kMaxRecentFiles);
  EXPECT_EQ(files[0], "a");
  EXPECT_EQ(files[1], "b");
}

class OpeningFilesTest : public test::TMainWindowFixture {
protected:
  // Adds three more small C files, all with the same content, to the fixture's folder.
  void SetUp() override {
    TMainWindowFixture::SetUp();
    for (const char* name : {"one.c", "two.c", "three.c"}) {
      others_.push_back(dir_.File(name));
      test::WriteFile(others_.back(), "/* Fine words here. */\n");
    }
  }

  // The items' file names, as the menu shows them now.
  Files RecentMenuFiles() {
    // The menu builds its items when it is about to show, so the signal is emitted by hand first.
    // Each item's data holds its full file name.
    emit window_->mnRecentFiles->aboutToShow();
    Files files;
    for (QAction* item : window_->mnRecentFiles->actions()) files.push_back(item->data().toString().toStdString());
    return files;
  }

  // Rebuilds the menu and returns the item whose data is file. When none matches, it records a
  // failure and returns the menu's own action, so callers can still use the result.
  QAction* RecentMenuItem(const std::string& file) {
    RecentMenuFiles();
    for (QAction* item : window_->mnRecentFiles->actions())
      if (item->data().toString().toStdString() == file) return item;
    ADD_FAILURE() << file << " is not in the menu";
    return window_->mnRecentFiles->menuAction();
  }

  // Every dialog answered with answer, all of them kept.
  void RecordDialogs(const QString& answer) {
    // Each later dialog request is stored in dialogs_ and answered with answer. dialogs_ is never
    // cleared, so a second call adds to what it already holds.
    SetDialogAnswerer([this, answer](const TDialogRequest& request) {
      dialogs_.push_back(request);
      return answer;
    });
  }

  // Types one character at the start of the document so it counts as modified, the state in which
  // opening another file asks first.
  void EditDocument() {
    window_->SynEdit()->SetCaretXY({1, 1});
    QTest::keyClicks(window_->SynEdit(), "x");
    ASSERT_TRUE(window_->SynEdit()->Modified());
  }

  Files others_;
  std::vector<TDialogRequest> dialogs_;
};

// OpenFiles shows only the first file. All three names enter the recent list in the given order,
// and the same list is written to the stored options.
TEST_F(OpeningFilesTest, CommandLineOpensTheFirstFileAndListsTheOthersBelowIt) {
  TfrmMain& window = Window();
  window.OpenFiles(
      {QString::fromStdString(sample_), QString::fromStdString(others_[0]), QString::fromStdString(others_[1])});

  EXPECT_EQ(window.CurrentFileName(), sample_);
  EXPECT_EQ(window.StatusText(), QString("3 misprint(s)"));
  const Files expected{sample_, others_[0], others_[1]};
  EXPECT_EQ(RecentMenuFiles(), expected);
  EXPECT_EQ(ReadRecentFiles(StoredOptions()), expected);
}

TEST_F(OpeningFilesTest, ARelativeNameIsTakenFromTheCurrentFolder) {
  const QString before = QDir::currentPath();
  // Relative names are resolved against the current folder while OpenFiles runs. The folder is
  // restored before the checks.
  QDir::setCurrent(QString::fromStdString(dir_.Path().string()));
  Window().OpenFiles({"sample.c", "one.c"});
  QDir::setCurrent(before);

  EXPECT_EQ(Window().CurrentFileName(), sample_);
  EXPECT_EQ(RecentMenuFiles(), (Files{sample_, others_[0]}));
}

// A missing file opened once through the Open action and once from the command line must give the
// same error text both times, naming the file. Nothing opens, and the empty recent list leaves its
// menu disabled.
TEST_F(OpeningFilesTest, ACommandLineFileThatCannotBeOpenedGetsTheOpenDialogsMessage) {
  const std::string missing = dir_.File("missing.c");
  RecordDialogs("OK");
  TfrmMain& window = Window();
  // Replaces the file chooser so the Open action picks the missing file without showing a dialog.
  window.ChooseFileToOpen = [&](QWidget*) { return QString::fromStdString(missing); };
  window.actOpenFile->trigger();
  window.OpenFiles({QString::fromStdString(missing)});

  // One error from each path, in that order.
  ASSERT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(dialogs_[1].Text, dialogs_[0].Text);
  EXPECT_EQ(dialogs_[1].Kind, DialogKind::Error);
  EXPECT_TRUE(dialogs_[1].Text.contains("missing.c"));
  EXPECT_TRUE(window.CurrentFileName().empty());
  EXPECT_TRUE(RecentMenuFiles().empty());
  EXPECT_FALSE(window.mnRecentFiles->menuAction()->isEnabled());
}

// Opens eleven files, ends the run and reloads the config file into cleared options. The next
// window must list the ten newest, newest first.
TEST_F(OpeningFilesTest, TheRecentFilesAreStoredAndReadBackByTheNextRun) {
  std::vector<std::string> files;
  for (int i = 0; i < 11; ++i) {
    files.push_back(dir_.File("f" + std::to_string(i) + ".c"));
    test::WriteFile(files.back(), "int x;\n");
    Window().OpenFile(files.back());
  }
  EndRun();
  Options().Clear();
  LoadOptions(Options(), ConfigFile());

  // files[10] down to files[1]: f0 has fallen past the tenth place.
  Files expected(files.rbegin(), files.rbegin() + 10);
  Window();
  EXPECT_EQ(RecentMenuFiles(), expected);
  // A file that has gone stays listed, greyed.
  std::filesystem::remove(files[10]);
  EXPECT_EQ(RecentMenuFiles(), expected);
  EXPECT_FALSE(RecentMenuItem(files[10])->isEnabled());
  EXPECT_TRUE(RecentMenuItem(files[9])->isEnabled());
}

// With a modified document, triggering a recent item asks with Save, Discard and Continue.
// Continue keeps the current file. Discard opens the chosen one and moves it to the top of the
// list.
TEST_F(OpeningFilesTest, OpeningFromTheMenuAsksAboutUnsavedChangesFirst) {
  TfrmMain& window = Window();
  window.OpenFiles({QString::fromStdString(sample_), QString::fromStdString(others_[0])});
  EditDocument();

  RecordDialogs("Continue");
  RecentMenuItem(others_[0])->trigger();
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].Buttons, QStringList({"Save", "Discard", "Continue"}));
  EXPECT_EQ(window.CurrentFileName(), sample_);

  RecordDialogs("Discard");
  RecentMenuItem(others_[0])->trigger();
  EXPECT_EQ(window.CurrentFileName(), others_[0]);
  EXPECT_EQ(RecentMenuFiles(), (Files{others_[0], sample_}));
}

// Drags and drops as the window system delivers them.
std::unique_ptr<QMimeData> FileDrag(const Files& files) {
  // Mime data with one local-file URL per name.
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const std::string& file : files) urls << QUrl::fromLocalFile(QString::fromStdString(file));
  data->setUrls(urls);
  return data;
}

bool SendDragEnter(QWidget* target, const QMimeData* data) {
  // The event starts ignored, so isAccepted afterwards shows only whether the target accepted it.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  QApplication::sendEvent(target, &enter);
  return enter.isAccepted();
}

// A drop reaches only the widget that accepted the drag's entering.
bool SendDragAndDrop(QWidget* target, const QMimeData* data) {
  // The drop is sent only after an accepted enter.
  if (!SendDragEnter(target, data)) return false;
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// Dropping two files on the main window or on the editor's viewport opens the first one and lists
// both above the sample. The open may happen after the drop returns, so the test waits up to two
// seconds.
TEST_F(OpeningFilesTest, FilesDroppedOnTheWindowOrTheEditorOpen) {
  TfrmMain& window = OpenSample();
  for (QWidget* target : {static_cast<QWidget*>(&window), window.SynEdit()->viewport()}) {
    const std::string name = target->objectName().toStdString();
    const auto data = FileDrag({others_[1], others_[2]});
    EXPECT_TRUE(SendDragAndDrop(target, data.get())) << name;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.CurrentFileName() == others_[1]; }, 2000)) << name;
    EXPECT_EQ(RecentMenuFiles(), (Files{others_[1], others_[2], sample_})) << name;
    // Reopening the sample puts it back at the top, so the second target starts from the same
    // state and expects the same list.
    window.OpenFile(sample_);
  }
}

// Plain text and a URL that is not a local file are refused by the window. The editor's viewport
// accepts them and inserts them as text, and Undo removes the insertion. Afterwards the current
// file and the recent list are unchanged.
TEST_F(OpeningFilesTest, DroppedTextOpensNothingAndGoesIntoTheEditor) {
  TfrmMain& window = OpenSample();
  QMimeData plain;
  plain.setText("/home/me/a.c");
  QMimeData web;  // the editor takes an address as text
  web.setUrls({QUrl("https://example.com/b.c")});
  for (const QMimeData* data : {&plain, &web}) {
    // The text the editor should show: the URL's string for URL data, the plain text otherwise.
    const std::u16string dropped =
        data->hasUrls() ? data->urls()[0].toString().toStdU16String() : data->text().toStdU16String();
    EXPECT_FALSE(SendDragEnter(&window, data));
    EXPECT_TRUE(SendDragAndDrop(window.SynEdit()->viewport(), data));
    std::u16string shown;
    // Lines are joined without separators, which is enough to find a one-line drop.
    for (const std::u16string& line : window.SynEdit()->AllLines()) shown += line;
    EXPECT_NE(shown.find(dropped), std::u16string::npos);
    window.SynEdit()->Undo();
  }
  // Gives any deferred open time to run, so that its absence is really checked.
  QTest::qWait(50);
  EXPECT_EQ(window.CurrentFileName(), sample_);
  EXPECT_EQ(RecentMenuFiles(), (Files{sample_}));
}

// A file dropped on a modified document asks first. Continue keeps the sample and its edit.
TEST_F(OpeningFilesTest, ADropOnAnEditedDocumentAsksFirst) {
  TfrmMain& window = OpenSample();
  EditDocument();
  RecordDialogs("Continue");
  EXPECT_TRUE(SendDragAndDrop(&window, FileDrag({others_[0]}).get()));
  // The question comes after the drop returns, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.empty(); }, 2000));
  EXPECT_EQ(dialogs_[0].Buttons, QStringList({"Save", "Discard", "Continue"}));
  EXPECT_EQ(window.CurrentFileName(), sample_);
  EXPECT_TRUE(window.SynEdit()->Modified());
}

}  // namespace
}  // namespace qm
