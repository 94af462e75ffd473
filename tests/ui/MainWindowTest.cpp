/*
 * Drives the main window through the shared fixture: a test opens the sample or a file it wrote,
 * acts through the window's actions, keys, context menu or option keys, and checks the misprint
 * count in the status text, the caret, which actions are enabled, which dialogs were asked and
 * what ended up on disk. Dialogs are answered by an answerer set on the fixture, which keeps the
 * last request in lastDialog_ or, in DocumentWorkflowTest, every request in dialogs_. Most tests
 * that loop over cases rewrite the sample and reset window_ each time, so one case's edits do not
 * reach the next. DocumentWorkflowTest opens the sample with one character typed and checks that
 * this state survives failed opens, saves and exits.
 */
#include "ui/MainWindow.h"

#include "MainWindowFixture.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/AlphaDialog.h"
#include "ui/Localizator.h"
#include "ui/SynEditWidget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::kSample;

// Given to the answerer as if it were a button caption; every case that uses it expects what
// "Continue" gives: nothing closes, opens or is saved.
const QString kEscape = QStringLiteral("<Escape>");

class MainWindowTest : public test::TMainWindowFixture {};

TEST_F(MainWindowTest, OpeningCountsTheMisprintsAndPutsTheCaretOnTheFirst) {
  TfrmMain& window = Window();
  EXPECT_FALSE(window.SynEdit()->isEnabled());
  // Replacing the chooser makes actOpenFile take the sample's path instead of showing a file
  // dialog.
  window.ChooseFileToOpen = [this](QWidget*) { return QString::fromStdString(sample_); };
  window.actOpenFile->trigger();

  EXPECT_EQ(window.CurrentFileName(), sample_);
  EXPECT_EQ(window.StatusText(), QString("3 misprint(s)"));
  EXPECT_TRUE(window.SynEdit()->isEnabled());
  EXPECT_EQ(window.SynEdit()->CaretXY(), (TBufferCoord{6, 3}));
  // The caret is on the first misprint, so there is nothing to step back to; nothing has been
  // typed, so there is nothing to save.
  EXPECT_FALSE(window.actPrevMisprint->isEnabled());
  EXPECT_TRUE(window.actNextMisprint->isEnabled());
  EXPECT_FALSE(window.actSaveFile->isEnabled());
}

TEST_F(MainWindowTest, F5AndF6StepThroughTheMisprintsAndGreyOutAtTheEnds) {
  TfrmMain& window = OpenSample();
  window.show();
  window.activateWindow();
  // The keys go to the focused editor, so the window has to be active and the editor focused
  // before the first key is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.SynEdit()->setFocus();

  // The caret and the two enabled states expected after one key; the steps run in order, each
  // starting from the caret the step before left.
  struct Step {
    Qt::Key key;
    TBufferCoord caret;
    bool prev, next;
  };
  // clang-format off
  const Step steps[] = {
      {Qt::Key_F6, {23, 3}, true, true},   // "smal"
      {Qt::Key_F6, {16, 4}, true, false},  // "teh", the last
      {Qt::Key_F6, {16, 4}, true, false},  // nothing after it
      {Qt::Key_F5, {23, 3}, true, true},
      {Qt::Key_F5, {6, 3}, false, true},   // back on the first
  };
  // clang-format on
  for (const Step& step : steps) {
    // F6 moves to the next misprint and F5 to the previous one; the third F6, sent on the last
    // misprint, leaves the caret where it is.
    QTest::keyClick(window.SynEdit(), step.key);
    EXPECT_EQ(window.SynEdit()->CaretXY(), step.caret) << step.key;
    EXPECT_EQ(window.actPrevMisprint->isEnabled(), step.prev) << step.key;
    EXPECT_EQ(window.actNextMisprint->isEnabled(), step.next) << step.key;
  }
}

