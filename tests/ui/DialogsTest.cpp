/*
 * Tests the message dialog front end: ShowDialog, ShowErrorDialog and ShowInfoDialog each build a
 * request. Every test installs an answerer through SetDialogAnswerer that records the live
 * dialog's icon, size, button geometry, focus and font, then returns a button name or kEscape. The
 * fixture loads the real message table in SetUp, so button captions come from that table. TearDown
 * clears the answerer before freeing the localizator. The layout checks recompute button width and
 * placement from the recorded font metrics, and the last two tests drive TAlphaDialog and
 * SplitButtonNames directly.
 */
#include "ui/AlphaDialog.h"

#include "ui/Localizator.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Names no button: the answer presses Escape.
const QString kEscape = QStringLiteral("<Escape>");

// Loads the real message table and answers every dialog with the next of the
// given answers, keeping what each dialog showed.
class DialogsTest : public testing::Test {
protected:
  // The answerer brace-initialises the first seven fields by position, so reordering fields of the
  // same type, such as the two sizes, would swap values without a compile error.
  struct TSeen {
    TDialogRequest Request;
    QString Image;
    QSize Size;
    QList<QRect> ButtonRects;
    QSize LabelSize;
    bool FirstButtonFocused = false;
    QFont Font;
    // Largest sizeHint width among the buttons, so tests can require every button to be at least
    // as wide as any button's natural size.
    int WidestButtonHint = 0;
  };

  // Each test starts with a newly created localizator holding the shipped message resource, so
  // GetMessage and caption lookups return real texts.
  void SetUp() override {
    CreateLocalizator();
    Localizator()->LoadMessages(ReadMessagesResource());
  }
  void TearDown() override {
    // The answerer is cleared before the localizator is freed; it captures this, so a leftover
    // answerer would refer to a destroyed fixture.
    SetDialogAnswerer({});
    FreeLocalizator();
  }

  // Each call replaces the previous answerer; the same answer is returned for every dialog until
  // the next call, and last is overwritten by each dialog shown.
  void AnswerWith(const QString& answer) {
    SetDialogAnswerer([this, answer](const TDialogRequest& request) {
      // The dialog is gone once ShowDialog returns: keep what it showed.
      TSeen seen{request, request.Dialog->ShownImage(), request.Dialog->size(), {}, {}, false, request.Dialog->font()};
      for (const QPushButton* button : request.Dialog->Buttons()) {
        seen.ButtonRects.append(button->geometry());
        seen.WidestButtonHint = std::max(seen.WidestButtonHint, button->sizeHint().width());
      }
      seen.LabelSize = request.Dialog->CaptionLabel()->size();
      // Only the first button is compared with the focus widget; with no buttons the flag stays
      // false, and front() is never called on an empty list.
      seen.FirstButtonFocused =
          !request.Dialog->Buttons().isEmpty() && request.Dialog->focusWidget() == request.Dialog->Buttons().front();
      // Records whether ActiveAlphaDialog points at this dialog while it is up; the first test
      // then checks it is null again after ShowDialog returns.
      activeWhileShown = ActiveAlphaDialog() == request.Dialog;
      last = seen;
      return answer;
    });
  }

  // Empty until a dialog is answered; after several dialogs it holds only the last one.
  std::optional<TSeen> last;
  bool activeWhileShown = false;
};

TEST_F(DialogsTest, SaveDiscardContinueAnswersTheButtonOrTheDefaultWhenDismissed) {
  // kEscape dismisses the dialog, so the last case expects the default "Continue" rather than an
  // empty answer.
  const std::pair<QString, QString> cases[] = {
      {"Save", "Save"}, {"Discard", "Discard"}, {"Continue", "Continue"}, {kEscape, "Continue"}};
  for (const auto& [answer, expected] : cases) {
    AnswerWith(answer);
    EXPECT_EQ(ShowDialog(GetMessage("msgConfirmDialogCaption"), GetMessage("msgFileModified"), DialogKind::Confirmation,
                         "Save|Discard|Continue", "Continue"),
              expected)
        << answer.toStdString();
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Request.Caption, QString("Confirm"));
  EXPECT_EQ(last->Request.Buttons, QStringList({"Save", "Discard", "Continue"}));
  EXPECT_EQ(last->Request.Captions, QStringList({"Save", "Discard", "Continue"}));
  EXPECT_EQ(last->Image, QString("imConfirm"));
  EXPECT_TRUE(activeWhileShown);
  EXPECT_EQ(ActiveAlphaDialog(), nullptr);
}

