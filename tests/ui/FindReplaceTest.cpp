/*
 * Tests two levels of search and replace. First it checks the editor's SearchReplace and MatchesAt
 * routines on a fixed two-line buffer. Then it checks the main window's Find, Replace and Search
 * Again actions, driven through the find dialog. The window fixture points the data folder at a
 * temporary directory, loads options, the message table and the speller library, and then builds
 * TfrmMain. It also installs a dialog answerer that records each request and replies with the next
 * queued answer. RunDialog queues a zero-delay timer before triggering an action, so the timer's
 * lambda runs inside the modal dialog. The About box and the Internet Settings page are checked
 * with the same timer approach.
 */
#include "ui/EditorSearch.h"
#include "ui/FindDialog.h"

#include "TempDir.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/AboutBox.h"
#include "ui/AlphaDialog.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"
#include "ui/PreferencesDialog.h"
#include "ui/RadioGroup.h"
#include "ui/SynEditWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// The answerer returns this when answers_ is empty, and the tests treat it as dismissing a
// question, the same as Cancel.
const QString kEscape = QStringLiteral("<Escape>");

// ---- The editor's search and replace ----------------------------------

class EditorSearchTest : public testing::Test {
protected:
  // Columns:    1234567890123456
  //   line 1:   Cat cat concat
  //   line 2:   cat
  void SetUp() override { editor_.ReplaceRange({1, 1}, {1, 1}, u"Cat cat concat\ncat"); }

  // Each line gets a trailing newline, the last one too, so the fixture buffer reads "Cat cat
  // concat\ncat\n".
  std::u16string Text() const {
    std::u16string text;
    for (const std::u16string& line : editor_.AllLines()) text += line + u"\n";
    return text;
  }

  TSynEditWidget editor_;
};

TEST_F(EditorSearchTest, FindSelectsTheOccurrenceTheOptionsAllow) {
  struct Case {
    const char* name;
    uint8_t options;
    TBufferCoord caret;
    int found;
    TBufferCoord start;
  };
  const Case cases[] = {
      {"ignoring case, from the caret", 0, {1, 1}, 1, {1, 1}},
      {"match case", ssoMatchCase, {1, 1}, 1, {5, 1}},
      {"forward from the caret", 0, {6, 1}, 1, {12, 1}},
      {"whole words skip concat", ssoWholeWord, {6, 1}, 1, {1, 2}},
      {"backwards from the caret", ssoBackwards, {5, 1}, 1, {1, 1}},
      {"backwards over the whole scope", ssoBackwards | ssoEntireScope, {1, 1}, 1, {1, 2}},
      {"entire scope ignores the caret", ssoEntireScope, {4, 2}, 1, {1, 1}},
      {"nothing after the caret", ssoMatchCase, {4, 2}, 0, {}},
  };
  for (const Case& c : cases) {
    editor_.SetCaretXY(c.caret);
    // Without ssoReplace, the empty replacement is never used and the return value counts the
    // occurrences found: 1 or 0 here.
    EXPECT_EQ(SearchReplace(editor_, u"cat", u"", c.options), c.found) << c.name;
    // When nothing is found, the selection is left unchecked, because no start is expected.
    if (c.found == 0) continue;
    EXPECT_EQ(editor_.BlockBegin(), c.start) << c.name;
    EXPECT_EQ(editor_.SelectionLength(), 3) << c.name;
  }
}

TEST_F(EditorSearchTest, RepeatedSearchesStepThroughTheOccurrencesInBothDirections) {
  const auto at = [this] { return editor_.BlockBegin().Line * 100 + editor_.BlockBegin().Char; };
  std::vector<int> forward;
  editor_.SetCaretXY({1, 1});
  while (SearchReplace(editor_, u"cat", u"", 0) > 0) forward.push_back(at());
  EXPECT_EQ(forward, (std::vector<int>{101, 105, 112, 201}));

  std::vector<int> backward;
  while (SearchReplace(editor_, u"cat", u"", ssoBackwards) > 0) backward.push_back(at());
  // The caret stays on the last occurrence found, so it comes first.
  EXPECT_EQ(backward, (std::vector<int>{201, 112, 105, 101}));
}

