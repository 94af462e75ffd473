#include "ui/ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

}  // namespace

double RelativeLuminance(const QColor& color) {
  const QColor rgb = color.toRgb();
  return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green()) + 0.0722 * Linear(rgb.blue());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double first = RelativeLuminance(a);
  const double second = RelativeLuminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& color, const QColor& background, double minimum) {
  if (ContrastRatio(color, background) >= minimum) return color;
  // White or black, whichever stands out more, reaches at least 4.58.
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const QColor target = ContrastRatio(white, background) >= ContrastRatio(black, background) ? white : black;
  // The contrast grows with the share of the target: find the least share
  // that is enough, on the rounded colours actually drawn.
  double low = 0.0;
  double high = 1.0;
  QColor enough = target;
  for (int step = 0; step < 16; ++step) {
    const double middle = (low + high) / 2;
    const QColor candidate = Mixed(color, target, middle);
    if (ContrastRatio(candidate, background) >= minimum) {
      high = middle;
      enough = candidate;
    } else {
      low = middle;
    }
  }
  return enough;
}

}  // namespace qm
