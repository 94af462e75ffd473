// Pictures on screens with a device pixel ratio of 2: the command icons, the
// image lists (the gutter mark, the status bar animation) and the window's
// gutter.
#include "MainWindowFixture.h"
#include "persistence/OptionKeys.h"
#include "ui/AnimationTemplates.h"
#include "ui/Icons.h"
#include "ui/ImageList.h"
#include "ui/SkinColors.h"
#include "ui/SynEditWidget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Every enum value from 0 to MoveDown, in every size. At ratio 2 the pixmap has twice the device
// pixels but the same device-independent size.
TEST(HighDpiIconsTest, EveryCommandHasATwiceAsLargePictureForEachSize) {
  for (int command = 0; command <= static_cast<int>(TCommandIcon::MoveDown); ++command) {
    const QIcon icon = CommandIcon(static_cast<TCommandIcon>(command));
    for (const int size : kIconSizes) {
      SCOPED_TRACE(testing::Message() << "command " << command << ", " << size << " px");
      const QPixmap single = icon.pixmap(QSize(size, size), 1.0);
      const QPixmap twice = icon.pixmap(QSize(size, size), 2.0);
      EXPECT_EQ(single.size(), QSize(size, size));
      EXPECT_EQ(twice.size(), QSize(2 * size, 2 * size));
      EXPECT_EQ(twice.devicePixelRatio(), 2.0);
      EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(size, size));
    }
  }
}

// The only source picture is 20 pixels, yet each request is scaled to the asked size times two.
TEST(HighDpiIconsTest, APictureOfTheWrongSizeIsScaledToTheSizeAsked) {
  QPixmap odd(20, 20);
  odd.fill(Qt::blue);
  QIcon source;
  source.addPixmap(odd);
  const QIcon icon = WithDoubleSizes(source);
  EXPECT_EQ(icon.pixmap(QSize(16, 16), 2.0).size(), QSize(32, 32));
  EXPECT_EQ(icon.pixmap(QSize(48, 48), 2.0).size(), QSize(96, 96));
}

QPixmap Solid(int size, const QColor& color) {
  QPixmap picture(size, size);
  picture.fill(color);
  return picture;
}

// A canvas of 20 by 20 units at ratio, with picture index of list drawn at 2, 2.
QImage DrawnAt(const TImageList& list, int index, qreal ratio) {
  // The canvas has 20*ratio device pixels. Setting its ratio makes painter coordinates units, so
  // drawing at 2,2 lands at device pixel 4,4 at ratio 2.
  QPixmap canvas(QSize(20, 20) * ratio);
  canvas.setDevicePixelRatio(ratio);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  list.Draw(painter, 2, 2, index);
  painter.end();
  return canvas.toImage();
}

TEST(HighDpiImageListTest, TheDoublePictureIsDrawnInTheSameUnitsOnASharperDevice) {
  TImageList list(16, 16);
  list.Add(Solid(16, Qt::blue), Solid(32, Qt::red));
  list.Add(Solid(16, Qt::green));
  // At ratio 1 the 16-pixel blue picture covers 2 through 17, so 18 is white. At ratio 2 the
  // 32-pixel red one covers device pixels 4 through 35.
  const QImage single = DrawnAt(list, 0, 1);
  EXPECT_EQ(single.pixelColor(2, 2), QColor(Qt::blue));
  EXPECT_EQ(single.pixelColor(17, 17), QColor(Qt::blue));
  EXPECT_EQ(single.pixelColor(18, 18), QColor(Qt::white));
  const QImage twice = DrawnAt(list, 0, 2);
  EXPECT_EQ(twice.pixelColor(4, 4), QColor(Qt::red));
  EXPECT_EQ(twice.pixelColor(35, 35), QColor(Qt::red));
  EXPECT_EQ(twice.pixelColor(36, 36), QColor(Qt::white));
  // Without a double picture the single one is drawn, enlarged.
  const QImage enlarged = DrawnAt(list, 1, 2);
  EXPECT_EQ(enlarged.pixelColor(35, 35), QColor(Qt::green));
}