// The selection from column 6 to 15 excludes the "cat" at column 5, so only the one inside
// "concat" is found.
TEST_F(EditorSearchTest, SelectedTextOnlySearchesInsideTheSelection) {
  editor_.SetSelection({6, 1}, {15, 1});  // "at concat"
  EXPECT_EQ(SearchReplace(editor_, u"cat", u"", ssoSelectedOnly), 1);
  EXPECT_EQ(editor_.BlockBegin(), (TBufferCoord{12, 1}));

  editor_.SetSelection({1, 2}, {4, 2});
  EXPECT_EQ(SearchReplace(editor_, u"cat", u"dog", ssoSelectedOnly | ssoReplace | ssoReplaceAll), 1);
  EXPECT_EQ(Text(), u"Cat cat concat\ndog\n");
}

TEST_F(EditorSearchTest, ReplaceAllCountsEveryOccurrenceAndNeverRematchesTheReplacement) {
  // The replacement contains the search text. A count of 4, and not an endless loop, shows the
  // scan resumes after each inserted text.
  EXPECT_EQ(SearchReplace(editor_, u"cat", u"a cat", ssoEntireScope | ssoReplace | ssoReplaceAll), 4);
  EXPECT_EQ(Text(), u"a cat a cat cona cat\na cat\n");
  EXPECT_EQ(SearchReplace(editor_, u"a cat", u"", ssoBackwards | ssoEntireScope | ssoReplace | ssoReplaceAll), 4);
  EXPECT_EQ(Text(), u"  con\n\n");
}

TEST_F(EditorSearchTest, ReplaceWithoutReplaceAllChangesOnlyTheFirst) {
  editor_.SetCaretXY({1, 1});
  // Match case skips "Cat" at column 1, so only "cat" at column 5 changes. CanUndo confirms that
  // the change went through the undo history.
  EXPECT_EQ(SearchReplace(editor_, u"cat", u"dog", ssoMatchCase | ssoReplace), 1);
  EXPECT_EQ(Text(), u"Cat dog concat\ncat\n");
  EXPECT_TRUE(editor_.CanUndo());
}

TEST_F(EditorSearchTest, AskedReplaceOffersEachOccurrenceSelected) {
  std::vector<TBufferCoord> asked;
  std::vector<std::u16string> selected;
  const TReplaceAction answers[] = {TReplaceAction::raSkip, TReplaceAction::raReplace, TReplaceAction::raCancel};
  // The prompt receives line and then column, and stores them as a {column, line} coordinate.
  // SelectedText shows that each occurrence is selected before the question is asked.
  const auto ask = [&](const std::u16string&, const std::u16string&, int line, int column) {
    asked.push_back({column, line});
    selected.push_back(editor_.SelectedText());
    return answers[asked.size() - 1];
  };
  EXPECT_EQ(SearchReplace(editor_, u"cat", u"dog", ssoEntireScope | ssoReplace | ssoReplaceAll | ssoPrompt, ask), 3);
  EXPECT_EQ(asked, (std::vector<TBufferCoord>{{1, 1}, {5, 1}, {12, 1}}));
  EXPECT_EQ(selected, (std::vector<std::u16string>{u"Cat", u"cat", u"cat"}));
  EXPECT_EQ(Text(), u"Cat dog concat\ncat\n");
}

TEST(MatchesAtTest, CaseAndWordRules) {
  // Case is ignored for non-ASCII letters too, so "Ä" matches "ä" unless ssoMatchCase is set.
  EXPECT_TRUE(MatchesAt(u"ÄPFEL", 0, u"äpfel", 0));
  EXPECT_FALSE(MatchesAt(u"ÄPFEL", 0, u"äpfel", ssoMatchCase));
  // The underscore counts as part of a word, so "cat" in "my_cat" is not a whole word, while
  // parentheses do bound one.
  EXPECT_FALSE(MatchesAt(u"my_cat", 3, u"cat", ssoWholeWord));
  EXPECT_TRUE(MatchesAt(u"(cat)", 1, u"cat", ssoWholeWord));
  // A needle longer than the rest of the text does not match, and an empty needle never matches.
  EXPECT_FALSE(MatchesAt(u"ca", 0, u"cat", 0));
  EXPECT_FALSE(MatchesAt(u"cat", 0, u"", 0));
}

// ---- The window's find, search again and replace ----------------------