TEST_F(DialogsTest, ButtonsAreCaptionedFromTheTableAndAllAsWideAsTheWidestCaption) {
  AnswerWith("YesToAll");
  EXPECT_EQ(
      ShowDialog("Confirm Replace", "Replace this?", DialogKind::Confirmation, "Yes|YesToAll|No|Cancel", "Cancel"),
      QString("YesToAll"));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Request.Captions, QStringList({"Yes", "Yes To All", "No", "Cancel"}));
  const QFontMetrics metrics(last->Font);
  // Expected button width is the largest of 75, the widest caption plus 30, and any button's size
  // hint; e.g. a 60-pixel "Yes To All" with smaller hints gives max(75, 90) = 90.
  const int width = std::max({75, metrics.horizontalAdvance("Yes To All") + 30, last->WidestButtonHint});
  const int height = last->Size.height();
  // Four buttons with 15-pixel gaps; at width 90 the row is 4 * 105 - 15 = 405, and the dialog
  // must be at least 16 wider than that.
  const int rowWidth = 4 * (width + 15) - 15;
  const int dialogWidth = std::max(last->Size.width(), rowWidth + 16);
  EXPECT_EQ(last->Size.width(), dialogWidth);
  // The row is centred in the width left after 6 pixels; e.g. a 421-pixel dialog and a 405-pixel
  // row give (421 - 405 - 6) / 2 = 5. Buttons are 25 high, 6 above the bottom edge.
  const int margin = (dialogWidth - rowWidth - 6) / 2;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(last->ButtonRects[i], QRect((width + 15) * i + margin, height - 25 - 6, width, 25)) << i;
  }
  EXPECT_TRUE(last->FirstButtonFocused);
  EXPECT_EQ(last->Request.EnterButton, QString("Yes"));
}

// A caption much longer than its name ("KeepMine") still fits its button, and
// Enter may be given to a button other than the first.
TEST_F(DialogsTest, ALongCaptionFitsItsButtonAndEnterPressesTheButtonNamed) {
  AnswerWith("KeepMine");
  ShowDialog("Confirm", "Changed on disk.", DialogKind::Confirmation, "Reload|KeepMine", "KeepMine", "KeepMine");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Request.EnterButton, QString("KeepMine"));
  // When Enter is given to the second button, the first button does not get the focus.
  EXPECT_FALSE(last->FirstButtonFocused);
  const QFontMetrics metrics(last->Font);
  for (const QRect& rect : last->ButtonRects) {
    // The name is "KeepMine" but the table caption is "Keep my version", so the width has to
    // follow the caption, with more than 20 pixels to spare.
    EXPECT_GT(rect.width(), metrics.horizontalAdvance("Keep my version") + 20);
    EXPECT_GE(rect.width(), last->WidestButtonHint);
    EXPECT_LE(rect.right(), last->Size.width());
  }
}

TEST_F(DialogsTest, DismissingWithoutAMatchingDefaultAnswersEmpty) {
  // Escape finds no default in three ways: no buttons at all, a default name that is not among the
  // buttons, and an empty default name.
  const std::pair<QString, QString> cases[] = {{"", "OK"}, {"OK|Cancel", "Maybe"}, {"A||B", ""}};
  for (const auto& [buttons, defaultButton] : cases) {
    AnswerWith(kEscape);
    EXPECT_TRUE(ShowDialog("Caption", "Text", DialogKind::Warning, buttons, defaultButton).isEmpty())
        << buttons.toStdString();
  }
  ASSERT_TRUE(last);
  // A doubled bar yields an empty name between A and B; last holds only the third case.
  EXPECT_EQ(last->Request.Buttons, QStringList({"A", "", "B"}));
  EXPECT_EQ(last->Request.Captions, QStringList({"", "", ""})) << "names that are no keys give empty captions";
  EXPECT_EQ(last->Image, QString("imWarning"));
  AnswerWith(kEscape);
  // An empty button string produces a dialog with no buttons at all.
  ShowDialog("Caption", "Text", DialogKind::Information, "", "");
  EXPECT_TRUE(last->ButtonRects.isEmpty());
}

TEST_F(DialogsTest, AnEmptyNamedButtonCanBeChosen) {
  AnswerWith("");
  // Answering "" presses the unnamed middle button, and its empty name is returned; Escape on the
  // same dialog returns the default B.
  EXPECT_EQ(ShowDialog("Caption", "Text", DialogKind::Warning, "A||B", "B"), QString(""));
  AnswerWith(kEscape);
  EXPECT_EQ(ShowDialog("Caption", "Text", DialogKind::Warning, "A||B", "B"), QString("B"));
}

// Besides the four named kinds, a value cast from 7 is passed and falls back to the information
// icon.
TEST_F(DialogsTest, TheKindChoosesTheIcon) {
  // clang-format off
  const std::pair<DialogKind, const char*> cases[] = {
      {DialogKind::Warning, "imWarning"},
      {DialogKind::Error, "imError"},
      {DialogKind::Information, "imInfo"},
      {DialogKind::Confirmation, "imConfirm"},
      {static_cast<DialogKind>(7), "imInfo"},
  };
  // clang-format on
  for (const auto& [kind, image] : cases) {
    AnswerWith("OK");
    ShowDialog("Caption", "Text", kind, "OK", "OK");
    EXPECT_EQ(last->Image, QString(image));
  }
}

