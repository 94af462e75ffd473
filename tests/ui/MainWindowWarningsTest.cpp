// Problems the user must know about, shown once per run by the window: an
// enabled dictionary that cannot be opened, a damaged check scope.
#include "MainWindowFixture.h"
#include "persistence/OptionKeys.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Every dialog text is kept in shown_ in order and answered "OK", so a test can count the warnings
// and read their text.
class MainWindowWarningsTest : public test::TMainWindowFixture {
protected:
  void SetUp() override {
    TMainWindowFixture::SetUp();
    SetDialogAnswerer([this](const TDialogRequest& request) {
      shown_ << request.Text;
      return QString("OK");
    });
  }

  QStringList shown_;
};

TEST_F(MainWindowWarningsTest, AnEnabledDictionaryThatCannotBeOpenedIsNamedOnce) {
  test::WriteFile(dir_.File("broken.aff"), "SET UTF-8\n");
  test::WriteFile(dir_.File("broken.dic"), "");
  // Three dictionaries are enabled; "broken" has an empty word list.
  test::WriteFile(DictionariesFile(),
                  "[user]\r\nEnabled=TRUE\r\n\r\n[en_us]\r\nEnabled=TRUE\r\n\r\n[broken]\r\nEnabled=TRUE\r\n\r\n");
  TfrmMain& window = Window();
  window.show();
  // The warning comes after the window is shown and may take a while, so this waits up to ten
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shown_.isEmpty(); }, 10000));
  OpenSample();
  // A second check still shows nothing new: the warning comes once per run.
  window.ApplyOptionsAndRecheck();
  QTest::qWait(50);
  ASSERT_EQ(shown_.size(), 1) << shown_.join("\n").toStdString();
  EXPECT_TRUE(shown_[0].contains("broken")) << shown_[0].toStdString();
  EXPECT_EQ(window.StatusText(), "3 misprint(s)");  // the other dictionaries still check
}

TEST_F(MainWindowWarningsTest, ADamagedCheckScopeFallsBackToTheDefaultWithOneWarning) {
  // The stored check scope is cut off partway.
  WriteOptionString(Options(), keys::CheckScope, "--\nCommen");  // config.dat cut off
  TfrmMain& window = OpenSample();
  window.ApplyOptionsAndRecheck();
  EXPECT_EQ(window.StatusText(), "3 misprint(s)");
  ASSERT_EQ(shown_.size(), 1) << shown_.join("\n").toStdString();
  // The warning quotes the damaged value, and the check still runs with the default scope.
  EXPECT_TRUE(shown_[0].contains("Commen")) << shown_[0].toStdString();
}

TEST_F(MainWindowWarningsTest, NothingIsShownWhenAllIsWell) {
  TfrmMain& window = OpenSample();
  window.show();
  // Gives a warning time to appear before checking that none did.
  QTest::qWait(50);
  EXPECT_TRUE(shown_.isEmpty()) << shown_.join("\n").toStdString();
  EXPECT_EQ(window.StatusText(), "3 misprint(s)");
}

}  // namespace
}  // namespace qm
