#include "ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

namespace qm {

namespace {

// Every character as wide as the others: measured, since a font may claim a
// fixed pitch it does not have, or have one without claiming it.
bool AdvancesAreEqual(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QLatin1Char('m'));
  if (width <= 0) return false;
  for (const QChar c : QStringLiteral("iWl.0 _@"))
    if (metrics.horizontalAdvance(c) != width) return false;
  return true;
}

QFont SizedFont(const QString& family, int pixels) {
  QFont font(family);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(pixels);
  return font;
}

// The system's fixed font when it is monospaced in fact, else the first
// well-known monospaced family that is installed (the set-up installs
// DejaVu Sans Mono), else the system's fixed font after all.
}  // namespace

QFont MonospacedFont(int pixels) {
  const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
  const QString candidates[] = {system,      "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                                "Noto Mono", "Courier New",      "FreeMono",        "monospace"};
  for (const QString& family : candidates) {
    const QFont font = SizedFont(family, pixels);
    if (AdvancesAreEqual(font)) return font;
  }
  return SizedFont(system, pixels);
}

QFont EditorFont() { return MonospacedFont(15); }

QFont GutterFont() { return MonospacedFont(11); }

QFont DialogFont() {
  QFont font = QApplication::font();
  font.setPixelSize(13);
  return font;
}

}  // namespace qm
