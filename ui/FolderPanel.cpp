/*
 * Dock panel that drives a folder check. CheckFolder abandons any running jobs, resets the model,
 * and wires a new TFolderCheckJob's callbacks to the model, the summary, the progress bar and the
 * warnings label. RecheckFile runs a second job on one file below the folder and merges its
 * results through UpdateFile. NeighbourFile walks the path-ordered list for the next or previous
 * file with misprints, and activating a row emits MisprintActivated with the file and position.
 */
#include "ui/FolderPanel.h"

#include "cli/ShownPath.h"
#include "ui/FolderCheckJob.h"
#include "ui/FolderMisprintModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>
#include <filesystem>

namespace qm {

namespace {

// How many of a check's warnings the panel shows; the rest are counted.
constexpr int kWarningsShown = 5;

// A job whose results are no longer wanted: it tells nothing more, stops
// soon and goes once its thread has ended.
void Abandon(TFolderCheckJob* job) {
  if (!job) return;
  // Clearing the callbacks first means that even a Deliver already scheduled tells the panel
  // nothing; deleteLater then destroys the job from the event loop, and its destructor waits for
  // the thread.
  job->Listed = nullptr;
  job->Checked = nullptr;
  job->Warned = nullptr;
  job->Finished = nullptr;
  job->Cancel();
  job->deleteLater();
}

}  // namespace

TFolderPanel::TFolderPanel(QWidget* parent) : QDockWidget("Folder", parent), model_(new TFolderMisprintModel(this)) {
  setObjectName("FolderPanel");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(3, 3, 3, 3);
  auto* bar = new QHBoxLayout;
  summary_ = new QLabel(body);
  summary_->setObjectName("FolderSummary");
  progress_ = new QProgressBar(body);
  progress_->setTextVisible(true);
  cancel_ = new QPushButton("Cancel", body);
  cancel_->setObjectName("FolderCancel");
  bar->addWidget(summary_, 1);
  bar->addWidget(progress_, 1);
  bar->addWidget(cancel_);
  layout->addLayout(bar);
  warnings_ = new QLabel(body);
  warnings_->setObjectName("FolderWarnings");
  warnings_->setWordWrap(true);
  warnings_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  warnings_->hide();
  layout->addWidget(warnings_);
  view_ = new QTreeView(body);
  view_->setObjectName("FolderList");
  view_->setModel(model_);
  view_->setUniformRowHeights(true);  // keeps a list of thousands of rows cheap to lay out
  view_->setAlternatingRowColors(true);
  view_->header()->setSectionResizeMode(TFolderMisprintModel::ColumnName, QHeaderView::Interactive);
  view_->header()->setStretchLastSection(true);
  view_->setColumnWidth(TFolderMisprintModel::ColumnName, 260);
  view_->setColumnWidth(TFolderMisprintModel::ColumnCount, 70);
  layout->addWidget(view_);
  setWidget(body);
  progress_->hide();
  cancel_->hide();
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(view_, &QTreeView::activated, this, [this](const QModelIndex& index) { Activate(index); });
}

TFolderPanel::~TFolderPanel() = default;

bool TFolderPanel::Checking() const { return job_ && job_->Running(); }

void TFolderPanel::CheckFolder(const std::string& folder, cli::TFolderCheck check) {
  Abandon(job_);
  Abandon(recheckJob_);
  folder_ = folder;
  total_ = 0;
  warningTexts_.clear();
  ShowWarnings();
  model_->Reset(folder);
  setWindowTitle("Folder: " + QString::fromStdString(folder));
  // Whatever paths the caller set are replaced by the folder alone.
  check.paths = {folder};
  job_ = new TFolderCheckJob(this);
  job_->Listed = [this](size_t files) {
    total_ = files;
    // The count is clamped to INT_MAX because QProgressBar takes an int range.
    progress_->setRange(0, static_cast<int>(std::min<size_t>(files, INT_MAX)));
    ShowProgress();
  };
  job_->Checked = [this](std::vector<cli::TFileResult>&& results) {
    model_->AddResults(std::move(results));
    ShowProgress();
  };
  job_->Warned = [this](const QString& warning) {
    warningTexts_ << warning;
    ShowWarnings();
  };
  job_->Finished = [this](const QString& error, bool cancelled) { ShowFinished(error, cancelled); };
  // A range of 0 to 0 makes the bar show a busy indicator.
  progress_->setRange(0, 0);  // busy until the files are known
  progress_->show();
  cancel_->show();
  summary_->setText("Looking for files...");
  job_->Start(std::move(check));
}

void TFolderPanel::RecheckFile(const std::string& path, cli::TFolderCheck check) {
  // Only files below the checked folder are rechecked; with no folder checked yet, nothing
  // happens.
  if (folder_.empty() || !Below(path)) return;
  Abandon(recheckJob_);
  check.paths = {path};
  recheckJob_ = new TFolderCheckJob(this);
  recheckJob_->Checked = [this](std::vector<cli::TFileResult>&& results) {
    for (cli::TFileResult& result : results) model_->UpdateFile(std::move(result));
    // While the main check runs, its ShowProgress calls keep the summary current.
    if (!Checking()) summary_->setText(SummaryText());
  };
  recheckJob_->Finished = [this](const QString&, bool) { recheckJob_->deleteLater(); };
  recheckJob_->Start(std::move(check));
}

void TFolderPanel::Cancel() {
  if (job_) job_->Cancel();
}

bool TFolderPanel::Below(const std::string& path) const { return cli::RelativeBelow(path, folder_).has_value(); }

QString TFolderPanel::SummaryText() const {
  return QString("%1 misprint(s) in %2 of %3 file(s)")
      .arg(model_->MisprintTotal())
      .arg(model_->FileCount())
      .arg(model_->FilesSeen());
}

void TFolderPanel::ShowWarnings() {
  // With 8 warnings the label shows the first 5 and "... and 3 more"; the tooltip lists all 8.
  QStringList shown = warningTexts_.mid(0, kWarningsShown);
  if (warningTexts_.size() > kWarningsShown)
    shown << QString("... and %1 more").arg(warningTexts_.size() - kWarningsShown);
  warnings_->setText(shown.join('\n'));
  warnings_->setToolTip(warningTexts_.join('\n'));
  warnings_->setVisible(!warningTexts_.isEmpty());
}

void TFolderPanel::ShowProgress() {
  // The value is files seen, on the same scale as the range set from the Listed count.
  progress_->setValue(static_cast<int>(std::min<size_t>(model_->FilesSeen(), INT_MAX)));
  summary_->setText(SummaryText());
}

void TFolderPanel::ShowFinished(const QString& error, bool cancelled) {
  progress_->hide();
  cancel_->hide();
  if (!error.isEmpty())
    summary_->setText("Not checked: " + error);
  else
    summary_->setText(SummaryText() + (cancelled ? " (cancelled)" : ""));
  if (job_) job_->deleteLater();
}

std::optional<std::string> TFolderPanel::NeighbourFile(const std::string& path, bool forward) const {
  // An empty path starts from an end of the list: the first row going forward, the last going
  // backward.
  if (folder_.empty() || (!path.empty() && !Below(path))) return std::nullopt;
  const int count = model_->FileCount();
  // Where path is or would be in the list, which is in path order.
  int row = forward ? 0 : count - 1;
  // A listed path starts one step past its own row; an unlisted one skips the rows before it in
  // path order. Example: rows a, c, e and path d going forward skip a and c and start at e.
  if (const std::optional<int> at = model_->RowOf(path))
    row = *at + (forward ? 1 : -1);
  else if (!path.empty())
    while (row >= 0 && row < count && (forward ? model_->FileAt(row).path < path : model_->FileAt(row).path > path))
      row += forward ? 1 : -1;
  // Rows with no misprints, such as files with a problem or files that have become clean, are
  // passed over.
  for (; row >= 0 && row < count; row += forward ? 1 : -1)
    if (!model_->FileAt(row).misprints.empty()) return model_->FileAt(row).path;
  return std::nullopt;
}

void TFolderPanel::ShowFile(const std::string& path) {
  // Nothing is selected when the file is not listed.
  if (const std::optional<int> row = model_->RowOf(path)) view_->setCurrentIndex(model_->index(*row, 0));
}

void TFolderPanel::Activate(const QModelIndex& index) {
  if (!index.isValid()) return;
  const TFolderMisprintModel::TFile& file = model_->FileAt(model_->FileRowOf(index));
  const QString path = QString::fromStdString(file.path);
  if (const std::optional<int> row = model_->MisprintRowOf(index)) {
    const cli::TFoundMisprint& misprint = file.misprints[static_cast<size_t>(*row)];
    emit MisprintActivated(path, misprint.line, misprint.column);
  } else if (file.problem.isEmpty()) {
    emit MisprintActivated(path, 0, 0);
  }
}

}  // namespace qm
