// The main window: one editor with its spell checker, the tool bar, menus,
// status bar and timers; opening, saving, stepping through misprints, the
// delayed re-check, and the editor's context menu with suggestions.
#pragma once

#include "cli/FolderCheck.h"
#include "engine/SpellChecker.h"
#include "persistence/WindowLayout.h"
#include "ui/EditorSearch.h"
#include "ui/ImageList.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;

namespace qm {

class TBalloonHint;
class TdlgFeedback;
class TdlgFind;
class TFolderPanel;
namespace cli {
class TConfigFinder;
struct TProjectConfig;
}  // namespace cli
class TFeedbackThread;
class TProject;
class TSkinManager;
class TSynEditWidget;
class TzemlokImage;

class TfrmMain : public QMainWindow, public TPlacedWindow {
  Q_OBJECT

public:
  // How long a control's hint stays in the status bar (beside the count).
  static constexpr int kStatusHintTime = 2500;

  explicit TfrmMain(QWidget* parent = nullptr);
  ~TfrmMain() override;

  TSynEditWidget* SynEdit() const { return synEdit_; }
  TSpellChecker& Checker() const { return *checker_; }
  const std::string& CurrentFileName() const { return currentFileName_; }
  QString StatusText() const;
  // The hint of the control under the mouse, shown beside the count.
  QString StatusHintText() const;

  // The file chooser of "Open File..."; replaceable so tests need no person.
  std::function<QString(QWidget* parent)> ChooseFileToOpen;
  // The folder chooser of "Open Folder...", replaceable in the same way.
  std::function<QString(QWidget* parent)> ChooseFolderToOpen;
  // Runs the feedback dialog modally and answers its result; replaceable
  // like the file chooser.
  std::function<int(TdlgFeedback& dialog)> ShowFeedbackDialog;
  // Ends the application once "Exit" closed the window; replaceable so tests
  // can see it (none: QCoreApplication::quit).
  std::function<void()> QuitApplication;

  // The owner of the feedback sender.
  TProject& Project() const { return *project_; }

  // Document workflow. Opening asks first about unsaved changes of the open
  // document (Save / Discard / Continue); a file that cannot be opened is
  // reported and leaves the open document as it was.
  void OpenFile(const std::string& fileName);
  // Files named on the command line or dropped on the window: the first is
  // opened as OpenFile does, the others go to the recent files below it; the
  // first folder among them is opened as OpenFolder does. Relative names are
  // taken from the current folder.
  void OpenFiles(const QStringList& names);
  // Checks every file below folder in the background and lists the
  // misprints in the folder panel, which shows.
  void OpenFolder(const std::string& folder);
  TFolderPanel* FolderPanel() const { return folderPanel_; }
  void ApplyOptionsAndRecheck();
  void ShowStatusBalloon(QWidget* icon, const QString& text, int milliseconds);
  void HideBalloon();
  void UpdateGutterColor();

  // Actions, for the menus, the tool bar and tests.
  QAction* actPreferences = nullptr;
  QAction* actFeedback = nullptr;
  QAction* actCheckUpdates = nullptr;
  QAction* actAbout = nullptr;
  QAction* actExit = nullptr;
  QAction* actOpenFile = nullptr;
  QAction* actOpenFolder = nullptr;
  QAction* actFolderPanel = nullptr;  // shows or hides the folder panel
  QAction* actSaveFile = nullptr;
  QAction* actPrevMisprint = nullptr;
  QAction* actNextMisprint = nullptr;
  QAction* actWordWrap = nullptr;
  QAction* actFind = nullptr;
  QAction* actSearchAgain = nullptr;
  QAction* actReplace = nullptr;

  // Find and replace options kept between searches (TSearchOption bits); the
  // replace bits are set only while one replace runs.
  uint8_t SearchOptions = 0;
  // The find and replace dialog, made with the window and reused.
  TdlgFind* dlgFind() const { return dlgFind_; }

  QMenu* pmEditors = nullptr;  // the editor's context menu
  QMenu* mnRecentFiles = nullptr;
  QMenu* mnEdit = nullptr;
  QTimer* TimerRecheck = nullptr;
  // Started by every change the system reports to the open file; looks at
  // the file once the changes have settled.
  QTimer* TimerFileChanged = nullptr;
  QSlider* TrackBar = nullptr;

  // Rebuilds the context menu for the word under the caret (as on opening).
  void pmEditorsPopup();
  // Enables the actions whose state follows the document.
  void UpdateActions();

  // TPlacedWindow
  TWindowPlacement GetPlacement() const override;
  void SetPlacement(const TWindowPlacement& placement) override;
  void Maximize() override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void CreateActions();
  void ConnectSearchActions();
  void ConnectPreferencesAndAbout();
  void CreateMenus();
  void CreateToolBar();
  void CreateEditor();
  void CreateContextMenu();
  void CreateStatusBar();
  void CreateTimers();
  void CreateFolderPanel();
  void ApplySkinSettings();

  // A problem the user must know about (a dictionary that cannot be opened,
  // a damaged check scope): logged and shown once per run.
  void WarnOnce(const std::string& text);
  void WarnAboutDictionaries();
  // A modal dialog is opening: balloons go, pending input is dropped.
  void ModalBegin();
  void FormActivate();
  void FormDestroy();
  void SkinManagerAfterChange();
  void TimerAnimationsTimer();