// A data folder without dictionaries, the settings and the message table:
// enough for the window to open a text and search in it.
class FindReplaceTest : public testing::Test {
protected:
  // The data folder is set before the dictionary descriptions and the config file are read.
  // Options are cleared first, so settings from an earlier test do not carry over.
  void SetUp() override {
    SetDataFolder(dir_.Path().string());
    LoadDictionaryDescriptions();
    Options().Clear();
    LoadOptions(Options(), ConfigFile());
    CreateLocalizator();
    LoadSpellerLibrary();
    window_ = std::make_unique<TfrmMain>();
    // Every request is recorded. Answers are taken from the front of answers_, and kEscape is
    // returned once it is empty.
    SetDialogAnswerer([this](const TDialogRequest& request) {
      dialogs_.push_back(request);
      return answers_.empty() ? kEscape : answers_.takeFirst();
    });
  }

  // Undoes SetUp in reverse: the window goes first, while the answerer, dictionaries, speller
  // library and message table still exist.
  void TearDown() override {
    window_.reset();
    SetDialogAnswerer({});
    ReleaseDictionaries();
    UnloadSpellerLibrary();
    FreeLocalizator();
    Options().Clear();
    SetDataFolder("");
  }

  // Always writes the same sample.txt in the temporary directory, so repeated calls reopen fresh
  // text.
  TSynEditWidget& Open(const std::string& text) {
    const std::string file = dir_.File("sample.txt");
    test::WriteFile(file, text);
    // The edits of a document opened before go without a question.
    window_->SynEdit()->SetModified(false);
    window_->OpenFile(file);
    return *window_->SynEdit();
  }

  // Only the first line of the window's editor, without a newline; the window tests use one-line
  // texts.
  std::u16string Text() const { return window_->SynEdit()->LineText(1); }

  // Runs the action; once its dialog is shown, act fills it in and the
  // dialog is closed with OK (or Cancel).
  void RunDialog(QAction* action, const std::function<void(TdlgFind&)>& act, bool ok = true) {
    // The timer is queued before trigger(). The modal dialog's event loop runs it, and the click
    // closes the dialog so trigger() returns. The lambda captures locals by reference, which
    // relies on it running before RunDialog returns. shown stays false if no dialog was visible
    // when the timer fired.
    TdlgFind& dialog = *window_->dlgFind();
    bool shown = false;
    QTimer::singleShot(0, [&] {
      shown = dialog.isVisible();
      if (act) act(dialog);
      (ok ? dialog.btnOK : dialog.btnCancel)->click();
    });
    action->trigger();
    EXPECT_TRUE(shown);
  }

  void Find(const QString& search) {
    // Only the search text is set; the other controls keep what earlier dialogs left.
    RunDialog(window_->actFind, [&](TdlgFind& dialog) { dialog.cbSearchText->setEditText(search); });
  }

  // Origin index 1 is entire scope, which the tests below read back as ssoEntireScope, so
  // replacing starts from the top.
  void Replace(const QString& search, const QString& replacement) {
    RunDialog(window_->actReplace, [&](TdlgFind& dialog) {
      dialog.cbSearchText->setEditText(search);
      dialog.cbReplaceText->setEditText(replacement);
      dialog.rgOrigin->SetItemIndex(1);
    });
  }

  test::TempDir dir_;
  std::unique_ptr<TfrmMain> window_;
  // Answers consumed one per dialog request, from the front.
  QStringList answers_;
  // Every request the window made, in order, for checking captions, texts and buttons.
  std::vector<TDialogRequest> dialogs_;
};

