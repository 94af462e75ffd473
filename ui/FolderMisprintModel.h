// The folder panel's list: the files of a folder check that have misprints
// (or could not be checked), each with its count, and below each file its
// misprints (line, word, the line's text). Rows come in batches as the check
// goes; a file's entry is replaced when it is checked again.
#pragma once

#include "cli/CheckRunner.h"

#include <QAbstractItemModel>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace qm {

class TFolderMisprintModel : public QAbstractItemModel {
  Q_OBJECT

public:
  enum TColumn { ColumnName, ColumnCount, ColumnText, ColumnTotal };

  struct TFile {
    std::string path;  // as the check found it
    QString shown;     // relative to the folder
    std::vector<cli::TFoundMisprint> misprints;
    QString problem;  // why the file could not be checked
  };

  explicit TFolderMisprintModel(QObject* parent = nullptr);

  // Empties the list for a check of folder (paths are shown relative to it).
  void Reset(const std::string& folder);
  // Lists the results with misprints or a problem, in the order given;
  // clean or skipped files are counted only.
  void AddResults(std::vector<cli::TFileResult>&& results);
  // A file checked again: its entry changes in place (kept with a count of
  // 0 when it has become clean), or is added in path order.
  void UpdateFile(cli::TFileResult&& result);

  int FileCount() const { return static_cast<int>(files_.size()); }
  const TFile& FileAt(int row) const { return files_[static_cast<size_t>(row)]; }
  // The row of a file by path; none when it is not listed.
  std::optional<int> RowOf(const std::string& path) const;
  size_t MisprintTotal() const { return misprints_; }
  size_t FilesSeen() const { return seen_; }

  // The file row and the misprint (or none for a file row) of an index.
  int FileRowOf(const QModelIndex& index) const;
  std::optional<int> MisprintRowOf(const QModelIndex& index) const;

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
  static bool Listed(const cli::TFileResult& result) { return !result.misprints.empty() || !result.error.empty(); }
  TFile FileOf(cli::TFileResult&& result) const;
  QVariant FileData(const TFile& file, int column, int role) const;
  QVariant MisprintData(const cli::TFoundMisprint& misprint, int column, int role) const;

  std::string folder_;
  std::vector<TFile> files_;
  size_t misprints_ = 0;
  size_t seen_ = 0;
};

}  // namespace qm
