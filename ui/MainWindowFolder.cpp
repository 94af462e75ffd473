// The main window's folder panel: "Open Folder..." checks every file below a
// folder in the background and lists the misprints; a row opens its file at
// the misprint, F5/F6 go on to the previous/next listed file at the first or
// last misprint of a file, and saving a listed file checks it again.
#include "ui/MainWindow.h"

#include "engine/DictionarySnapshot.h"
#include "persistence/SettingsModule.h"
#include "ui/FolderPanel.h"
#include "ui/SynEditWidget.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace qm {

cli::TFolderCheck TfrmMain::FolderCheckSetup() const {
  cli::TFolderCheck check;
  check.options.CopyLinesFrom(Options());
  check.dictionaries = std::make_shared<const TDictionarySnapshot>(TDictionarySnapshot::OfRegistry());
  // One processor stays with the window.
  check.jobs = std::max(1u, std::thread::hardware_concurrency() - 1);
  return check;
}

void TfrmMain::CreateFolderPanel() {
  folderPanel_ = new TFolderPanel(this);
  addDockWidget(Qt::LeftDockWidgetArea, folderPanel_);
  folderPanel_->hide();
  // Checked while the panel is not hidden (the dock's own toggle names the
  // folder; this one keeps a fixed caption for the menu).
  actFolderPanel = new QAction("Folder Panel", this);
  actFolderPanel->setObjectName("actFolderPanel");
  actFolderPanel->setCheckable(true);
  connect(actFolderPanel, &QAction::triggered, this, [this](bool checked) {
    folderPanel_->setVisible(checked);
    UpdateActions();
  });
  connect(folderPanel_, &QDockWidget::visibilityChanged, this, [this] { SyncFolderPanelAction(); });
  connect(folderPanel_, &TFolderPanel::MisprintActivated, this, [this](const QString& path, int line, int column) {
    Guarded([&] { OpenAtMisprint(path.toStdString(), line, column); });
  });
}

void TfrmMain::SyncFolderPanelAction() {
  actFolderPanel->setChecked(!folderPanel_->isHidden());
  UpdateActions();
}

void TfrmMain::actOpenFolderExecute() {
  const QString chosen = ChooseFolderToOpen ? ChooseFolderToOpen(this) : QFileDialog::getExistingDirectory(this);
  if (!chosen.isEmpty()) OpenFolder(chosen.toStdString());
}

void TfrmMain::OpenFolder(const std::string& folder) {
  folderPanel_->show();
  SyncFolderPanelAction();
  folderPanel_->CheckFolder(QFileInfo(QString::fromStdString(folder)).absoluteFilePath().toStdString(),
                            FolderCheckSetup());
}

void TfrmMain::OpenAtMisprint(const std::string& fileName, int line, int column) {
  if (fileName != currentFileName_) {
    if (!QuerySaveChanges() || !LoadDocumentFile(fileName)) return;
  }
  if (line > 0) {
    synEdit_->SetCaretXY({column, line});
    synEdit_->EnsureCaretCentred();
  } else {
    synEdit_->SetCaretXY({1, 1});
    if (checker_->HasNextMisprint()) checker_->NextMisprint();
  }
  synEdit_->SetFocus();
  folderPanel_->ShowFile(fileName);
  UpdateActions();
}

std::optional<std::string> TfrmMain::NeighbourFolderFile(bool forward) const {
  if (!folderPanel_ || folderPanel_->isHidden()) return std::nullopt;
  return folderPanel_->NeighbourFile(currentFileName_, forward);
}

void TfrmMain::GoToMisprint(bool forward) {
  if (forward ? checker_->HasNextMisprint() : checker_->HasPrevMisprint()) {
    forward ? checker_->NextMisprint() : checker_->PrevMisprint();
    return;
  }
  std::optional<std::string> next = NeighbourFolderFile(forward);
  if (!next || !QuerySaveChanges()) return;
  // A listed file that cannot be opened now (gone, grown too large) is
  // reported by the open and passed over.
  while (next && !LoadDocumentFile(*next)) next = folderPanel_->NeighbourFile(*next, forward);
  if (!next) return;
  if (!forward) {
    // The file's last misprint: searched backwards from its end.
    synEdit_->SetCaretXY(
        {static_cast<int>(synEdit_->LineText(synEdit_->LineCount()).size()) + 1, std::max(1, synEdit_->LineCount())});
    if (checker_->HasPrevMisprint()) checker_->PrevMisprint();
  }
  folderPanel_->ShowFile(*next);
  UpdateActions();
}

void TfrmMain::RecheckSavedFileInFolder() {
  if (folderPanel_ && !folderPanel_->Folder().empty()) folderPanel_->RecheckFile(currentFileName_, FolderCheckSetup());
}

}  // namespace qm