// The selection from column 4 to 7 is "abc", which the dialog takes as its search text. Both
// dialogs are closed with Cancel.
TEST_F(FindReplaceTest, FindShowsTheSelectedTextWithoutTheReplacePanel) {
  TSynEditWidget& editor = Open("xx abc yy\n");
  editor.SetSelection({4, 1}, {7, 1});
  QString prefilled, caption;
  bool replaceShown = true, focused = false;
  int height = 0;
  RunDialog(
      window_->actFind,
      [&](TdlgFind& dialog) {
        prefilled = dialog.cbSearchText->currentText();
        caption = dialog.windowTitle();
        replaceShown = dialog.pnlReplace->isVisible();
        height = dialog.height();
        focused = dialog.focusWidget() == dialog.cbSearchText ||
                  dialog.focusWidget() == static_cast<QWidget*>(dialog.cbSearchText->lineEdit());
      },
      false);
  EXPECT_EQ(prefilled, "abc");
  EXPECT_EQ(caption, "Find Text");
  EXPECT_FALSE(replaceShown);
  // Find and Replace use one dialog. The replace panel shows only for Replace, and the height
  // grows from 218 to 250.
  EXPECT_EQ(height, 218);
  EXPECT_TRUE(focused);

  RunDialog(
      window_->actReplace,
      [&](TdlgFind& dialog) {
        caption = dialog.windowTitle();
        replaceShown = dialog.pnlReplace->isVisible();
        height = dialog.height();
      },
      false);
  EXPECT_EQ(caption, "Replace Text");
  EXPECT_TRUE(replaceShown);
  EXPECT_EQ(height, 250);
}

// After opening, the caret is at the start, so the first "cat" is the one at column 5. A
// successful find raises no dialog.
TEST_F(FindReplaceTest, NotFoundIsReportedAndDisablesSearchAgainUntilAFindSucceeds) {
  TSynEditWidget& editor = Open("one cat two cat\n");
  EXPECT_FALSE(window_->actSearchAgain->isEnabled());
  Find("cat");
  EXPECT_TRUE(window_->actSearchAgain->isEnabled());
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{5, 1}));
  EXPECT_TRUE(dialogs_.empty());

  // A failed find shows the message with only an OK button and disables Search Again. Only a later
  // successful find enables it again.
  Find("dog");
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].Text, "Search string \"dog\" not found");
  EXPECT_EQ(dialogs_[0].Buttons, QStringList{"OK"});
  EXPECT_FALSE(window_->actSearchAgain->isEnabled());

  Find("two");
  EXPECT_TRUE(window_->actSearchAgain->isEnabled());
}

// Match case skips "Cat" at column 1. F3 then moves from 5 to 9, and the third search finds
// nothing and reports it.
TEST_F(FindReplaceTest, SearchAgainRepeatsTheFindWithItsOptionsUntilNothingIsLeft) {
  TSynEditWidget& editor = Open("Cat cat cat\n");
  RunDialog(window_->actFind, [](TdlgFind& dialog) {
    dialog.cbSearchText->setEditText("cat");
    dialog.cbSearchCaseSensitive->setChecked(true);
  });
  EXPECT_EQ(window_->SearchOptions, ssoMatchCase);
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{5, 1}));
  EXPECT_EQ(window_->actSearchAgain->shortcut(), QKeySequence(Qt::Key_F3));
  window_->actSearchAgain->trigger();
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{9, 1}));
  EXPECT_TRUE(dialogs_.empty());
  window_->actSearchAgain->trigger();
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].Text, "Search string \"cat\" not found");
  EXPECT_FALSE(window_->actSearchAgain->isEnabled());
}

// The caret at the line's end would find nothing forward. Entire scope starts from the top, and
// Search Again then moves to column 5 instead of returning to column 1.
TEST_F(FindReplaceTest, SearchAgainAfterAnEntireScopeFindGoesOnFromTheOccurrenceFound) {
  TSynEditWidget& editor = Open("cat cat cat\n");
  editor.SetCaretXY({12, 1});
  RunDialog(window_->actFind, [](TdlgFind& dialog) {
    dialog.cbSearchText->setEditText("cat");
    dialog.rgOrigin->SetItemIndex(1);
  });
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{1, 1}));
  window_->actSearchAgain->trigger();
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{5, 1}));
  EXPECT_EQ(window_->SearchOptions, ssoEntireScope);
}

