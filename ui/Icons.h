// The pictures of the program's commands: the desktop's icon theme where it
// has one, else Qt's standard icons. Every icon holds its pictures at the
// sizes the window uses (16 and 24 pixels in menus and the tool bar, 32 and
// 48 in dialogs) and at twice those sizes, for screens with a device pixel
// ratio of 2.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace qm {

enum class TCommandIcon {
  OpenFile,
  SaveFile,
  PrevMisprint,
  NextMisprint,
  WordWrap,
  Preferences,
  Feedback,
  CheckUpdates,
  Help,
  About,
  Exit,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Delete,
  SelectAll,
  Find,
  Replace,
  AddToDictionary,
  IgnoreWord,
  MoveUp,
  MoveDown,
};

// Never null: the theme's icon, else the standard icon of the current style,
// at every size of kIconSizes and twice that.
QIcon CommandIcon(TCommandIcon command);
inline constexpr int kIconSizes[] = {16, 24, 32, 48};
// The icon's pictures at each of kIconSizes and twice that, each exactly that
// size (a source picture of another size is scaled).
QIcon WithDoubleSizes(const QIcon& source);
// The command's picture at exactly size by size pixels (a dialog's large icon).
QPixmap CommandPicture(TCommandIcon command, int size);

}  // namespace qm