TEST(HighDpiImageListTest, TheAnimationsDoublePicturesAreRecolouredLikeTheirTemplates) {
  const TImageList templates = MakeAnimationTemplates();
  TImageList animations;
  const QColor light(0xAA, 0xBB, 0xCC), dark(0x11, 0x22, 0x33);
  RecolorAnimationImages(templates, animations, light, dark);
  ASSERT_EQ(animations.Count(), templates.Count());
  // One frame of the feedback animation, counted from its first frame. Each pixel of the double
  // picture must equal the single picture's pixel at x/2, y/2, so after recolouring both agree.
  const int frame = static_cast<int>(kFeedbackFirstFrame) + 13;
  const QImage single = animations.Picture(frame).toImage();
  const QImage twice = animations.DoublePicture(frame).toImage();
  ASSERT_EQ(twice.size(), QSize(32, 32));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(twice.pixel(x, y), single.pixel(x / 2, y / 2)) << x << "," << y;
}

class HighDpiWindowTest : public test::TMainWindowFixture {};

// The window's gutter drawn at ratio.
QImage GutterAt(TSynEditWidget& editor, qreal ratio) {
  QWidget* gutter = nullptr;
  for (QWidget* child : editor.findChildren<QWidget*>()) {
    // The gutter is found by class name, the last match wins, and an empty image is returned when
    // none exists.
    if (child->inherits("qm::TEditorGutter")) gutter = child;
  }
  if (!gutter) return {};
  QPixmap canvas(gutter->size() * ratio);
  canvas.setDevicePixelRatio(ratio);
  gutter->render(&canvas);
  return canvas.toImage();
}

bool IsMarkRed(const QColor& pixel) { return pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80; }

// How many device rows the red of the mark spans.
int RedHeight(const QImage& image) {
  // If no pixel is red, bottom stays -1 and top stays the height h, so the result is -h and the
  // caller's greater-than-2 check fails.
  int top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!IsMarkRed(image.pixelColor(x, y))) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return bottom - top + 1;
}

// True when every 2 by 2 block is of one colour: a picture merely enlarged.
bool InBlocksOfTwo(const QImage& image) {
  // An odd last row or column is not checked.
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb corner = image.pixel(x, y);
      if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner || image.pixel(x + 1, y + 1) != corner)
        return false;
    }
  }
  return true;
}

TEST_F(HighDpiWindowTest, TheGutterMarkIsDrawnSharpAndAsLargeInUnitsAtRatioTwo) {
  test::WriteFile(sample_, "int x;\n/* one smal misprint */\n");
  TfrmMain& window = OpenSample();
  TSynEditWidget& editor = *window.SynEdit();
  editor.resize(400, 200);
  // The first render only lays the hidden window out; its image is discarded.
  GutterAt(editor, 1);  // lays the hidden window out
  const QImage single = GutterAt(editor, 1);
  const QImage twice = GutterAt(editor, 2);
  ASSERT_EQ(twice.size(), single.size() * 2);
  const int height = RedHeight(single);
  ASSERT_GT(height, 2);
  // Allows 2 rows of difference from exactly double the height.
  EXPECT_NEAR(RedHeight(twice), 2 * height, 2);
  // Only the mark's rows: the numbers are drawn sharp anyway.
  const int row = editor.BufferToPixel({1, 2}).Y;
  const QImage mark = twice.copy(2 * TSynEditWidget::kGutterMarkLeft, 2 * row, 2 * TSynEditWidget::kGutterMarkWidth,
                                 2 * editor.LineHeight());
  EXPECT_GT(RedHeight(mark), 0);
  EXPECT_FALSE(InBlocksOfTwo(mark)) << "drawn from a 32-pixel picture, not the 16-pixel one enlarged";
}

}  // namespace
}  // namespace qm