// The second dialog shows the stored options checked again. Its changes are cancelled, so Search
// Again still matches case and skips "Cat" at 5 for "cat" at 9.
TEST_F(FindReplaceTest, CancellingTheDialogKeepsTheOptionsAndTheSearch) {
  TSynEditWidget& editor = Open("cat Cat cat\n");
  RunDialog(window_->actFind, [](TdlgFind& dialog) {
    dialog.cbSearchText->setEditText("cat");
    dialog.cbSearchCaseSensitive->setChecked(true);
    dialog.cbSearchWholeWords->setChecked(true);
  });
  const uint8_t options = window_->SearchOptions;
  EXPECT_EQ(options, ssoMatchCase | ssoWholeWord);
  bool checkedAgain = false;
  RunDialog(
      window_->actFind,
      [&](TdlgFind& dialog) {
        checkedAgain = dialog.cbSearchCaseSensitive->isChecked() && dialog.cbSearchWholeWords->isChecked();
        dialog.cbSearchCaseSensitive->setChecked(false);
        dialog.rgSearchDirection->SetItemIndex(1);
      },
      false);
  EXPECT_TRUE(checkedAgain);
  EXPECT_EQ(window_->SearchOptions, options);
  window_->actSearchAgain->trigger();
  EXPECT_EQ(editor.BlockBegin(), (TBufferCoord{9, 1}));
}

// The bits checked are 0x01 match case, 0x02 whole words, 0x04 the second direction, 0x08 the
// second origin and 0x10 the second scope. Some rows find no "x" and raise the not-found dialog,
// which the single queued "OK" answers; the queue is reset for each row.
TEST_F(FindReplaceTest, OptionBitsFollowTheControls) {
  Open("x\n");
  struct Case {
    bool matchCase, wholeWords;
    int direction, scope, origin;
    uint8_t bits;
  };
  for (const Case& c :
       {Case{true, false, 0, 0, 0, 0x01}, Case{false, true, 0, 0, 0, 0x02}, Case{false, false, 1, 0, 0, 0x04},
        Case{false, false, 0, 0, 1, 0x08}, Case{false, false, 0, 1, 0, 0x10}, Case{true, true, 1, 1, 1, 0x1F}}) {
    answers_ = {"OK"};
    RunDialog(window_->actFind, [&](TdlgFind& dialog) {
      dialog.cbSearchText->setEditText("x");
      dialog.cbSearchCaseSensitive->setChecked(c.matchCase);
      dialog.cbSearchWholeWords->setChecked(c.wholeWords);
      dialog.rgSearchDirection->SetItemIndex(c.direction);
      dialog.rgScope->SetItemIndex(c.scope);
      dialog.rgOrigin->SetItemIndex(c.origin);
    });
    EXPECT_EQ(window_->SearchOptions, c.bits);
  }
  // The history holds each search text once.
  EXPECT_EQ(window_->dlgFind()->cbSearchText->count(), 1);
}

// Yes replaces the first occurrence, No skips the second, and YesToAll replaces the third without
// another question.
TEST_F(FindReplaceTest, YesNoYesToAllOverThreeOccurrencesChangesTheFirstAndTheThird) {
  Open("cat cat cat\n");
  answers_ = {"Yes", "No", "YesToAll"};
  Replace("cat", "dog");
  EXPECT_EQ(Text(), u"dog cat dog");
  ASSERT_EQ(dialogs_.size(), 3u);
  EXPECT_EQ(dialogs_[0].Caption, "Confirm Replace");
  // The question quotes the replacement, not the search text. Cancel is the default button, and
  // "dog" is stored at the front of the replacement history.
  EXPECT_EQ(dialogs_[0].Text, "Replace this occurrence of \"dog\"?");
  EXPECT_EQ(dialogs_[0].Kind, DialogKind::Confirmation);
  EXPECT_EQ(dialogs_[0].Buttons, (QStringList{"Yes", "YesToAll", "No", "Cancel"}));
  EXPECT_EQ(dialogs_[0].DefaultButton, "Cancel");
  EXPECT_EQ(window_->dlgFind()->cbReplaceText->findText("dog"), 0);
}

// One YesToAll answers the first question and covers the other two occurrences.
TEST_F(FindReplaceTest, YesToAllStopsAsking) {
  Open("cat cat cat\n");
  answers_ = {"YesToAll"};
  Replace("cat", "dog");
  EXPECT_EQ(Text(), u"dog dog dog");
  EXPECT_EQ(dialogs_.size(), 1u);
}

// Identical search and replacement texts raise no question and leave the document unmodified.
TEST_F(FindReplaceTest, ReplacingByTheSameTextAsksNothingAndChangesNothing) {
  TSynEditWidget& editor = Open("cat cat cat\n");
  Replace("cat", "cat");
  EXPECT_EQ(Text(), u"cat cat cat");
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_FALSE(editor.Modified());
}