  void actOpenFileExecute();
  void actOpenFolderExecute();
  // "Folder Panel" checked exactly while the panel is not hidden.
  void SyncFolderPanelAction();
  // The settings and dictionaries of a folder check as they are now.
  cli::TFolderCheck FolderCheckSetup() const;
  // Opens fileName (asking about unsaved changes) with the caret on the
  // misprint at line and column; line 0: at the file's first misprint.
  void OpenAtMisprint(const std::string& fileName, int line, int column);
  // F5/F6: the previous/next misprint of the document, else the last/first
  // misprint of the previous/next file of the folder panel.
  void GoToMisprint(bool forward);
  std::optional<std::string> NeighbourFolderFile(bool forward) const;
  void RecheckSavedFileInFolder();
  // The project config governing fileName, read anew; a broken one is
  // reported and none is used.
  void FindProjectConfig(const std::string& fileName);
  // The user's check settings, with the project config's over them, given
  // to the spell-check plugin; answers the check scope's warning.
  std::string ApplyCheckSettings();
  void actSaveFileExecute();
  // Asks whether to save a modified document before it goes (Save, Discard,
  // Continue); true when it may go: saved, discarded or not modified.
  bool QuerySaveChanges();
  // Saves to CurrentFileName; a failure is shown and answers false, and the
  // document stays modified.
  bool SaveDocument();
  // Reads and shows fileName without asking; false, after telling the user
  // why, when it cannot be opened.
  bool LoadDocumentFile(const std::string& fileName);
  // The most bytes a file may have to be opened, by the settings (< 0: no
  // limit).
  int64_t OpenSizeLimit() const;
  // Puts fileName at the top of the recent files and stores the list.
  void RememberRecentFile(const std::string& fileName);
  // One item per recent file; a file that is no longer there is greyed.
  // Run as the menu opens.
  void FillRecentFilesMenu();
  // Drags and drops of files onto the window or the editor; false for
  // anything else, which the target handles as before.
  bool HandleFileDrag(QDragMoveEvent* event);
  bool HandleFileDrop(QDropEvent* event);

  // Watching the open file for changes made by other programs. The content
  // last loaded or saved is known by its hash, so the window's own saves
  // (and a touch that changes nothing) reload nothing.
  void CreateFileWatcher();
  void WatchCurrentFile(std::string_view content);
  void WatchCurrentFileAsSaved();
  void CheckFileOnDisk();
  void ReportFileDeleted();
  // Reloads the open file, the caret and the top row staying where they
  // were as far as the new text allows.
  void ReloadCurrentFile();
  void actWordWrapExecute();
  void actExitExecute();
  void actFindExecute();
  void actSearchAgainExecute();
  void actReplaceExecute();
  void actPreferencesExecute();
  void actFeedbackExecute();
  void mnCancelFeedbackClick();
  void FeedbackSendStart();
  void FeedbackSendComplete();
  void FeedbackSendFailed(int32_t code);
  void CreateProject();
  // Searches in the editor; reports a text not found and switches "Search
  // Again" by the outcome.
  void SearchEditor(const QString& search, uint8_t options);
  TReplaceAction SynEditReplaceText(const std::u16string& search, const std::u16string& replacement, int line,
                                    int column);
  void SynEditChange();
  void TimerRecheckTimer();
  void TrackBarChange();

  void SynEditSpecialAttriColor(const std::string& name, QColor& foreground, QColor& background);
  void SynEditGutterPaint(int line, QPainter& painter, const QRect& rect);

  void pmnAddToDictionaryClick(QAction* item);
  void pmnEditUndoClick(QAction* item);
  void SuggestionClick(const QString& suggestion);
  void mnEditClick();
  void mnUndoClick(QAction* item);

  // Runs an event handler; an error it raises is dropped without a message,
  // and the application goes on.
  void Guarded(const std::function<void()>& handler);

  TSynEditWidget* synEdit_ = nullptr;
  std::unique_ptr<TSpellChecker> checker_;
  std::unique_ptr<TSkinManager> skins_;
  TBalloonHint* balloon_ = nullptr;
  TdlgFind* dlgFind_ = nullptr;
  TzemlokImage* bimFeedback = nullptr;
  QMenu* pmFeedback = nullptr;
  QAction* mnCancelFeedback = nullptr;
  std::unique_ptr<TProject> project_;
  QLabel* statusPanel0_ = nullptr;
  QLabel* statusHint_ = nullptr;
  QTimer* statusHintTimer_ = nullptr;
  bool discardingInput_ = false;  // while queued input is worked off
  std::set<std::string> warningsShown_;
  QToolButton* tbnWordWrap_ = nullptr;
  QTimer* TimerAnimations = nullptr;
  QTimer* TimerHint = nullptr;
  TImageList ilSmall{16, 16};
  TImageList ilAnimationsTml{16, 16};
  TImageList ilAnimations{16, 16};

  // The 13 fixed items of the context menu, always its last ones.
  QAction* pmnDictionary = nullptr;
  QAction* pmnAddToDictionary = nullptr;
  QAction* pmnIgnoreWord = nullptr;
  QAction* pmnEdit = nullptr;
  QAction* pmnEditRedo = nullptr;
  QAction* mnRedo = nullptr;

  bool firstActivation_ = true;
  bool suppressSkinEvents_ = false;
  bool bringToFrontPending_ = false;
  std::string currentFileName_;

  TFolderPanel* folderPanel_ = nullptr;
  std::unique_ptr<cli::TConfigFinder> projectConfigs_;
  const cli::TProjectConfig* projectConfig_ = nullptr;  // of the open file; owned by projectConfigs_
  QFileSystemWatcher* fileWatcher_ = nullptr;
  size_t diskContentHash_ = 0;
  bool diskFileGone_ = false;  // told once; watched again after a save or an open
  bool askingAboutReload_ = false;
  bool recheckDiskAfterAsking_ = false;
};

}  // namespace qm
