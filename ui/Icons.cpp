/*
 * Builds each command's icon in two steps. SourceIcon takes the theme icon named in the table,
 * else a drawn picture for Paste, else the style's standard icon. WithDoubleSizes then resamples
 * that source into exact square pictures at every size of kIconSizes and at twice that size.
 * CommandPicture follows the same path and cuts one exact-size picture from the result. The table
 * is built once, on first use, and shared by all calls.
 */
#include "ui/Icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <map>

namespace qm {

namespace {

struct TIconSource {
  const char* ThemeName;  // freedesktop icon name
  QStyle::StandardPixmap Fallback;
};

// Every enumerator needs an entry here, because SourceIcon looks commands up with at, which throws
// for a missing key.
const std::map<TCommandIcon, TIconSource>& IconTable() {
  static const std::map<TCommandIcon, TIconSource> table = {
      {TCommandIcon::OpenFile, {"document-open", QStyle::SP_DialogOpenButton}},
      {TCommandIcon::SaveFile, {"document-save", QStyle::SP_DialogSaveButton}},
      {TCommandIcon::PrevMisprint, {"go-previous", QStyle::SP_ArrowBack}},
      {TCommandIcon::NextMisprint, {"go-next", QStyle::SP_ArrowForward}},
      {TCommandIcon::WordWrap, {"format-justify-left", QStyle::SP_FileDialogDetailedView}},
      {TCommandIcon::Preferences, {"preferences-system", QStyle::SP_FileDialogInfoView}},
      {TCommandIcon::Feedback, {"mail-send", QStyle::SP_DialogYesButton}},
      {TCommandIcon::CheckUpdates, {"system-software-update", QStyle::SP_BrowserReload}},
      {TCommandIcon::Help, {"help-contents", QStyle::SP_DialogHelpButton}},
      {TCommandIcon::About, {"help-about", QStyle::SP_MessageBoxInformation}},
      {TCommandIcon::Exit, {"application-exit", QStyle::SP_DialogCloseButton}},
      {TCommandIcon::Undo, {"edit-undo", QStyle::SP_ArrowLeft}},
      {TCommandIcon::Redo, {"edit-redo", QStyle::SP_ArrowRight}},
      {TCommandIcon::Cut, {"edit-cut", QStyle::SP_DialogDiscardButton}},
      {TCommandIcon::Copy, {"edit-copy", QStyle::SP_FileIcon}},
      {TCommandIcon::Paste, {"edit-paste", QStyle::SP_DialogApplyButton}},
      {TCommandIcon::Delete, {"edit-delete", QStyle::SP_TrashIcon}},
      {TCommandIcon::SelectAll, {"edit-select-all", QStyle::SP_FileDialogListView}},
      {TCommandIcon::Find, {"edit-find", QStyle::SP_FileDialogContentsView}},
      {TCommandIcon::Replace, {"edit-find-replace", QStyle::SP_FileDialogContentsView}},
      {TCommandIcon::AddToDictionary, {"list-add", QStyle::SP_DialogOkButton}},
      {TCommandIcon::IgnoreWord, {"list-remove", QStyle::SP_DialogCancelButton}},
      {TCommandIcon::MoveUp, {"go-up", QStyle::SP_ArrowUp}},
      {TCommandIcon::MoveDown, {"go-down", QStyle::SP_ArrowDown}},
  };
  return table;
}

// A clipboard with a sheet on it: Qt has no standard picture for pasting.
QIcon DrawnPasteIcon() {
  QIcon icon;
  // One pixmap per size, so QIcon finds an exact match instead of scaling a single picture.
  for (int size : {16, 24, 32, 48, 64, 96}) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is drawn on a 16-unit grid; scaling by size / 16 makes size 48, for
    // example, draw each unit as 3 pixels.
    const qreal unit = size / 16.0;
    painter.scale(unit, unit);
    painter.setPen(QPen(QColor(0x6B, 0x4A, 0x2B), 1));
    painter.setBrush(QColor(0xC8, 0x96, 0x5A));
    // Half-unit coordinates put the one-unit pen's stroke on whole pixels at size 16, rather than
    // spreading it across two.
    painter.drawRoundedRect(QRectF(2.5, 2.5, 10, 12.5), 1.5, 1.5);
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawRect(QRectF(5.5, 5.5, 9, 9.5));
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (qreal y : {8.5, 10.5, 12.5}) painter.drawLine(QPointF(7, y), QPointF(13, y));
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    painter.setBrush(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRoundedRect(QRectF(5.5, 1.5, 4, 2.5), 1, 1);
    painter.end();
    icon.addPixmap(picture);
  }
  return icon;
}

QIcon SourceIcon(TCommandIcon command) {
  const TIconSource& source = IconTable().at(command);
  const QString name = QString::fromLatin1(source.ThemeName);
  // The theme wins even for Paste; the drawn picture is used only where the theme has no icon of
  // that name.
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  if (command == TCommandIcon::Paste) return DrawnPasteIcon();
  return QApplication::style()->standardIcon(source.Fallback);
}

// The icon's picture exactly size by size pixels: one that is not is scaled
// to fit and centred on a transparent square.
QPixmap PictureOfSize(const QIcon& icon, int size) {
  // Asked for at ratio 1 so that its pixels match size; a null picture, or one that is already
  // exact, is returned untouched.
  QPixmap picture = icon.pixmap(QSize(size, size), 1.0);
  if (picture.isNull() || picture.size() == QSize(size, size)) return picture;
  // The ratio is reset so that scaled works in raw pixels. A 24 by 16 picture asked for at 24
  // keeps its size and is centred with 4 transparent rows above and below.
  picture.setDevicePixelRatio(1.0);
  picture = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPixmap square(size, size);
  square.fill(Qt::transparent);
  QPainter painter(&square);
  painter.drawPixmap((size - picture.width()) / 2, (size - picture.height()) / 2, picture);
  return square;
}

}  // namespace

QIcon WithDoubleSizes(const QIcon& source) {
  QIcon icon;
  for (int size : kIconSizes) {
    for (int scale : {1, 2}) {
      // size * scale gives 16, 32, 24, 48, 32, 64, 48, 96; 32 and 48 each come from both scales.
      const QPixmap picture = PictureOfSize(source, size * scale);
      if (!picture.isNull()) icon.addPixmap(picture);
    }
  }
  // When no size gave a picture, the source is handed back instead of an empty icon.
  return icon.isNull() ? source : icon;
}

QIcon CommandIcon(TCommandIcon command) { return WithDoubleSizes(SourceIcon(command)); }

QPixmap CommandPicture(TCommandIcon command, int size) {
  // At ratio 1: the screen's ratio would give a picture of twice the pixels.
  return PictureOfSize(CommandIcon(command), size);
}

}  // namespace qm
