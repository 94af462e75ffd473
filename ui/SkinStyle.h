// The application's style, skinned or plain: a base style (Fusion with the
// skin's colours, or the platform's own) that draws a menu item whose caption
// begins and ends with "-" (such as "-Dictionary-") as a divider line titled
// with the text between the dashes, and shows hints after 500 ms.
#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QString>

namespace qm {

// True for a caption of at least two characters that begins and ends with
// "-"; a lone "-" is a plain separator.
bool IsTitledDividerCaption(const QString& caption);
// The text between the dashes of a titled divider caption.
QString DividerTitle(const QString& caption);

class TSkinStyle : public QProxyStyle {
  Q_OBJECT

public:
  // The delay before a control's hint shows.
  static constexpr int kHintPause = 500;

  // light and dark draw the divider's band and line, text its title; the
  // base style is Fusion.
  TSkinStyle(const QColor& light, const QColor& dark, const QColor& text);
  // The same over another base style (owned; Fusion when null).
  TSkinStyle(QStyle* base, const QColor& light, const QColor& dark, const QColor& text);

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;

private:
  QColor light_;
  QColor dark_;
  QColor text_;
};

}  // namespace qm
