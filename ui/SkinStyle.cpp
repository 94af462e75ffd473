/*
 * Draws a menu item whose caption, before any tab, begins and ends with a dash as a filled band
 * with an optional bold title and a one-pixel line after it. It also shortens the tooltip wake-up
 * delay. Every other element and hint goes to the base style, which is Fusion when none is given.
 */
#include "ui/SkinStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace qm {

namespace {

// Inset of the title and the line from both item edges, and also the gap between the end of the
// title and the start of the line.
const int kDividerMargin = 6;

// The caption part of a menu item's text (a shortcut follows a tab).
QString CaptionOf(const QString& itemText) { return itemText.section(QLatin1Char('\t'), 0, 0); }

}  // namespace

bool IsTitledDividerCaption(const QString& caption) {
  // "-Edit-" gives true and "-" gives false because its size is 1; "--" gives true, with an empty
  // title.
  return caption.size() >= 2 && caption.startsWith(QLatin1Char('-')) && caption.endsWith(QLatin1Char('-'));
}

QString DividerTitle(const QString& caption) {
  // mid(1, size - 2) drops one dash from each end: "-Dictionary-" (12 characters) gives mid(1, 10)
  // = "Dictionary". Any other caption gives a null string.
  return IsTitledDividerCaption(caption) ? caption.mid(1, caption.size() - 2) : QString();
}

TSkinStyle::TSkinStyle(const QColor& light, const QColor& dark, const QColor& text)
    : TSkinStyle(nullptr, light, dark, text) {}

// A null base makes the proxy run over a newly created Fusion style; QProxyStyle takes ownership
// of the style it is handed.
TSkinStyle::TSkinStyle(QStyle* base, const QColor& light, const QColor& dark, const QColor& text)
    : QProxyStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion"))),
      light_(light),
      dark_(dark),
      text_(text) {}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return kHintPause;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TSkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  // Only the caption before a tab is tested, so a shortcut after the tab does not stop "-Title-"
  // from being drawn as a divider.
  if (element != CE_MenuItem || !item || !IsTitledDividerCaption(CaptionOf(item->text))) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QString title = DividerTitle(CaptionOf(item->text));
  // Saving and restoring keeps this item's pen and bold font from carrying over to the next
  // element the painter draws.
  painter->save();
  painter->fillRect(item->rect, light_);
  QFont font = item->font;
  font.setBold(true);
  painter->setFont(font);
  const QRect area = item->rect.adjusted(kDividerMargin, 0, -kDividerMargin, 0);
  int lineStart = area.left();
  if (!title.isEmpty()) {
    painter->setPen(text_);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    // The line starts one margin past the title's advance; with an empty title it starts at the
    // inset edge.
    lineStart += QFontMetrics(font).horizontalAdvance(title) + kDividerMargin;
  }
  // The line is drawn only while some width remains right of the title, one pixel high at the
  // item's vertical centre.
  if (lineStart < area.right())
    painter->fillRect(QRect(lineStart, item->rect.center().y(), area.right() - lineStart + 1, 1), dark_);
  painter->restore();
}

}  // namespace qm