TEST_F(MainWindowTest, ADocumentWithoutMisprintsShowsZeroAndDisablesNavigation) {
  test::WriteFile(sample_, "/* All words here are fine. */\nint x;\n");
  TfrmMain& window = OpenSample();
  EXPECT_EQ(window.StatusText(), QString("0 misprint(s)"));
  EXPECT_FALSE(window.actPrevMisprint->isEnabled());
  EXPECT_FALSE(window.actNextMisprint->isEnabled());
  // With nothing to jump to, the caret stays at the start of the document.
  EXPECT_EQ(window.SynEdit()->CaretXY(), (TBufferCoord{1, 1}));
}

TEST_F(MainWindowTest, ABurstOfTypingRunsOneRecheckAfterTheLastKey) {
  TfrmMain& window = OpenSample();
  // Counts every timeout, to show that a burst of keys gives one recheck and not one per key.
  QSignalSpy fired(window.TimerRecheck, &QTimer::timeout);
  window.SynEdit()->SetCaretXY({11, 1});  // after "A short"
  QTest::keyClicks(window.SynEdit(), "xyz");

  EXPECT_EQ(window.SynEdit()->LineText(1), u"/* A shortxyz comment. */");
  EXPECT_TRUE(window.TimerRecheck->isActive());
  // Typing only restarts the timer; the count shown is still the one from the last check.
  EXPECT_EQ(window.StatusText(), QString("3 misprint(s)"));  // the previous check until the timer fires
  EXPECT_TRUE(window.actSaveFile->isEnabled());

  // Waits up to five seconds for the first timeout, then 700 ms more to show that no second one
  // follows.
  ASSERT_TRUE(QTest::qWaitFor([&] { return fired.count() > 0; }, 5000));
  QTest::qWait(700);
  EXPECT_EQ(fired.count(), 1);
  // "shortxyz" is one misprint more: 3 + 1 = 4.
  EXPECT_EQ(window.StatusText(), QString("4 misprint(s)"));
}

