/*
 * Tests the About dialog. Version strings are formatted into one line, and the dialog's caption,
 * version, site link, icon, flags and size are checked. Key presses close the dialog with the
 * expected result. Each test sets up a localizator and loads its messages first, so the dialog
 * shows translated texts, and frees it afterwards.
 */
#include "ui/AboutBox.h"

#include "diagnostics/SystemInfo.h"
#include "ui/Localizator.h"
#include "ui/WebSite.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qm {
namespace {

class AboutBoxTest : public testing::Test {
protected:
  // The dialog reads its texts through the localizator, so it must exist and be loaded before any
  // TDlgAbout is built.
  void SetUp() override {
    CreateLocalizator();
    Localizator()->LoadMessages(ReadMessagesResource());
  }
  void TearDown() override { FreeLocalizator(); }
};

TEST_F(AboutBoxTest, VersionLineTakesTheFirstTwoNumbersAndTheBuild) {
  // The first two numbers become the version and the fourth becomes the build, while the third is
  // dropped. An empty string leaves both fields blank.
  EXPECT_EQ(AboutVersionLine("1.1.0.43"), "Version: 1.1 (Build 43)");
  EXPECT_EQ(AboutVersionLine("2.10.7.1005"), "Version: 2.10 (Build 1005)");
  EXPECT_EQ(AboutVersionLine(""), "Version:  (Build )");
}

TEST_F(AboutBoxTest, ShowsCaptionVersionAndSite) {
  TDlgAbout about;
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.lCaption->text(), "QuillonMini");
  EXPECT_TRUE(about.lCaption->font().bold());
  EXPECT_EQ(about.lVersion->text(), AboutVersionLine(ProgramFileVersion()));
  EXPECT_EQ(about.lSite->text(), WebSiteAddress());
  EXPECT_TRUE(about.lSite->font().underline());
  EXPECT_EQ(about.lSite->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(about.imgIcon->pixmap().size(), QSize(48, 48));
  EXPECT_TRUE(about.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(about.size(), QSize(TDlgAbout::kClientWidth, TDlgAbout::kClientHeight));
}

TEST_F(AboutBoxTest, EscapeCancelsAndCtrlEnterPressesOk) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int result;
  };
  // Escape rejects the dialog. Ctrl with either Return or the keypad Enter accepts it.
  for (const Case& c : {Case{Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
                        Case{Qt::Key_Return, Qt::ControlModifier, QDialog::Accepted},
                        Case{Qt::Key_Enter, Qt::ControlModifier, QDialog::Accepted}}) {
    TDlgAbout about;
    about.show();
    QTest::keyClick(&about, c.key, c.modifiers);
    // The key press alone must close the dialog and set its result.
    EXPECT_FALSE(about.isVisible()) << c.key;
    EXPECT_EQ(about.result(), c.result) << c.key;
  }
}

}  // namespace
}  // namespace qm
