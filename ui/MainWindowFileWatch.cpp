// The main window keeps up with the open file on disk. A change made by
// another program reloads it; with unsaved edits the user chooses first
// (Reload / Keep my version; Enter and Escape keep the edits). A file deleted behind the window's back is
// reported once and its text stays, as unsaved changes. Programs that save
// by writing a new file and renaming it over the old one end the system's
// watch: the path is watched again after every change.
#include "ui/MainWindow.h"

#include "platform/RegularFile.h"
#include "ui/AlphaDialog.h"
#include "ui/Localizator.h"
#include "ui/MessageFormat.h"
#include "ui/SynEditWidget.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <functional>

namespace qm {

namespace {

// Long enough for a program's save (truncate and write, or write and
// rename) to be over before the file is read.
constexpr int kFileSettleTime = 200;

size_t ContentHash(std::string_view content) { return std::hash<std::string_view>{}(content); }

}  // namespace

void TfrmMain::CreateFileWatcher() {
  fileWatcher_ = new QFileSystemWatcher(this);
  TimerFileChanged = new QTimer(this);
  TimerFileChanged->setSingleShot(true);
  TimerFileChanged->setInterval(kFileSettleTime);
  connect(fileWatcher_, &QFileSystemWatcher::fileChanged, TimerFileChanged, qOverload<>(&QTimer::start));
  connect(TimerFileChanged, &QTimer::timeout, this, [this] { Guarded([this] { CheckFileOnDisk(); }); });
}

void TfrmMain::WatchCurrentFile(std::string_view content) {
  if (!fileWatcher_->files().isEmpty()) fileWatcher_->removePaths(fileWatcher_->files());
  TimerFileChanged->stop();
  diskContentHash_ = ContentHash(content);
  diskFileGone_ = false;
  if (!currentFileName_.empty()) fileWatcher_->addPath(QString::fromStdString(currentFileName_));
}

void TfrmMain::WatchCurrentFileAsSaved() {
  std::string saved;
  try {
    saved = ReadRegularFile(currentFileName_, -1);
  } catch (const std::exception&) {
    // Unreadable once written: the next change reads it again.
  }
  WatchCurrentFile(saved);
}

void TfrmMain::CheckFileOnDisk() {
  if (currentFileName_.empty() || diskFileGone_) return;
  if (askingAboutReload_) {
    recheckDiskAfterAsking_ = true;
    return;
  }
  const QString path = QString::fromStdString(currentFileName_);
  if (!QFileInfo::exists(path)) {
    ReportFileDeleted();
    return;
  }
  if (!fileWatcher_->files().contains(path)) fileWatcher_->addPath(path);
  size_t hash = 0;
  try {
    hash = ContentHash(ReadRegularFile(currentFileName_, OpenSizeLimit()));
  } catch (const EFileTooLarge&) {
    // Too big to open now: offered for reloading like any other version,
    // and the reload says why it cannot be.
    hash = ContentHash("(too large)");
  } catch (const std::exception&) {
    return;  // not readable now (locked, half written): the next change tells
  }
  if (hash == diskContentHash_) return;
  // Asked once per version on disk, whatever the answer.
  diskContentHash_ = hash;
  if (synEdit_->Modified()) {
    askingAboutReload_ = true;
    const QString answer =
        ShowDialog(GetMessage("msgConfirmDialogCaption"), FormatMessage(GetMessage("msgFileChangedOnDisk"), {path}),
                   DialogKind::Confirmation, "Reload|KeepMine", "KeepMine", "KeepMine");
    askingAboutReload_ = false;
    if (answer == "Reload") ReloadCurrentFile();
    if (recheckDiskAfterAsking_) {
      recheckDiskAfterAsking_ = false;
      TimerFileChanged->start();
    }
    return;
  }
  ReloadCurrentFile();
}

void TfrmMain::ReportFileDeleted() {
  diskFileGone_ = true;
  // The text is now only in the window: closing or opening another file
  // offers to save it, and "Save File" writes it back.
  synEdit_->SetModified(true);
  UpdateActions();
  ShowDialog(GetMessage("msgInfoDialogCaption"),
             FormatMessage(GetMessage("msgFileDeletedOnDisk"), {QString::fromStdString(currentFileName_)}),
             DialogKind::Warning, "OK", "OK");
}

void TfrmMain::ReloadCurrentFile() {
  const TBufferCoord caret = synEdit_->CaretXY();
  const int topRow = synEdit_->TopRow();
  if (!LoadDocumentFile(currentFileName_)) return;
  synEdit_->SetCaretXY(caret);
  synEdit_->SetTopRow(topRow);
  UpdateActions();
}

}  // namespace qm