TEST_F(MainWindowTest, ContextMenuGroupsTheSuggestionsByDictionary) {
  // A user word close to the misprint: the user dictionary suggests it too.
  test::WriteFile(dir_.File("user.aff"), "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
  // A user dictionary of one word, close enough to "Thiss" to be offered for it.
  test::WriteFile(dir_.File("user.dic"), "1\nThissy\n");
  TfrmMain& window = OpenSample();
  // Builds the popup for the word under the caret, which opening left on "Thiss".
  window.pmEditorsPopup();

  const QStringList captions = MenuCaptions();
  ASSERT_GE(captions.size(), 6);
  // In the captions a group header shows as "-Name-" and a separator as "|"; the user dictionary's
  // group comes first.
  EXPECT_EQ(captions.mid(0, 3), QStringList({"-User Dictionary-", "Thissy", "-English (United States)-"}));
  EXPECT_TRUE(captions.contains("This"));
  EXPECT_EQ(captions.mid(captions.indexOf("-Dictionary-")),
            QStringList({"-Dictionary-", "Add to Dictionary", "Ignore Word", "-Edit-", "Undo", "Redo", "|", "Cut",
                         "Copy", "Paste", "Delete", "|", "Select All"}));

  // A second opening replaces the suggestions of the first.
  window.pmEditorsPopup();
  // Building the menu again replaces its items instead of adding to them.
  EXPECT_EQ(MenuCaptions(), captions);

  // Off a misprint: only the edit commands.
  window.SynEdit()->SetCaretXY({5, 1});
  window.pmEditorsPopup();
  EXPECT_EQ(MenuCaptions(), QStringList({"Undo", "Redo", "|", "Cut", "Copy", "Paste", "Delete", "|", "Select All"}));
}

// The code's own words are not underlined in the window either, and each
// rule switches off through the settings.
TEST_F(MainWindowTest, TheCodesOwnWordsFollowTheSettings) {
  const std::string file = dir_.File("code.c");
  test::WriteFile(file, "// the mybuf and namespace of ListenerTest, see @param and numbr\nint mybuf;\n");
  TfrmMain& window = Window();
  window.OpenFile(file);
  // With every rule on, "numbr" is the only word counted.
  EXPECT_EQ(window.StatusText(), QString("1 misprint(s)"));  // "numbr"
  // Each of the four rules is switched off in turn and the document checked again after each one.
  for (const char* key : {keys::AcceptCodeNames, keys::AcceptKeywords, keys::AcceptCompounds, keys::SkipDocTags}) {
    WriteOptionBool(Options(), key, false);
    window.ApplyOptionsAndRecheck();
  }
  // The words the four rules were accepting are now counted as well, four more than "numbr" alone.
  EXPECT_EQ(window.StatusText(), QString("5 misprint(s)"));
}

TEST_F(MainWindowTest, WithoutSkinsTheGroupsAreSeparatedByPlainLines) {
  test::WriteFile(dir_.File("user.aff"), "SET UTF-8\nTRY abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
  test::WriteFile(dir_.File("user.dic"), "1\nThissy\n");
  // Without skins, groups are shown without header items, only with separators between them.
  WriteOptionBool(Options(), keys::DisableSkins, true);
  TfrmMain& window = OpenSample();
  window.pmEditorsPopup();

  const QStringList captions = MenuCaptions();
  ASSERT_GE(captions.size(), 3);
  // The first suggestion comes straight away, with no separator above it.
  EXPECT_EQ(captions.mid(0, 2), QStringList({"Thissy", "|"}));  // no line above the first group
  const int dictionary = captions.indexOf("Add to Dictionary");
  ASSERT_GT(dictionary, 2);
  EXPECT_EQ(captions[dictionary - 1], "|");
  // Five separators: one between the two groups, one before the dictionary commands, one before
  // the edit commands and two inside them.
  EXPECT_EQ(captions.count("|"),
            5);  // between the groups, before the dictionary and the edit commands, and two in them
  // A separator's text would be drawn at the left end of its line.
  for (const QAction* item : window.pmEditors->actions())
    if (item->isSeparator()) {
      EXPECT_TRUE(item->text().isEmpty()) << item->text().toStdString();
    }
}

TEST_F(MainWindowTest, TheSkinOfTheSettingsIsTheWindowsAndTheDefaultOnAFirstRun) {
  // Each pair gives the skin stored before the window is made (nullptr for a first run with
  // nothing stored) and the skin expected in the options once it has been made; the unknown name
  // "Gone" goes back to the default.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "Office2007 Blue (internal)"},
      {"Vista (internal)", "Vista (internal)"},
      {"Office2007 Blue (internal)", "Office2007 Blue (internal)"},
      {"System", "System"},
      {"Gone", "Office2007 Blue (internal)"},
  };
  const QPalette desktop = QApplication::palette();
  for (const auto& [stored, used] : cases) {
    SCOPED_TRACE(stored ? stored : "first run");
    Options().Clear();
    if (stored) WriteOptionString(Options(), keys::Skin, stored);
    // A new window is built for each case, since the skin is read and written back while the
    // window is constructed.
    window_ = std::make_unique<TfrmMain>();
    EXPECT_EQ(ReadOptionString(Options(), keys::Skin), used);
    window_.reset();
    // A skin can change the application palette, so the desktop palette is put back before the
    // next case.
    QApplication::setPalette(desktop);
  }
}

// The desktop turning dark and light again while the window shows the
// System skin: the editor, the gutter and the window's shades follow.
TEST_F(MainWindowTest, TheSystemSkinRecoloursTheWindowWhenTheDesktopChanges) {
  const QPalette desktop = QApplication::palette();
  WriteOptionString(Options(), keys::Skin, "System");
  TfrmMain& window = OpenSample();
  for (const bool dark : {true, false}) {
    // Both palettes are set by hand, so the expected colours below can be compared exactly.
    QPalette palette(dark ? QColor(0x3A, 0x3A, 0x3A) : QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Window, dark ? QColor(0x30, 0x30, 0x30) : QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Base, dark ? QColor(0x20, 0x20, 0x20) : Qt::white);
    palette.setColor(QPalette::Text, dark ? QColor(0xEE, 0xEE, 0xEE) : Qt::black);
    QApplication::setPalette(palette);
    const QPalette editor = window.SynEdit()->palette();
    EXPECT_EQ(editor.color(QPalette::Base), palette.color(QPalette::Base)) << dark;
    EXPECT_EQ(editor.color(QPalette::Text), palette.color(QPalette::Text)) << dark;
    // The gutter does not take the palette's Window colour as it stands: it is 0x30 grey when dark
    // and 0xE0 grey when light, where Window is 0xF0.
    EXPECT_EQ(window.SynEdit()->GutterColor(), dark ? QColor(0x30, 0x30, 0x30) : QColor(0xE0, 0xE0, 0xE0)) << dark;
  }
  window_.reset();
  QApplication::setPalette(desktop);
}

// Written at once: a crash later in the run loses no word.
TEST_F(MainWindowTest, AddToDictionaryLowersTheCountAndIsWrittenToUserDicAtOnce) {
  TfrmMain& window = OpenSample();
  window.pmEditorsPopup();
  QAction* add = MenuItem("Add to Dictionary");
  ASSERT_NE(add, nullptr);
  // The caret is on "Thiss", so this adds that word.
  add->trigger();
  EXPECT_EQ(window.StatusText(), QString("2 misprint(s)"));
  // The word is written with a CRLF line end as soon as it is added.
  EXPECT_NE(test::ReadFile(dir_.File("user.dic")).find("Thiss\r\n"), std::string::npos);

  // After the run has ended the word is read from the file again, to show it was not kept only in
  // memory.
  EndRun();
  EXPECT_NE(test::ReadFile(dir_.File("user.dic")).find("Thiss\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, AUserDicThatCannotBeWrittenIsReportedAndTheWordKeptForTheRun) {
  AnswerDialogsWith("OK");
  TfrmMain& window = OpenSample();
  std::filesystem::remove(dir_.File("user.dic"));
  // A folder in place of user.dic makes writing the word fail.
  std::filesystem::create_directory(dir_.File("user.dic"));
  window.pmEditorsPopup();
  QAction* add = MenuItem("Add to Dictionary");
  ASSERT_NE(add, nullptr);
  add->trigger();
  ASSERT_TRUE(lastDialog_);
  EXPECT_EQ(lastDialog_->Kind, DialogKind::Error);
  // The error message names the path of the file that could not be written.
  EXPECT_TRUE(lastDialog_->Text.contains(QString::fromStdString(dir_.File("user.dic"))))
      << lastDialog_->Text.toStdString();
  // The word still stops counting as a misprint for the rest of the run.
  EXPECT_EQ(window.StatusText(), QString("2 misprint(s)"));
}

TEST_F(MainWindowTest, IgnoreWordLowersTheCountForTheRun) {
  TfrmMain& window = OpenSample();
  window.SynEdit()->SetCaretXY({16, 4});  // "teh"
  window.pmEditorsPopup();
  QAction* ignore = MenuItem("Ignore Word");
  ASSERT_NE(ignore, nullptr);
  ignore->trigger();
  EXPECT_EQ(window.StatusText(), QString("2 misprint(s)"));
  // The ignored word is stored in lower case as the first entry of the run's list.
  EXPECT_EQ(IgnoredWords().IndexOf("teh"), 0);
}

TEST_F(MainWindowTest, ASuggestionReplacesTheWordAsOneUndoableEdit) {
  TfrmMain& window = OpenSample();
  window.pmEditorsPopup();
  QAction* suggestion = MenuItem("This");
  ASSERT_NE(suggestion, nullptr);
  // The first suggestion is drawn in bold.
  EXPECT_TRUE(suggestion->font().bold());
  suggestion->trigger();
  EXPECT_EQ(window.SynEdit()->LineText(3), u"  /* This line has a smal misprint. */");
  EXPECT_EQ(window.StatusText(), QString("2 misprint(s)"));

  window.SynEdit()->Undo();
  EXPECT_EQ(window.SynEdit()->LineText(3), u"  /* Thiss line has a smal misprint. */");
  // One Undo brings back the old word and leaves nothing more to undo, so the replacement was a
  // single step.
  EXPECT_FALSE(window.SynEdit()->CanUndo());
}

TEST_F(MainWindowTest, TheSizeGuardRefusesAFileAboveTheLimit) {
  // A limit of "1" with 1024-byte and 1025-byte files: the 1024-byte file opens and the 1025-byte
  // one is refused, so the limit is counted in 1024-byte units and a file exactly at it is let
  // through.
  WriteOptionString(Options(), keys::MaxFileSize, "1");
  const std::string exact = dir_.File("exact.txt"), above = dir_.File("above.txt");
  test::WriteFile(exact, std::string(1023, 'a') + "\n");
  test::WriteFile(above, std::string(1024, 'a') + "\n");
  AnswerDialogsWith("OK");
  TfrmMain& window = OpenSample();

  window.OpenFile(above);
  ASSERT_TRUE(lastDialog_);
  EXPECT_EQ(lastDialog_->Text, QString("This file is too big"));
  EXPECT_EQ(lastDialog_->Buttons, QStringList({"OK"}));
  EXPECT_EQ(lastDialog_->Kind, DialogKind::Error);
  // A refused file leaves the document that was open loaded, with its five lines.
  EXPECT_EQ(window.CurrentFileName(), sample_);  // the open document stays
  EXPECT_EQ(window.SynEdit()->LineCount(), 5);

  lastDialog_.reset();
  window.OpenFile(exact);
  EXPECT_FALSE(lastDialog_);
  EXPECT_EQ(window.CurrentFileName(), exact);

  // Without the guard any size opens.
  WriteOptionBool(Options(), keys::SkipLargeFiles, false);
  window.OpenFile(above);
  EXPECT_FALSE(lastDialog_);
  EXPECT_EQ(window.CurrentFileName(), above);
}

TEST_F(MainWindowTest, ClosingWithChangesAsksAndFollowsTheAnswer) {
  struct Case {
    QString answer;
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {"Save", true, true}, {"Discard", true, false}, {"Continue", false, false}, {kEscape, false, false}};
  for (const Case& c : cases) {
    test::WriteFile(sample_, kSample);
    TfrmMain& window = OpenSample();
    window.show();
    window.SynEdit()->SetCaretXY({1, 1});
    // One character typed at the start of the file makes the document modified.
    QTest::keyClicks(window.SynEdit(), "x");
    AnswerDialogsWith(c.answer);

    // close() returns false when the answer keeps the window open.
    EXPECT_EQ(window.close(), c.closes) << c.answer.toStdString();
    EXPECT_EQ(window.isVisible(), !c.closes) << c.answer.toStdString();
    ASSERT_TRUE(lastDialog_);
    EXPECT_EQ(lastDialog_->Text, QString("This file has been modified. Do you wish to save it?"));
    EXPECT_EQ(lastDialog_->Buttons, QStringList({"Save", "Discard", "Continue"}));
    // A save writes the typed "x" in front of the sample; any other answer leaves the file as it
    // was.
    EXPECT_EQ(test::ReadFile(sample_), c.saved ? "x" + std::string(kSample) : std::string(kSample))
        << c.answer.toStdString();
    lastDialog_.reset();
    // A fresh window for each case, so the last case's answer and edits are gone.
    window_.reset();
  }
}

TEST_F(MainWindowTest, ASaveThatFailsWhileClosingKeepsTheWindowOpen) {
  fs::create_directory(dir_.File("gone"));
  sample_ = dir_.File("gone/sample.c");
  test::WriteFile(sample_, kSample);
  TfrmMain& window = OpenSample();
  window.show();
  QTest::keyClicks(window.SynEdit(), "x");
  // The folder goes after the file has been opened, so saving while closing has nowhere to write.
  fs::remove_all(dir_.File("gone"));
  AnswerDialogsWith("Save");

  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  // The failed save leaves the edits in place and saving still possible.
  EXPECT_TRUE(window.SynEdit()->Modified());
  EXPECT_TRUE(window.actSaveFile->isEnabled());
}

TEST_F(MainWindowTest, ClosingWithoutChangesAsksNothing) {
  TfrmMain& window = OpenSample();
  window.show();
  // If the question were asked the answer would keep the window open, so the close succeeding
  // shows it was not asked.
  AnswerDialogsWith("Continue");
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(lastDialog_);
}

TEST_F(MainWindowTest, WordWrapIsStoredAtOnce) {
  TfrmMain& window = Window();
  // Word wrap is on when no option has been stored.
  EXPECT_TRUE(window.SynEdit()->WordWrap());
  window.actWordWrap->trigger();
  EXPECT_FALSE(window.SynEdit()->WordWrap());
  EXPECT_FALSE(window.actWordWrap->isChecked());
  // The change is found in StoredOptions straight after the trigger, without closing the window.
  EXPECT_FALSE(ReadOptionBool(StoredOptions(), keys::WordWrap));
  window.actWordWrap->trigger();
  EXPECT_TRUE(ReadOptionBool(StoredOptions(), keys::WordWrap));
}

TEST_F(MainWindowTest, FirstRunMaximisesAndStoresTheLayoutSecondRunRestoresIt) {
  // Shown minimised as the program does; the first animation tick brings
  // the window back in the state the first activation gave it.
  const auto showAsTheProgramDoes = [](TfrmMain& window) {
    window.showMinimized();
    (void)QTest::qWaitFor([&] { return !window.isMinimized(); }, 2000);
    QTest::qWait(100);
  };
  // No config file yet, so the window starts as on a first run.
  ASSERT_FALSE(fs::exists(ConfigFile()));
  {
    TfrmMain& window = Window();
    showAsTheProgramDoes(window);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized());
    const std::string layout = ReadOptionString(StoredOptions(), keys::FormLayout);
    // A maximised layout starts with "M|".
    EXPECT_EQ(layout.substr(0, 2), "M|") << layout;
    window_.reset();
  }

  // A stored rectangle without "M": the window comes back there, not maximised.
  WriteOptionString(Options(), keys::FormLayout, "|40|30|840|630");
  // Saved to the config file and loaded back, so the window reads the layout the way a second run
  // would.
  SaveOptions(Options(), ConfigFile());
  Options().Clear();
  LoadOptions(Options(), ConfigFile());
  TfrmMain& window = Window();
  showAsTheProgramDoes(window);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.geometry(), QRect(40, 30, 800, 600));
  window_.reset();
  // Destroying the window writes the same rectangle back.
  EXPECT_EQ(ReadOptionString(StoredOptions(), keys::FormLayout), "|40|30|840|630");
}

// ---- Edits are never lost, failures are never silent ------------------------

// A window with the sample open and one character typed: modified.
class DocumentWorkflowTest : public MainWindowTest {
protected:
  TfrmMain& OpenAndEdit() {
    TfrmMain& window = OpenSample();
    window.show();
    window.SynEdit()->SetCaretXY({1, 1});
    QTest::keyClicks(window.SynEdit(), "x");
    return window;
  }

  // Answers the unsaved-changes question with answer and every other dialog
  // with "OK"; keeps all requests.
  void AnswerQuestionWith(const QString& answer) {
    // Every request is kept in order in dialogs_, so a test can count the questions and errors
    // that were shown.
    SetDialogAnswerer([this, answer](const TDialogRequest& request) {
      dialogs_.push_back(request);
      return request.Kind == DialogKind::Confirmation ? answer : QString("OK");
    });
  }

  // The one error shown; fails when there is none or more.
  QString ErrorShown() const {
    // The texts of all error dialogs seen so far, in the order they came.
    QStringList errors;
    for (const TDialogRequest& request : dialogs_)
      if (request.Kind == DialogKind::Error) errors << request.Text;
    EXPECT_EQ(errors.size(), 1) << errors.join(" / ").toStdString();
    return errors.value(0);
  }

  // Checks that the state OpenAndEdit left is all still there: file name, first line, five lines,
  // the modified flag, an enabled save and the three misprints of the last check.
  void ExpectTheEditedSampleStays(TfrmMain& window) {
    EXPECT_EQ(window.CurrentFileName(), sample_);
    EXPECT_EQ(window.SynEdit()->LineText(1), u"x/* A short comment. */");
    EXPECT_EQ(window.SynEdit()->LineCount(), 5);
    EXPECT_TRUE(window.SynEdit()->Modified());
    EXPECT_TRUE(window.actSaveFile->isEnabled());
    EXPECT_EQ(window.Checker().Plugin().Misprints.Count(), 3);
    EXPECT_EQ(window.StatusText(), QString("3 misprint(s)"));
  }

  std::vector<TDialogRequest> dialogs_;
};

TEST_F(DocumentWorkflowTest, OpeningAnotherFileWithChangesAsksFirst) {
  const std::string other = dir_.File("other.txt");
  test::WriteFile(other, "other text\n");
  struct Case {
    QString answer;
    bool opens, saved;
  };
  const Case cases[] = {
      {"Save", true, true}, {"Discard", true, false}, {"Continue", false, false}, {kEscape, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    test::WriteFile(sample_, kSample);
    TfrmMain& window = OpenAndEdit();
    int chosen = 0;
    // Counts calls to the chooser, to show whether it ran before or after the question.
    window.ChooseFileToOpen = [&](QWidget*) {
      ++chosen;
      return QString::fromStdString(other);
    };
    AnswerQuestionWith(c.answer);
    window.actOpenFile->trigger();

    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].Text, QString("This file has been modified. Do you wish to save it?"));
    EXPECT_EQ(dialogs_[0].Buttons, QStringList({"Save", "Discard", "Continue"}));
    // Continue is the default button, so a dismissed question keeps the edits.
    EXPECT_EQ(dialogs_[0].DefaultButton, QString("Continue"));
    // The question comes before the file dialog: a "Continue" or dismissed question never shows
    // the chooser.
    EXPECT_EQ(chosen, c.opens ? 1 : 0);  // asked before the file is chosen
    EXPECT_EQ(window.CurrentFileName(), c.opens ? other : sample_);
    EXPECT_EQ(test::ReadFile(sample_), c.saved ? "x" + std::string(kSample) : std::string(kSample));
    if (!c.opens) ExpectTheEditedSampleStays(window);
    dialogs_.clear();
    window_.reset();
  }
}