TEST_F(DialogsTest, TheDialogFitsShortTextsAndStaysWithinTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  AnswerWith("OK");
  ShowDialog("Caption", "Hi", DialogKind::Information, "OK", "OK");
  // A two-letter text gives exactly 200x126, and 126 also serves as the floor in the multi-line
  // height check below.
  EXPECT_EQ(last->Size, QSize(200, 126));

  AnswerWith("OK");
  ShowDialog("Caption", QString(2000, QChar('W')), DialogKind::Information, "OK", "OK");
  // A 2000-character line caps the dialog 50 pixels short of the screen width, and the label is 90
  // pixels narrower than the dialog.
  EXPECT_EQ(last->Size.width(), screen.width() - 50);
  EXPECT_EQ(last->LabelSize.width(), screen.width() - 140);

  AnswerWith("OK");
  ShowDialog("Caption", QStringList(300, "line").join('\n'), DialogKind::Information, "OK", "OK");
  // Three hundred lines cap the height 50 short of the screen, and the label is 80 pixels shorter
  // than the dialog.
  EXPECT_EQ(last->Size.height(), screen.height() - 50);
  EXPECT_EQ(last->LabelSize.height(), screen.height() - 130);

  AnswerWith("OK");
  ShowDialog("Caption", "one\ntwo\nthree", DialogKind::Information, "OK", "OK");
  // Three lines need more than one line of label, so the height is the label height plus the same
  // 80 pixels, never below 126.
  EXPECT_EQ(last->Size.height(), std::max(126, last->LabelSize.height() + 80));
  EXPECT_GT(last->LabelSize.height(), 2 * QFontMetrics(last->Font).height());
}

TEST_F(DialogsTest, ErrorAndInfoDialogsTakeTheirCaptionsFromTheTable) {
  AnswerWith(kEscape);
  ShowErrorDialog(GetMessage("msgFileIsTooBig"), "OK");
  EXPECT_EQ(last->Request.Caption, QString("Error"));
  // The text comes through unchanged from the table entry, while the caption and kind are set by
  // ShowErrorDialog itself.
  EXPECT_EQ(last->Request.Text, QString("This file is too big"));
  EXPECT_EQ(last->Request.DefaultButton, QString("OK"));
  EXPECT_EQ(last->Request.Kind, DialogKind::Error);
  AnswerWith(kEscape);
  ShowInfoDialog("Found nothing", "OK");
  EXPECT_EQ(last->Request.Caption, QString("Information"));
  EXPECT_EQ(last->Request.Kind, DialogKind::Information);
}

TEST_F(DialogsTest, WithAnEmptyTableTheErrorDialogStillHasACaption) {
  // An empty table empties the OK caption, yet both dialog captions still appear, so they are not
  // taken from the table alone.
  Localizator()->LoadMessages("");
  AnswerWith(kEscape);
  ShowErrorDialog("Text", "OK");
  EXPECT_EQ(last->Request.Caption, QString("Error"));
  EXPECT_EQ(last->Request.Captions, QStringList({""}));
  AnswerWith(kEscape);
  ShowInfoDialog("Text", "OK");
  EXPECT_EQ(last->Request.Caption, QString("Information"));
}

TEST(AlphaDialogTest, TheCloseBoxAndEscapeAnswerTheDefaultButton) {
  TAlphaDialog dialog;
  dialog.Prepare("Caption", "Text", DialogKind::Confirmation, {"Save", "Discard", "Continue"}, "Continue");
  // The default result for "Continue", third of three, is 3; closing the shown dialog through its
  // close box then reports that button's name.
  EXPECT_EQ(dialog.DefaultResult(), 3);
  dialog.show();
  dialog.close();
  EXPECT_EQ(dialog.ChosenName(), QString("Continue"));
  // Plain text format keeps any markup in a message from being rendered.
  EXPECT_EQ(dialog.CaptionLabel()->textFormat(), Qt::PlainText);
}

TEST(SplitButtonNamesTest, SplitsAtEveryBar) {
  EXPECT_EQ(SplitButtonNames(""), QStringList());
  EXPECT_EQ(SplitButtonNames("OK"), QStringList({"OK"}));
  // A lone bar yields two empty names, while an empty string yields none, which is what allows a
  // dialog without buttons.
  EXPECT_EQ(SplitButtonNames("|"), QStringList({"", ""}));
  EXPECT_EQ(SplitButtonNames("Yes|YesToAll|No|Cancel").size(), 4);
}

}  // namespace
}  // namespace qm
