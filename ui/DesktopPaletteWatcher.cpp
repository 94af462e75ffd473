#include "ui/DesktopPaletteWatcher.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>
#include <QApplication>
#include <QEvent>

namespace qm {

TDesktopPaletteWatcher::TDesktopPaletteWatcher(std::function<void(const QPalette&)> changed)
    : changed_(std::move(changed)) {
  qApp->installEventFilter(this);
}

TDesktopPaletteWatcher::~TDesktopPaletteWatcher() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TDesktopPaletteWatcher::eventFilter(QObject* watched, QEvent* event) {
  if (paused_ || !changed_) return false;
  // The application object gets the palette change once; a theme change
  // reaches every window, and the receiver drops the repeats.
  if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
    changed_(QApplication::palette());
  } else if (event->type() == QEvent::ThemeChange) {
    changed_(ThemePalette());
  }
  return false;
}

QPalette ThemePalette() {
  const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
  const QPalette* palette = theme ? theme->palette(QPlatformTheme::SystemPalette) : nullptr;
  return palette ? *palette : QApplication::palette();
}

}  // namespace qm