TEST_F(DocumentWorkflowTest, OpeningByNameAsksToo) {
  TfrmMain& window = OpenAndEdit();
  AnswerQuestionWith("Continue");
  window.OpenFile(dir_.File("other.txt"));
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].Kind, DialogKind::Confirmation);
  ExpectTheEditedSampleStays(window);
}

TEST_F(DocumentWorkflowTest, ASaveThatFailsBeforeOpeningKeepsTheDocument) {
  TfrmMain& window = OpenAndEdit();
  // With the owner allowed only to read, the save asked for by the answer fails.
  fs::permissions(sample_, fs::perms::owner_read);
  int chosen = 0;
  window.ChooseFileToOpen = [&](QWidget*) {
    ++chosen;
    return QString::fromStdString(dir_.File("other.txt"));
  };
  AnswerQuestionWith("Save");
  window.actOpenFile->trigger();
  EXPECT_TRUE(ErrorShown().contains("read-only"));
  // The failed save stops the opening before the file dialog.
  EXPECT_EQ(chosen, 0);
  ExpectTheEditedSampleStays(window);
  // The file on disk is left as it was.
  EXPECT_EQ(test::ReadFile(sample_), kSample);
}

TEST_F(DocumentWorkflowTest, AFileThatCannotBeOpenedIsNamedAndTheDocumentStays) {
  fs::create_directory(dir_.File("folder"));
  // A named pipe, which opening must not wait on.
  ASSERT_EQ(::mkfifo(dir_.File("fifo").c_str(), 0600), 0);
  // Twenty bytes, some of them NUL, passed with their length so that the NULs stay in the string.
  test::WriteFile(dir_.File("binary.bin"), std::string("\x7F"
                                                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                                       20));
  struct Case {
    std::string name;
    const char* reason;  // a part of the message
  };
  const Case cases[] = {
      {"missing.c", "No such file"},
      {"fifo", "not a regular file"},  // read without blocking
      {"folder", "not a regular file"},
      {"binary.bin", "is a binary file and was not opened"},
  };
  TfrmMain& window = OpenAndEdit();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    // The lambda holds path by reference; path lives until the end of the loop body, after the
    // trigger returns.
    window.ChooseFileToOpen = [&](QWidget*) { return QString::fromStdString(path); };
    // The edits are dropped before the open is tried, yet the checks below expect them to stay,
    // since the open fails.
    AnswerQuestionWith("Discard");
    window.actOpenFile->trigger();

    const QString error = ErrorShown();
    // The message names the path in double quotes.
    EXPECT_TRUE(error.contains(QString::fromStdString("\"" + path + "\""))) << error.toStdString();
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    ExpectTheEditedSampleStays(window);
    dialogs_.clear();
  }
}