TEST_F(FindReplaceTest, DismissingTheQuestionStopsLikeCancelKeepingEarlierReplacements) {
  // Escape and Cancel each stop after one Yes, keep that replacement, and ask no third question.
  for (const QString& stop : {kEscape, QString("Cancel")}) {
    Open("cat cat cat\n");
    dialogs_.clear();
    answers_ = {"Yes", stop};
    Replace("cat", "dog");
    EXPECT_EQ(Text(), u"dog cat cat") << stop.toStdString();
    EXPECT_EQ(dialogs_.size(), 2u) << stop.toStdString();
  }
}

// After Replace, only ssoEntireScope remains. The following Find selects the "cat" at column 5
// without replacing it or asking anything, so the dialog count stays 2.
TEST_F(FindReplaceTest, ReplaceBitsAreClearedAfterwardsSoAFindReplacesNothing) {
  TSynEditWidget& editor = Open("cat cat cat\n");
  answers_ = {"Yes", "Cancel"};
  Replace("cat", "dog");
  EXPECT_EQ(window_->SearchOptions & kReplaceOptions, 0);
  EXPECT_EQ(window_->SearchOptions, ssoEntireScope);
  Find("cat");
  EXPECT_EQ(Text(), u"dog cat cat");
  EXPECT_EQ(editor.SelectedText(), u"cat");
  EXPECT_EQ(dialogs_.size(), 2u);
}

// A missing search text is reported. An empty one makes both Replace and Find do nothing: no
// dialog, no change, and Search Again stays disabled.
TEST_F(FindReplaceTest, ReplaceOfAMissingTextReportsItAndEmptySearchDoesNothing) {
  Open("cat\n");
  Replace("dog", "cow");
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].Text, "Search string \"dog\" not found");
  Replace("", "cow");
  Find("");
  EXPECT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(Text(), u"cat");
  EXPECT_FALSE(window_->actSearchAgain->isEnabled());
}

// The first occurrence is kept and the second is deleted, leaving the trailing space before it.
TEST_F(FindReplaceTest, EmptyReplacementDeletesConfirmedOccurrences) {
  Open("a cat b cat\n");
  answers_ = {"No", "Yes"};
  Replace("cat", "");
  EXPECT_EQ(Text(), u"a cat b ");
}

TEST_F(FindReplaceTest, AboutActionShowsTheAboutBoxModally) {
  QString title;
  // Closes the dialog only if the active modal widget is a TDlgAbout; otherwise title stays empty
  // and the check fails.
  QTimer::singleShot(0, [&] {
    if (auto* about = qobject_cast<TDlgAbout*>(QApplication::activeModalWidget())) {
      title = about->windowTitle();
      about->btnOK->click();
    }
  });
  window_->actAbout->trigger();
  EXPECT_EQ(title, "About");
}

TEST_F(FindReplaceTest, InternetSettingsItemOpensThatPageAndOkSavesTheSettings) {
  QAction* internet = nullptr;
  // The action is found by its displayed text, which comes from the loaded message table.
  for (QAction* action : window_->findChildren<QAction*>())
    if (action->text() == "Internet Settings...") internet = action;
  ASSERT_NE(internet, nullptr);
  int page = -1;
  QString description;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<TDlgPreferences*>(QApplication::activeModalWidget())) {
      page = dialog->PageControl->currentIndex();
      description = dialog->lDescription->text();
      dialog->cbIgnoreNumbers->setChecked(!dialog->cbIgnoreNumbers->isChecked());
      dialog->btnOk->click();
    }
  });
  // The value is read before the dialog toggles it, so the config file reread afterwards must hold
  // its opposite, which shows that OK saved to disk.
  const bool ignoreNumbers = ReadOptionBool(Options(), keys::IgnoreNumbers);
  internet->trigger();
  EXPECT_EQ(page, 3);
  EXPECT_EQ(description, GetMessage("capPrefInternet"));
  TOptionsList stored;
  LoadOptions(stored, ConfigFile());
  EXPECT_EQ(ReadOptionBool(stored, keys::IgnoreNumbers), !ignoreNumbers);
}

}  // namespace
}  // namespace qm
