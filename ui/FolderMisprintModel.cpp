/*
 * A two-level tree model: the top rows are the TFile entries in files_, and each file's children
 * are its misprints. Each index encodes its level in internalId, 0 for a file row and file row + 1
 * for a misprint row, so parent() rebuilds the file's index without stored pointers. AddResults
 * appends batches at the end, and UpdateFile swaps a file's children in place or inserts a new
 * entry at its path-ordered position. misprints_ and seen_ are running totals read by the panel's
 * summary.
 */
#include "ui/FolderMisprintModel.h"

#include "cli/ShownPath.h"

#include <QBrush>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace qm {

namespace {

// Children's indexes carry their file's row + 1 as internal id; files carry 0.
constexpr quintptr kFileId = 0;

QString Utf16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// How much of a misprint's line is shown around the word: a long line (a
// minified script) is cut, so that the list stays quick to paint.
constexpr size_t kListReach = 100;
constexpr size_t kToolTipReach = 400;

// The line around the misprint, at most reach characters on either side,
// "..." where it was cut.
QString LineExcerpt(const cli::TFoundMisprint& misprint, size_t reach) {
  const std::u16string& line = misprint.LineText();
  // column is 1-based and clamped into the line. Example: column 250, a 5-character word, reach
  // 100: at = 249, from = 149, to = min(size, 354), with "..." added at the front and, if the line
  // is longer than 354, at the end.
  const size_t at = std::min(line.size(), static_cast<size_t>(std::max(misprint.column - 1, 0)));
  const size_t from = at > reach ? at - reach : 0;
  const size_t to = std::min(line.size(), at + misprint.word.size() + reach);
  QString text = Utf16(line.substr(from, to - from));
  if (from > 0) text.prepend("...");
  if (to < line.size()) text.append("...");
  return text;
}

}  // namespace

TFolderMisprintModel::TFolderMisprintModel(QObject* parent) : QAbstractItemModel(parent) {}

void TFolderMisprintModel::Reset(const std::string& folder) {
  beginResetModel();
  folder_ = folder;
  files_.clear();
  misprints_ = 0;
  seen_ = 0;
  endResetModel();
}

TFolderMisprintModel::TFile TFolderMisprintModel::FileOf(cli::TFileResult&& result) const {
  const std::optional<std::filesystem::path> relative = cli::RelativeBelow(result.path, folder_);
  const QString shown = QString::fromStdString(relative ? relative->string() : result.path);
  return {std::move(result.path), shown, std::move(result.misprints), QString::fromStdString(result.error)};
}

void TFolderMisprintModel::AddResults(std::vector<cli::TFileResult>&& results) {
  // Every result is counted, clean ones included, so FilesSeen can drive progress while only
  // listed files are stored.
  seen_ += results.size();
  std::vector<TFile> added;
  for (cli::TFileResult& result : results)
    if (Listed(result)) added.push_back(FileOf(std::move(result)));
  if (added.empty()) return;
  const int first = FileCount();
  // New rows go at the end: with 3 files listed and 2 added, rows 3 to 4 are inserted.
  beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
  for (TFile& file : added) {
    misprints_ += file.misprints.size();
    files_.push_back(std::move(file));
  }
  endInsertRows();
}

void TFolderMisprintModel::UpdateFile(cli::TFileResult&& result) {
  TFile file = FileOf(std::move(result));
  if (const std::optional<int> row = RowOf(file.path)) {
    const QModelIndex parent = index(*row, 0);
    TFile& listed = files_[static_cast<size_t>(*row)];
    misprints_ -= listed.misprints.size();
    // The old children are removed and the new ones inserted as separate steps, so views never see
    // stale child rows; a file that has become clean keeps its row with no children and a count of
    // 0.
    if (!listed.misprints.empty()) {
      beginRemoveRows(parent, 0, static_cast<int>(listed.misprints.size()) - 1);
      listed.misprints.clear();
      endRemoveRows();
    }
    misprints_ += file.misprints.size();
    // Begin and end are guarded by the same test, since after the move listed.misprints holds
    // exactly what file.misprints held.
    if (!file.misprints.empty()) beginInsertRows(parent, 0, static_cast<int>(file.misprints.size()) - 1);
    listed.misprints = std::move(file.misprints);
    listed.problem = file.problem;
    if (!listed.misprints.empty()) endInsertRows();
    // Spans every column of the file row, so the count and the problem text are repainted.
    emit dataChanged(parent, index(*row, ColumnTotal - 1));
    return;
  }
  // A clean file that was never listed is not added.
  if (file.misprints.empty() && file.problem.isEmpty()) return;
  // lower_bound relies on files_ being in path order; the file goes before the first entry whose
  // path is not less than its own.
  const auto at = std::lower_bound(files_.begin(), files_.end(), file.path,
                                   [](const TFile& listed, const std::string& path) { return listed.path < path; });
  const int row = static_cast<int>(at - files_.begin());
  beginInsertRows({}, row, row);
  misprints_ += file.misprints.size();
  files_.insert(at, std::move(file));
  endInsertRows();
}

