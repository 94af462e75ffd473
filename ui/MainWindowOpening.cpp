// The main window's other ways in to a file: names from the command line,
// files dropped on the window, and the "Recent Files" menu. All of them open
// through OpenFile, so the unsaved-changes question and the error messages
// are those of "Open File...".
#include "ui/MainWindow.h"

#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/RecentFiles.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <ranges>

namespace qm {

namespace {

QString AbsoluteName(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

// The local files a drag carries, in order; empty for text, web addresses
// and the like.
QStringList DraggedFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
  return files;
}

// "&1 /home/me/a.c": the number is the item's keyboard accelerator.
QString RecentItemCaption(size_t index, const QString& fileName) {
  QString escaped = fileName;
  escaped.replace('&', "&&");
  const QString number = index < 9 ? QString("&%1").arg(index + 1) : QString("1&0");
  return number + ' ' + escaped;
}

}  // namespace

void TfrmMain::OpenFiles(const QStringList& names) {
  // A folder among them is checked in the folder panel (the first one only).
  QStringList fileNames;
  QString folder;
  for (const QString& name : names) {
    if (!QFileInfo(name).isDir())
      fileNames << name;
    else if (folder.isEmpty())
      folder = AbsoluteName(name);
  }
  if (!folder.isEmpty()) OpenFolder(folder.toStdString());
  if (fileNames.isEmpty()) return;
  // Bottom up, so that the second file ends up right below the first.
  for (const QString& rest : fileNames.mid(1) | std::views::reverse)
    AddRecentFile(Options(), AbsoluteName(rest).toStdString());
  if (fileNames.size() > 1) SaveOptions(Options(), ConfigFile());
  OpenFile(AbsoluteName(fileNames.front()).toStdString());
}

void TfrmMain::RememberRecentFile(const std::string& fileName) {
  AddRecentFile(Options(), AbsoluteName(QString::fromStdString(fileName)).toStdString());
  SaveOptions(Options(), ConfigFile());
  // The menu follows when it is next shown: the item that opened this file
  // may be the one that is running now.
}

void TfrmMain::FillRecentFilesMenu() {
  mnRecentFiles->clear();
  const std::vector<std::string> files = ReadRecentFiles(Options());
  for (size_t i = 0; i < files.size(); ++i) {
    const QString name = QString::fromStdString(files[i]);
    QAction* item = mnRecentFiles->addAction(RecentItemCaption(i, name));
    item->setData(name);
    item->setStatusTip(name);
    item->setEnabled(QFileInfo::exists(name));
    connect(item, &QAction::triggered, this, [this, name] { Guarded([this, name] { OpenFile(name.toStdString()); }); });
  }
  mnRecentFiles->menuAction()->setEnabled(!files.empty());
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!HandleFileDrag(event)) QMainWindow::dragEnterEvent(event);
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* event) {
  if (!HandleFileDrag(event)) QMainWindow::dragMoveEvent(event);
}

void TfrmMain::dropEvent(QDropEvent* event) {
  if (!HandleFileDrop(event)) QMainWindow::dropEvent(event);
}

bool TfrmMain::HandleFileDrag(QDragMoveEvent* event) {
  if (DraggedFiles(event->mimeData()).isEmpty()) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

bool TfrmMain::HandleFileDrop(QDropEvent* event) {
  const QStringList files = DraggedFiles(event->mimeData());
  if (files.isEmpty()) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // After the drop has ended: the program the files came from is not kept
  // waiting while the unsaved-changes question is open.
  QTimer::singleShot(0, this, [this, files] { Guarded([this, files] { OpenFiles(files); }); });
  return true;
}

}  // namespace qm