TEST_F(DocumentWorkflowTest, ASaveThatFailsIsShownAndTheChangesStay) {
  struct Case {
    const char* what;
    // Spoils the opened file or its folder before saving, so the save fails for a known reason.
    std::function<void()> spoil;  // what happens to the file after opening
    const char* reason;
  };
  // clang-format off
  const Case cases[] = {
      {"folder removed", [&] { fs::remove_all(dir_.File("sub")); }, "No such file"},
      {"file replaced by a folder",
       [&] {
         fs::remove(sample_);
         fs::create_directory(sample_);
       },
       "not a regular file"},
      {"read-only file", [&] { fs::permissions(sample_, fs::perms::owner_read | fs::perms::group_read); },
       "read-only"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder each time, since the first case removes it.
    fs::create_directory(dir_.File("sub"));
    sample_ = dir_.File("sub/sample.c");
    test::WriteFile(sample_, kSample);
    TfrmMain& window = OpenAndEdit();
    c.spoil();
    // Saving asks nothing; the answer only matters if a question does come.
    AnswerQuestionWith("Continue");
    window.actSaveFile->trigger();

    const QString error = ErrorShown();
    EXPECT_TRUE(error.contains(QString::fromStdString("\"" + sample_ + "\""))) << error.toStdString();
    EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    ExpectTheEditedSampleStays(window);
    dialogs_.clear();
    window_.reset();
    // Removes what a case left, so the next one can create the folder again.
    fs::remove_all(dir_.File("sub"));
  }
}

TEST_F(DocumentWorkflowTest, ExitWithChangesAsksAndFollowsTheAnswer) {
  struct Case {
    QString answer;
    bool quits, saved;
  };
  const Case cases[] = {{"Continue", false, false}, {"Discard", true, false}, {"Save", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    test::WriteFile(sample_, kSample);
    TfrmMain& window = OpenAndEdit();
    int quits = 0;
    // Counted instead of quitting, so the test can go on after Exit.
    window.QuitApplication = [&] { ++quits; };
    AnswerQuestionWith(c.answer);
    window.actExit->trigger();

    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0].Text, QString("This file has been modified. Do you wish to save it?"));
    EXPECT_EQ(quits, c.quits ? 1 : 0);
    // The window is hidden only when the program would quit.
    EXPECT_EQ(window.isVisible(), !c.quits);
    EXPECT_EQ(test::ReadFile(sample_), c.saved ? "x" + std::string(kSample) : std::string(kSample));
    if (!c.quits) ExpectTheEditedSampleStays(window);
    dialogs_.clear();
    window_.reset();
  }

  // Nothing to save: no question.
  TfrmMain& window = OpenSample();
  window.show();
  int quits = 0;
  window.QuitApplication = [&] { ++quits; };
  AnswerQuestionWith("Continue");
  window.actExit->trigger();
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace qm
