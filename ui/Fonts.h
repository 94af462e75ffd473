// The program's fonts: the system's fixed-pitch font for the editor and its
// gutter, and the dialogs' font.
#pragma once

#include <QFont>

namespace qm {

// A font whose characters all have the same advance, measured: the system's
// fixed font when it is one in fact, else a known monospaced family.
QFont MonospacedFont(int pixels);
QFont EditorFont();  // fixed pitch, 15 pixels
QFont GutterFont();  // fixed pitch, 11 pixels
QFont DialogFont();  // the application's font at 13 pixels

}  // namespace qm
