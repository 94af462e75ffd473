// Tells when the desktop's colours change while the program runs: the
// application's palette set anew from outside (the platform, another part of
// the program, a test), or the platform's theme changed, light to dark or
// back. Watches the application's events from its creation to its end.
#pragma once

#include <QObject>
#include <QPalette>

#include <functional>

namespace qm {

class TDesktopPaletteWatcher : public QObject {
public:
  // changed gets the new palette: the application's after a palette change,
  // the theme's after a theme change.
  explicit TDesktopPaletteWatcher(std::function<void(const QPalette&)> changed);
  ~TDesktopPaletteWatcher() override;

  // While paused (the skin manager setting the palette itself) nothing is
  // reported.
  void SetPaused(bool paused) { paused_ = paused; }
  bool Paused() const { return paused_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void(const QPalette&)> changed_;
  bool paused_ = false;
};

// The platform theme's palette; the application's when the theme has none.
QPalette ThemePalette();

}  // namespace qm
