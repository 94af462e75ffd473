// The dockable "Folder" panel: a folder check's progress (a bar and a Cancel
// button while it runs, a summary after) over the list of files with their
// misprint counts, each file expandable to its misprints. Activating a row
// (double click, Enter) asks for the file to be opened at the misprint, or
// at its first misprint for a file row.
#pragma once

#include "cli/FolderCheck.h"

#include <QDockWidget>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <string>

class QLabel;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace qm {

class TFolderCheckJob;
class TFolderMisprintModel;

class TFolderPanel : public QDockWidget {
  Q_OBJECT

public:
  explicit TFolderPanel(QWidget* parent = nullptr);
  ~TFolderPanel() override;

  // Checks every file below folder (the check's paths are set here) and
  // lists what it finds; a check still running is cancelled first.
  void CheckFolder(const std::string& folder, cli::TFolderCheck check);
  // Checks one file again (after it was saved) and updates its entry, if it
  // is below the folder.
  void RecheckFile(const std::string& path, cli::TFolderCheck check);
  void Cancel();

  const std::string& Folder() const { return folder_; }
  bool Checking() const;
  TFolderMisprintModel& Model() const { return *model_; }
  QTreeView* View() const { return view_; }
  QPushButton* CancelButton() const { return cancel_; }
  QProgressBar* ProgressBar() const { return progress_; }
  QString SummaryText() const;
  const QStringList& Warnings() const { return warningTexts_; }

  // The listed file after (forward) or before path that has misprints; from
  // the list's start or end when path is not listed.
  std::optional<std::string> NeighbourFile(const std::string& path, bool forward) const;
  // Selects the file's row in the list, when it is listed.
  void ShowFile(const std::string& path);

signals:
  // line 0: the file's first misprint.
  void MisprintActivated(const QString& path, int line, int column);

private:
  void Activate(const QModelIndex& index);
  void ShowProgress();
  void ShowFinished(const QString& error, bool cancelled);
  // The check's warnings (folders that could not be read, unknown keys of
  // project configs) under the summary; the first few, all in the tooltip.
  void ShowWarnings();
  bool Below(const std::string& path) const;

  TFolderMisprintModel* model_ = nullptr;
  QTreeView* view_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* warnings_ = nullptr;
  QStringList warningTexts_;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPointer<TFolderCheckJob> job_;         // the folder's check
  QPointer<TFolderCheckJob> recheckJob_;  // a saved file's
  std::string folder_;
  size_t total_ = 0;
};

}  // namespace qm
