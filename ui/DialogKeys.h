// What the program's own dialogs (the About box, the preferences) share:
// Ctrl+Enter presses OK from any control, Escape cancels, and the dialog
// opens in the middle of the screen.
#pragma once

class QAbstractButton;
class QDialog;
class QKeyEvent;
class QWidget;

namespace qm {

// Whether the key was one of the dialog's own, and is handled.
bool HandleDialogKey(QDialog& dialog, QAbstractButton& ok, QKeyEvent* event);

void CenterOnScreen(QWidget& window);

}  // namespace qm
