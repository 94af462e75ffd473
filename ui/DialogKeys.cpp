/*
 * Key handling and centring shared by the program's dialogs.
 */
#include "ui/DialogKeys.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace qm {

bool HandleDialogKey(QDialog& dialog, QAbstractButton& ok, QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Plain Enter is not taken here; it returns false so the caller's default handling runs.
  if (enter && (event->modifiers() & Qt::ControlModifier))
    ok.click();
  else if (event->key() == Qt::Key_Escape)
    dialog.reject();
  else
    return false;
  event->accept();
  return true;
}

void CenterOnScreen(QWidget& window) {
  // Centres on the primary screen's free area, not the parent's screen; without a screen nothing
  // moves.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace qm
