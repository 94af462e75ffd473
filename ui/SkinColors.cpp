/*
 * Holds the process-wide skin colours, which start as the platform's on the first call to
 * SkinColors and are overwritten through the returned reference. Also derives light and dark
 * shades from a border colour and recolours animation templates pixel by pixel into them.
 */
#include "ui/SkinColors.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <algorithm>

namespace qm {

namespace {

const int kShadeStep = 40;

QColor Shifted(const QColor& color, int step) {
  auto channel = [step](int value) { return std::clamp(value + step, 0, 255); };
  return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

bool IsOpaque(QRgb pixel, const QColor& color) {
  // Only the colour bits are compared and full alpha is required, so a half-transparent silver
  // pixel becomes transparent.
  return qAlpha(pixel) == 255 && (pixel & 0xFFFFFF) == (color.rgb() & 0xFFFFFF);
}

// The template with silver made light and grey dark, every other pixel
// transparent; null when the template cannot be read.
QPixmap Recolored(const QPixmap& picture, const QColor& light, const QColor& dark) {
  // Converting to ARGB32 lets each scan line be walked as QRgb values.
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const QRgb lightPixel = light.rgb() | 0xFF000000u;
  const QRgb darkPixel = dark.rgb() | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (IsOpaque(line[x], kTemplateSilver)) {
        line[x] = lightPixel;
      } else if (IsOpaque(line[x], kTemplateGrey)) {
        line[x] = darkPixel;
      } else {
        line[x] = 0;
      }
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

TSkinColors& SkinColors() {
  static TSkinColors colors = PlatformSkinColors();
  return colors;
}

TSkinColors PlatformSkinColors() {
  const QPalette palette = QApplication::palette();
  return {palette.color(QPalette::Button), palette.color(QPalette::Dark), palette.color(QPalette::WindowText)};
}

// The weights sum to 256, so this compares a weighted mean with 100; e.g. (128, 128, 128) gives
// 32768 and is light, (80, 80, 80) gives 20480 and is dark.
bool IsDarkColor(const QColor& color) { return color.red() * 76 + color.green() * 150 + color.blue() * 30 < 25600; }

TShades ComputeShades(const QColor& border) {
  // E.g. a dark border (20, 20, 60) gives light (60, 60, 100) and dark (20, 20, 60); a light
  // border (230, 230, 230) gives dark (190, 190, 190).
  if (IsDarkColor(border)) return {Shifted(border, kShadeStep), Shifted(border, 0)};
  return {Shifted(border, 0), Shifted(border, -kShadeStep)};
}

void RecolorAnimationImages(const TImageList& templates, TImageList& animations, const QColor& light,
                            const QColor& dark) {
  animations.Clear();
  for (int i = 0; i < templates.Count(); ++i) {
    const QPixmap picture = Recolored(templates.Picture(i), light, dark);
    // Clearing again drops the frames already added, so animations ends up empty rather than
    // partly filled.
    if (picture.isNull()) {
      animations.Clear();
      return;
    }
    const QPixmap doubleSize = templates.DoublePicture(i);
    animations.Add(picture, doubleSize.isNull() ? QPixmap() : Recolored(doubleSize, light, dark));
  }
}

}  // namespace qm
