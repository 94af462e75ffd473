// The main window's document workflow: opening with the size guard, saving,
// word wrap, the delayed re-check and the misprint count. Edits are never
// lost without a question, and a file that cannot be opened or saved is
// reported with its name and the reason; the document stays as it was.
#include "ui/MainWindow.h"

#include "diagnostics/Log.h"
#include "engine/CheckSettings.h"
#include "engine/DictionaryRegistry.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "ui/AlphaDialog.h"
#include "ui/Localizator.h"
#include "ui/MessageFormat.h"
#include "ui/SynEditWidget.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <new>

namespace qm {

namespace {

QString FileText(const std::string& fileName) { return QString::fromStdString(fileName); }

// What went wrong, for a message: the text of a file error names the file
// and the reason already.
QString FailureText(const char* messageKey, const std::string& fileName) {
  try {
    throw;
  } catch (const EFileError& e) {
    return QString::fromStdString(e.what());
  } catch (const std::bad_alloc&) {
    return FormatMessage(GetMessage(messageKey), {FileText(fileName), GetMessage("msgNotEnoughMemory")});
  } catch (const std::exception& e) {
    return FormatMessage(GetMessage(messageKey), {FileText(fileName), QString::fromStdString(e.what())});
  }
}

}  // namespace

void TfrmMain::actOpenFileExecute() {
  if (!QuerySaveChanges()) return;
  const QString chosen = ChooseFileToOpen ? ChooseFileToOpen(this)
                                          : QFileDialog::getOpenFileName(this, QString(), QString(), "All Files (*)");
  if (chosen.isEmpty()) return;
  LoadDocumentFile(chosen.toStdString());
}

void TfrmMain::OpenFile(const std::string& fileName) {
  if (QuerySaveChanges()) LoadDocumentFile(fileName);
}

int64_t TfrmMain::OpenSizeLimit() const {
  if (!ReadOptionBool(Options(), keys::SkipLargeFiles)) return -1;
  return int64_t{TextToInteger(ReadOptionString(Options(), keys::MaxFileSize), keys::DefaultMaxFileSize)} * 1024;
}

bool TfrmMain::LoadDocumentFile(const std::string& fileName) {
  // Everything that can fail happens before the open document is touched.
  std::string bytes;
  try {
    bytes = ReadRegularFile(fileName, OpenSizeLimit());
  } catch (const EFileTooLarge&) {
    ShowErrorDialog(GetMessage("msgFileIsTooBig"), "OK");
    return false;
  } catch (const std::exception&) {
    ShowErrorDialog(FailureText("msgCannotOpenFile", fileName), "OK");
    return false;
  }
  if (LooksBinary(bytes)) {
    ShowErrorDialog(FormatMessage(GetMessage("msgBinaryFile"), {FileText(fileName)}), "OK");
    return false;
  }
  try {
    checker_->LoadText(fileName, bytes);
  } catch (const std::exception&) {
    // Only running out of memory gets here, possibly once the editor was
    // emptied: that text must never be saved over the file open before.
    currentFileName_.clear();
    synEdit_->SetModified(false);
    UpdateActions();
    ShowErrorDialog(FailureText("msgCannotOpenFile", fileName), "OK");
    return false;
  }
  currentFileName_ = fileName;
  WatchCurrentFile(bytes);
  RememberRecentFile(fileName);
  FindProjectConfig(fileName);
  ApplyOptionsAndRecheck();
  synEdit_->setEnabled(true);
  synEdit_->SetCaretXY({1, 1});
  synEdit_->SetTopRow(1);
  UpdateActions();
  // The document's first misprint; never on to the folder's next file.
  if (checker_->HasNextMisprint()) checker_->NextMisprint();
  return true;
}

void TfrmMain::actSaveFileExecute() { SaveDocument(); }

bool TfrmMain::SaveDocument() {
  if (currentFileName_.empty()) return false;
  try {
    synEdit_->SaveToFile(currentFileName_);
  } catch (const std::exception&) {
    ShowErrorDialog(FailureText("msgCannotSaveFile", currentFileName_), "OK");
    return false;
  }
  synEdit_->SetModified(false);
  WatchCurrentFileAsSaved();
  RememberRecentFile(currentFileName_);
  RecheckSavedFileInFolder();
  UpdateActions();
  return true;
}

bool TfrmMain::QuerySaveChanges() {
  // Text without a file (left by an open that ran out of memory) has
  // nowhere to go.
  if (!synEdit_->Modified() || currentFileName_.empty()) return true;
  const QString answer = ShowDialog(GetMessage("msgConfirmDialogCaption"), GetMessage("msgFileModified"),
                                    DialogKind::Confirmation, "Save|Discard|Continue", "Continue");
  if (answer == "Save") return SaveDocument();
  return answer == "Discard";
}

void TfrmMain::actWordWrapExecute() {
  synEdit_->SetWordWrap(!synEdit_->WordWrap());
  actWordWrap->setChecked(synEdit_->WordWrap());
  WriteOptionBool(Options(), keys::WordWrap, synEdit_->WordWrap());
  SaveOptions(Options(), ConfigFile());
}

void TfrmMain::SynEditChange() {
  TimerRecheck->stop();
  TimerRecheck->setInterval(500);
  TimerRecheck->start();
  UpdateActions();
}

void TfrmMain::TimerRecheckTimer() {
  TimerRecheck->stop();
  ApplyOptionsAndRecheck();
}

void TfrmMain::ApplyOptionsAndRecheck() {
  TSpellCheckPlugin& plugin = checker_->Plugin();
  const std::string scopeWarning = ApplyCheckSettings();
  plugin.CheckAll();
  synEdit_->Repaint();
  statusPanel0_->setText(QString::number(plugin.Misprints.Count()) + " misprint(s)");
  UpdateActions();
  WarnOnce(scopeWarning);
  WarnAboutDictionaries();
}

void TfrmMain::WarnAboutDictionaries() {
  for (const TDictionaryFailure& failure : DictionaryOpenFailures()) WarnOnce(DescribeDictionaryFailure(failure));
}

void TfrmMain::WarnOnce(const std::string& text) {
  if (text.empty() || !warningsShown_.insert(text).second) return;
  WriteLogLine(text);
  ShowDialog(GetMessage("msgInfoDialogCaption"), QString::fromStdString(text), DialogKind::Warning, "OK", "OK");
}

void TfrmMain::UpdateActions() {
  actSaveFile->setEnabled(synEdit_->Modified() && !currentFileName_.empty());
  actPrevMisprint->setEnabled(checker_ && (checker_->HasPrevMisprint() || NeighbourFolderFile(false)));
  actNextMisprint->setEnabled(checker_ && (checker_->HasNextMisprint() || NeighbourFolderFile(true)));
}

}  // namespace qm
