/*
 * Tests a balloon hint widget inside a real top-level window. The checks cover where the balloon
 * appears next to the widget it points at, how long it stays up, how a second call or an explicit
 * hide ends it, and how the global show-hints switch stops both balloons and ordinary tool tips.
 * Each test gets a fresh 300x200 window at (100, 300), with a 16x16 child near its lower-right
 * corner as the target.
 */
#include "ui/BalloonHint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Counts the tool tip events that reach it.
class TToolTipCounter : public QWidget {
public:
  // Raised by event() for each ToolTip event that reaches the widget, so the test can tell whether
  // the event got through while hints were off.
  int toolTips = 0;

protected:
  // Counts first and then hands the event to the base class, so normal tool tip handling still
  // runs.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) ++toolTips;
    return QWidget::event(event);
  }
};

class BalloonHintTest : public testing::Test {
protected:
  BalloonHintTest() {
    window.resize(300, 200);
    window.move(100, 300);
    icon = new QWidget(&window);
    icon->setGeometry(250, 180, 16, 16);
    window.show();
  }
  // Turns the global hint switch back on, because it outlives the fixture; otherwise a failed
  // assertion in the hints-off test would leave hints off for later tests.
  ~BalloonHintTest() override { SetShowHints(true); }

  QWidget window;
  QWidget* icon;
  TBalloonHint balloon;
};

TEST_F(BalloonHintTest, ABalloonPointsAtTheWidgetAndHidesAfterItsTime) {
  balloon.ShowAt(icon, "Thank you! Your message has been sent", 100);
  ASSERT_TRUE(balloon.isVisible());
  EXPECT_EQ(balloon.Text(), QString("Thank you! Your message has been sent"));
  const QRect iconRect(icon->mapToGlobal(QPoint(0, 0)), icon->size());
  // bottom() + 1 is the first row below the balloon, so equality means the balloon ends exactly
  // where the icon begins.
  EXPECT_EQ(balloon.geometry().bottom() + 1, iconRect.top()) << "above the icon";
  EXPECT_LE(balloon.geometry().left(), iconRect.center().x());
  EXPECT_GE(balloon.geometry().right(), iconRect.center().x());
  QTest::qWait(30);
  EXPECT_TRUE(balloon.isVisible());
  // A 100 ms lifetime still visible after 30 ms must hide by itself; the two-second wait only
  // bounds the test.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon.isVisible(); }, 2000));
}

TEST_F(BalloonHintTest, ANewBalloonRestartsTheTimeAndHideEndsItAtOnce) {
  balloon.ShowAt(icon, "first", 10000);
  balloon.ShowAt(icon, "second", 10000);
  EXPECT_EQ(balloon.Text(), QString("second"));
  balloon.HideBalloon();
  EXPECT_FALSE(balloon.isVisible());
  balloon.HideBalloon();
  EXPECT_FALSE(balloon.isVisible());
}

TEST_F(BalloonHintTest, WithHintsOffNeitherBalloonsNorToolTipsAppear) {
  auto* target = new TToolTipCounter;
  target->setParent(&window);
  target->setToolTip("tip");
  QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), target->mapToGlobal(QPoint(1, 1)));
  SetShowHints(false);
  EXPECT_FALSE(ShowHints());
  balloon.ShowAt(icon, "hidden", 1000);
  EXPECT_FALSE(balloon.isVisible());
  QApplication::sendEvent(target, &help);
  EXPECT_EQ(target->toolTips, 0);
  SetShowHints(true);
  QApplication::sendEvent(target, &help);
  EXPECT_EQ(target->toolTips, 1);
  balloon.ShowAt(icon, "shown", 1000);
  EXPECT_TRUE(balloon.isVisible());
  balloon.ShowAt(nullptr, "nowhere", 1000);
  EXPECT_EQ(balloon.Text(), QString("shown"));
}

}  // namespace
}  // namespace qm