std::optional<int> TFolderMisprintModel::RowOf(const std::string& path) const {
  const auto it = std::find_if(files_.begin(), files_.end(), [&](const TFile& file) { return file.path == path; });
  if (it == files_.end()) return std::nullopt;
  return static_cast<int>(it - files_.begin());
}

int TFolderMisprintModel::FileRowOf(const QModelIndex& index) const {
  // A file row's index gives its own row; a misprint's index gives internalId - 1, its file's row.
  return index.internalId() == kFileId ? index.row() : static_cast<int>(index.internalId() - 1);
}

std::optional<int> TFolderMisprintModel::MisprintRowOf(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kFileId) return std::nullopt;
  return index.row();
}

QModelIndex TFolderMisprintModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= ColumnTotal) return {};
  if (!parent.isValid()) return row < FileCount() ? createIndex(row, column, kFileId) : QModelIndex();
  // Children exist only under file rows, so a misprint index as parent yields an invalid index.
  if (parent.internalId() != kFileId || parent.row() >= FileCount()) return {};
  if (static_cast<size_t>(row) >= FileAt(parent.row()).misprints.size()) return {};
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex TFolderMisprintModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kFileId) return {};
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kFileId);
}

int TFolderMisprintModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return FileCount();
  // Only column 0 of a file row carries children, matching index(), which hands out children only
  // of valid file rows.
  if (parent.internalId() != kFileId || parent.column() != 0) return 0;
  return static_cast<int>(FileAt(parent.row()).misprints.size());
}

int TFolderMisprintModel::columnCount(const QModelIndex&) const { return ColumnTotal; }

QVariant TFolderMisprintModel::FileData(const TFile& file, int column, int role) const {
  if (role == Qt::ToolTipRole) return QString::fromStdString(file.path);
  if (role == Qt::ForegroundRole && !file.problem.isEmpty()) return QBrush(Qt::red);
  if (role == Qt::TextAlignmentRole && column == ColumnCount) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case ColumnName: return file.shown;
    // A file that could not be checked shows "!" instead of a count.
    case ColumnCount: return file.problem.isEmpty() ? QVariant(qulonglong(file.misprints.size())) : QVariant("!");
    case ColumnText: return file.problem;
    default: return {};
  }
}

QVariant TFolderMisprintModel::MisprintData(const cli::TFoundMisprint& misprint, int column, int role) const {
  if (role == Qt::ToolTipRole && column == ColumnText) return LineExcerpt(misprint, kToolTipReach);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    // For example "12:7  teh": line, column, then the word.
    case ColumnName: return QString("%1:%2  %3").arg(misprint.line).arg(misprint.column).arg(Utf16(misprint.word));
    // trimmed() drops the indentation so the excerpt starts at visible text.
    case ColumnText: return LineExcerpt(misprint, kListReach).trimmed();
    default: return {};
  }
}

QVariant TFolderMisprintModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TFile& file = FileAt(FileRowOf(index));
  if (const std::optional<int> misprint = MisprintRowOf(index))
    return MisprintData(file.misprints[static_cast<size_t>(*misprint)], index.column(), role);
  return FileData(file, index.column(), role);
}

QVariant TFolderMisprintModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColumnName: return QString("File");
    case ColumnCount: return QString("Misprints");
    case ColumnText: return QString("Line");
    default: return {};
  }
}

}  // namespace qm
