/*
 * The program's main window: the constructor builds the actions, the editor, the menus, the tool
 * bar, the status bar and the timers. It then loads the dictionaries, creates the spell checker
 * and the project over the editor, and applies the skin. An application-wide event filter sees the
 * events of every window, dialogs included. It throws away stale input when a modal window
 * appears, runs Shift+F1 context help, opens files dropped on the editor and takes over wheel
 * scrolling. A 50 ms animation timer ticks the feedback animation and raises the window once a
 * raise is pending. Handlers that can throw run inside Guarded, which drops any std::exception.
 */
#include "ui/MainWindow.h"

#include "cli/ConfigFinder.h"
#include "engine/DictionaryRegistry.h"
#include "net/Project.h"
#include "persistence/Autorun.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/AlphaDialog.h"
#include "ui/AnimatedImage.h"
#include "ui/AnimationTemplates.h"
#include "ui/BalloonHint.h"
#include "ui/HelpContext.h"
#include "ui/Icons.h"
#include "ui/Localizator.h"
#include "ui/SkinColors.h"
#include "ui/SkinManager.h"
#include "ui/SynEditWidget.h"
#include "ui/WebSite.h"

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWheelEvent>

#include <exception>

namespace qm {

namespace {

// Index of the misprint mark in ilSmall. The constructor adds this many empty images first, at
// indices 0 to 14, so that the mark lands at 15.
constexpr int kMisprintMarkImage = 15;
// Pixels from the gutter cell's left edge to the mark.
constexpr int kGutterMarkLeft = 6;

// The gutter's misprint mark: a short red wave, 16 by 16 units drawn at scale
// pixels a unit.
QPixmap MisprintMark(int scale) {
  // With scale 2 the pixmap is 32 by 32. The painter is scaled too, so the path below keeps its
  // 16-unit coordinates at every scale.
  QPixmap mark(16 * scale, 16 * scale);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  painter.setPen(QPen(QColor(220, 0, 0), 2));
  QPainterPath wave;
  wave.moveTo(1, 9);
  // The steps start at x = 1, 5, 9 and 13. Each draws one arc up (control point y 5) and one down
  // (control point y 13) about the baseline y 9, so each wave period is 4 units wide.
  for (int x = 1; x <= 14; x += 4) {
    wave.quadTo(x + 1, 5, x + 2, 9);
    wave.quadTo(x + 3, 13, x + 4, 9);
  }
  painter.drawPath(wave);
  return mark;
}

// The owner becomes the action's Qt parent. An empty hint sets neither a tool tip nor a status
// tip, and an empty shortcut sets no shortcut. The object name identifies the action among the
// form's children.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption, const QString& hint,
                    const QKeySequence& shortcut = {}) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) {
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), skins_(std::make_unique<TSkinManager>()) {
  setObjectName("frmMain");
  setWindowTitle("QuillonMini");
  setMinimumSize(640, 384);
  setProperty(kHelpContextProperty, 10);

  // Hints: shown after 500 ms when "Show Hints" is on.
  SetShowHints(ReadOptionBool(Options(), keys::ShowHints));
  balloon_ = new TBalloonHint(this);

  // Padding up to kMisprintMarkImage. The mark itself is added with a 1x and a 2x pixmap.
  for (int i = 0; i < kMisprintMarkImage; ++i) ilSmall.Add(QPixmap());
  ilSmall.Add(MisprintMark(1), MisprintMark(2));
  ilAnimationsTml = MakeAnimationTemplates();

  // The actions come first because the menus and the tool bar built later add them.
  CreateActions();
  ConnectSearchActions();
  ConnectPreferencesAndAbout();
  CreateEditor();
  CreateContextMenu();
  CreateFolderPanel();
  CreateMenus();
  CreateToolBar();
  CreateStatusBar();
  CreateTimers();
  CreateFileWatcher();
  setAcceptDrops(true);

  // The checker is built over *synEdit_, so CreateEditor must have run. The dictionaries are
  // loaded before it.
  LoadDictionaries(DictionariesFile(), DataFolder());
  checker_ = std::make_unique<TSpellChecker>(*synEdit_);
  CreateProject();

  ApplySkinSettings();
  UpdateGutterColor();
  // The first animation tick restores the window from minimised, raises it and activates it.
  bringToFrontPending_ = true;
  TimerAnimations->start();

  // Without a process-wide table nothing is loaded, and GetMessage then yields empty strings.
  if (TLocalizator* messages = Localizator()) messages->LoadMessages(ReadMessagesResource());

  synEdit_->SetWordWrap(ReadOptionBool(Options(), keys::WordWrap));
  // The check mark follows what the editor actually reports, not the stored option.
  actWordWrap->setChecked(synEdit_->WordWrap());
  synEdit_->SetSpecialAttriColorHandler([this](const std::string& name, QColor& foreground, QColor& background) {
    SynEditSpecialAttriColor(name, foreground, background);
  });
  synEdit_->SetGutterPaintHandler(
      [this](int line, QPainter& painter, const QRect& rect) { SynEditGutterPaint(line, painter, rect); });

  // Installed on the application, not on this window, so events for dialogs and their controls
  // pass through eventFilter too. The destructor removes it before FormDestroy runs.
  qApp->installEventFilter(this);
  UpdateActions();
}

TfrmMain::~TfrmMain() {
  qApp->removeEventFilter(this);
  FormDestroy();
}

// Only std::exception is caught. Any other thrown type still leaves the handler.
void TfrmMain::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception&) {
    // An error in an event handler is dropped; the program goes on.
  }
}

void TfrmMain::CreateActions() {
  actPreferences = MakeAction(this, "actPreferences", "Preferences...", "Preferences...");
  actFeedback = MakeAction(this, "actFeedback", "Send Feedback...", "Send feedback...");
  actCheckUpdates = MakeAction(this, "actCheckUpdates", "Check For Updates...", "Check for updates...");
  actAbout = MakeAction(this, "actAbout", "About QuillonMini", "About QuillonMini...");
  // Exit has no hint, so MakeAction gives it no tool tip or status tip.
  actExit = MakeAction(this, "actExit", "Exit", {}, QKeySequence("Alt+X"));
  actOpenFile = MakeAction(this, "actOpenFile", "Open File...", "Open file...", QKeySequence("Ctrl+O"));
  actOpenFolder = MakeAction(this, "actOpenFolder", "Open Folder...", "Check every file of a folder...",
                             QKeySequence("Ctrl+Shift+O"));
  actSaveFile = MakeAction(this, "actSaveFile", "Save File", "Save file", QKeySequence("Ctrl+S"));
  actPrevMisprint =
      MakeAction(this, "actPrevMisprint", "Prev Misprint", "Navigate to previous misprint", QKeySequence(Qt::Key_F5));
  actNextMisprint =
      MakeAction(this, "actNextMisprint", "Next Misprint", "Navigate to next misprint", QKeySequence(Qt::Key_F6));
  actWordWrap = MakeAction(this, "actWordWrap", "Word Wrap...", "Toggle word wrap...");
  actWordWrap->setCheckable(true);
  actFind = MakeAction(this, "actFind", "Find...", {}, QKeySequence("Ctrl+F"));
  actSearchAgain = MakeAction(this, "actSearchAgain", "Search Again", {}, QKeySequence(Qt::Key_F3));
  // Search Again and Save File start disabled. UpdateActions runs after every modification and
  // cursor change and at the end of construction.
  actSearchAgain->setEnabled(false);
  actReplace = MakeAction(this, "actReplace", "Replace...", {}, QKeySequence("Ctrl+R"));
  actSaveFile->setEnabled(false);

  // clang-format off
  const std::pair<QAction*, TCommandIcon> icons[] = {
      {actOpenFile, TCommandIcon::OpenFile},       {actSaveFile, TCommandIcon::SaveFile},
      {actPrevMisprint, TCommandIcon::PrevMisprint}, {actNextMisprint, TCommandIcon::NextMisprint},
      {actWordWrap, TCommandIcon::WordWrap},       {actPreferences, TCommandIcon::Preferences},
      {actFeedback, TCommandIcon::Feedback},       {actCheckUpdates, TCommandIcon::CheckUpdates},
      {actAbout, TCommandIcon::About},             {actExit, TCommandIcon::Exit},
      {actFind, TCommandIcon::Find},               {actReplace, TCommandIcon::Replace},
  };
  // clang-format on
  for (const auto& [action, icon] : icons) action->setIcon(CommandIcon(icon));

  connect(actOpenFile, &QAction::triggered, this, [this] { Guarded([this] { actOpenFileExecute(); }); });
  connect(actSaveFile, &QAction::triggered, this, [this] { Guarded([this] { actSaveFileExecute(); }); });
  connect(actOpenFolder, &QAction::triggered, this, [this] { Guarded([this] { actOpenFolderExecute(); }); });
  connect(actPrevMisprint, &QAction::triggered, this, [this] { Guarded([this] { GoToMisprint(false); }); });
  connect(actNextMisprint, &QAction::triggered, this, [this] { Guarded([this] { GoToMisprint(true); }); });
  connect(actWordWrap, &QAction::triggered, this, [this] { Guarded([this] { actWordWrapExecute(); }); });
  // Exit runs unguarded, and Check For Updates opens the page directly.
  connect(actExit, &QAction::triggered, this, [this] { actExitExecute(); });
  connect(actCheckUpdates, &QAction::triggered, this, [] { OpenWebPage("/download"); });
  // Each action is also added to the window itself, so its shortcut works whether or not a menu or
  // tool bar holding it is visible.
  for (QAction* action :
       {actPreferences, actFeedback, actCheckUpdates, actAbout, actExit, actOpenFile, actOpenFolder, actSaveFile,
        actPrevMisprint, actNextMisprint, actWordWrap, actFind, actSearchAgain, actReplace})
    addAction(action);
}

void TfrmMain::CreateEditor() {
  auto* pnlMain = new QWidget(this);
  pnlMain->setObjectName("pnlMain");
  auto* layout = new QVBoxLayout(pnlMain);
  layout->setContentsMargins(3, 3, 3, 3);
  // The editor starts disabled. The 3-pixel margins of pnlMain frame it.
  synEdit_ = new TSynEditWidget(pnlMain);
  synEdit_->setObjectName("SynEdit");
  synEdit_->setFrameShape(QFrame::NoFrame);
  synEdit_->setEnabled(false);
  layout->addWidget(synEdit_);
  setCentralWidget(pnlMain);
  connect(synEdit_, &TSynEditWidget::Changed, this, [this] { SynEditChange(); });
  connect(synEdit_, &QPlainTextEdit::modificationChanged, this, [this] { UpdateActions(); });
  connect(synEdit_, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateActions(); });
}

void TfrmMain::CreateMenus() {
  QMenu* file = menuBar()->addMenu("File");
  file->addActions({actOpenFile, actOpenFolder, actFolderPanel, actSaveFile});
  file->addSeparator();
  mnRecentFiles = file->addMenu("Recent Files");
  mnRecentFiles->setObjectName("mnRecentFiles");
  // Filled once now, so the submenu is not empty before the File menu is first opened.
  FillRecentFilesMenu();
  // Again each time: the list may have changed, a file may have gone or
  // come back.
  connect(file, &QMenu::aboutToShow, this, [this] {
    FillRecentFilesMenu();
    SyncFolderPanelAction();
  });
  // The submenu refills on its own opening as well.
  connect(mnRecentFiles, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(); });
  file->addSeparator();
  file->addAction(actExit);

  mnEdit = menuBar()->addMenu("Edit");
  mnEdit->setObjectName("mnEdit");
  // clang-format off
  const std::tuple<const char*, const char*, TCommandIcon> items[] = {
      {"mnUndo", "Undo", TCommandIcon::Undo},         {"mnRedo", "Redo", TCommandIcon::Redo},
      {"mnEditSeparator1", "-", TCommandIcon::Undo},  {"mnCut", "Cut", TCommandIcon::Cut},
      {"mnCopy", "Copy", TCommandIcon::Copy},         {"mnPaste", "Paste", TCommandIcon::Paste},
      {"mnDelete", "Delete", TCommandIcon::Delete},   {"mnEditSeparator2", "-", TCommandIcon::Undo},
      {"mnSelectAll", "Select All", TCommandIcon::SelectAll},
  };
  // clang-format on
  for (const auto& [name, caption, icon] : items) {
    // A "-" caption makes a separator. The icon given with it is never used.
    QAction* item = QString(caption) == "-" ? mnEdit->addSeparator() : mnEdit->addAction(CommandIcon(icon), caption);
    item->setObjectName(name);
    if (QString(caption) != "-")
      connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { mnUndoClick(item); }); });
    // mnRedo is kept for later use, e.g. by mnEditClick when the menu opens.
    if (QString(name) == "mnRedo") mnRedo = item;
  }
  connect(mnEdit, &QMenu::aboutToShow, this, [this] { mnEditClick(); });

  QMenu* search = menuBar()->addMenu("Search");
  search->addActions({actFind, actSearchAgain, actReplace});

  QMenu* options = menuBar()->addMenu("Options");
  options->addAction(actPreferences);
  options->addSeparator();
  // The third value is the Preferences page index carried by each item.
  const std::tuple<const char*, const char*, int> pages[] = {
      {"View and Appearance...", "View and appearance...", 0},
      {"Spell Checker Settings...", "Spell checker settings...", 1},
      {"Dictionaries Settings...", "Dictionaries settings...", 2},
      {"Internet Settings...", "Internet connection settings...", 3},
  };
  for (const auto& [caption, hint, tag] : pages) {
    QAction* item = options->addAction(caption);
    item->setToolTip(hint);
    item->setStatusTip(hint);
    item->setData(tag);
    // The page shortcut stores its index in actPreferences' data, then triggers that action. For
    // example, "Spell Checker Settings..." sets data 1 before the Preferences handler runs.
    connect(item, &QAction::triggered, actPreferences, [this, tag = tag] {
      actPreferences->setData(tag);
      actPreferences->trigger();
    });
  }

  QMenu* help = menuBar()->addMenu("Help");
  QAction* online = help->addAction(CommandIcon(TCommandIcon::Help), "On-line Help...");
  online->setObjectName("mnHelpContent");
  connect(online, &QAction::triggered, this, [] { OpenWebPage("/help"); });
  help->addAction(actFeedback);
  help->addSeparator();
  help->addAction(actCheckUpdates);
  help->addSeparator();
  help->addAction(actAbout);
}

void TfrmMain::CreateToolBar() {
  QToolBar* bar = addToolBar("ToolBar");
  bar->setObjectName("ToolBar");
  bar->setMovable(false);
  bar->setIconSize(QSize(24, 24));
  bar->addAction(actOpenFile);
  bar->addAction(actSaveFile);
  bar->addSeparator();
  bar->addAction(actPrevMisprint);
  bar->addAction(actNextMisprint);
  bar->addSeparator();
  bar->addAction(actWordWrap);
  // Null when the word-wrap action is not shown as a QToolButton.
  tbnWordWrap_ = qobject_cast<QToolButton*>(bar->widgetForAction(actWordWrap));

  // Range 0 to 255, starting at 255. The value is the weight p of the text colour in
  // SynEditSpecialAttriColor's blend, with a tick every 25.
  TrackBar = new QSlider(Qt::Horizontal, bar);
  TrackBar->setObjectName("TrackBar");
  TrackBar->setRange(0, 255);
  TrackBar->setValue(255);
  TrackBar->setTickInterval(25);
  TrackBar->setTickPosition(QSlider::TicksBelow);
  TrackBar->setFixedWidth(150);
  TrackBar->setToolTip("Invaluable text transparency");
  bar->addWidget(TrackBar);
  // Each move re-colours the editor so the blend follows the new slider value.
  connect(TrackBar, &QSlider::valueChanged, this, [this] { TrackBarChange(); });
  bar->addSeparator();
  bar->addAction(actPreferences);
  bar->addSeparator();
  bar->addAction(actFeedback);
}

void TfrmMain::CreateStatusBar() {
  statusPanel0_ = new QLabel(this);
  statusPanel0_->setObjectName("StatusPanel0");
  statusBar()->addWidget(statusPanel0_);
  // Controls' hints have a panel of their own, so the count stays in sight.
  statusHint_ = new QLabel(this);
  statusHint_->setObjectName("StatusHint");
  statusHint_->setMinimumWidth(0);
  // With the Ignored policy and a stretch of 1, a long hint takes the remaining width without
  // widening the status bar or pushing the count aside.
  statusHint_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(statusHint_, 1);
  // A single shot: the hint is cleared kStatusHintTime after it was last set.
  statusHintTimer_ = new QTimer(this);
  statusHintTimer_->setSingleShot(true);
  statusHintTimer_->setInterval(kStatusHintTime);
  connect(statusHintTimer_, &QTimer::timeout, statusHint_, &QLabel::clear);
  // The feedback animation is hidden at first. It plays frames kFeedbackFirstFrame to
  // kFeedbackLastFrame of ilAnimations, which ApplySkinColors fills from the templates. Its popup
  // menu offers Cancel.
  bimFeedback = new TzemlokImage(this);
  bimFeedback->setObjectName("bimFeedback");
  bimFeedback->setVisible(false);
  bimFeedback->SetImages(&ilAnimations);
  bimFeedback->SetAnimationTime(kFeedbackAnimationTime);
  bimFeedback->SetAnimaitonFirstFrame(kFeedbackFirstFrame);
  bimFeedback->SetAnimationLastFrame(kFeedbackLastFrame);
  bimFeedback->SetFrameDelays(kFeedbackFrameDelays);
  pmFeedback = new QMenu(this);
  pmFeedback->setObjectName("pmFeedback");
  mnCancelFeedback = pmFeedback->addAction("Cancel");
  mnCancelFeedback->setObjectName("mnCancelFeedback");
  connect(mnCancelFeedback, &QAction::triggered, this, [this] { mnCancelFeedbackClick(); });
  bimFeedback->SetPopupMenu(pmFeedback);
  statusBar()->addPermanentWidget(bimFeedback);
}

void TfrmMain::CreateTimers() {
  TimerAnimations = new QTimer(this);
  // The animation timer, every 50 ms. TimerAnimationsTimer stops and restarts it around each tick.
  TimerAnimations->setInterval(50);
  connect(TimerAnimations, &QTimer::timeout, this, [this] { TimerAnimationsTimer(); });

  // The recheck timer is single-shot after 500 ms and guarded.
  TimerRecheck = new QTimer(this);
  TimerRecheck->setSingleShot(true);
  TimerRecheck->setInterval(500);
  connect(TimerRecheck, &QTimer::timeout, this, [this] { Guarded([this] { TimerRecheckTimer(); }); });

  TimerHint = new QTimer(this);
  // Ten seconds at first. ShowStatusBalloon resets the interval to each balloon's duration, and on
  // timeout the timer stops itself and hides the balloon.
  TimerHint->setInterval(10000);
  connect(TimerHint, &QTimer::timeout, this, [this] {
    TimerHint->stop();
    HideBalloon();
  });
  TimerHint->start();
}

void TfrmMain::ApplySkinSettings() {
  skins_->OnAfterChange = [this] { SkinManagerAfterChange(); };
  // OnAfterChange calls that fire during SetActive return early, so switching skins on or off does
  // not write or save the skin name yet.
  suppressSkinEvents_ = true;
  skins_->SetActive(!ReadOptionBool(Options(), keys::DisableSkins));
  suppressSkinEvents_ = false;
  // With skins off, SkinManagerAfterChange is called directly so that the skin colours, the gutter
  // colour and the saved name are still applied.
  if (skins_->Active())
    skins_->SetSkinName(QString::fromStdString(ReadOptionString(Options(), keys::Skin)));
  else
    SkinManagerAfterChange();
  if (ReadOptionBool(Options(), keys::ExtendedBorders)) skins_->SetExtendedBorders(true);
}

void TfrmMain::SkinManagerAfterChange() {
  // Suppressed only while ApplySkinSettings toggles the active state.
  if (suppressSkinEvents_) return;
  Guarded([this] { ApplySkinColors(*skins_, ilAnimationsTml, ilAnimations); });
  UpdateGutterColor();
  // Every skin change writes the skin name and saves the whole options file.
  WriteOptionString(Options(), keys::Skin, skins_->SkinName().toStdString());
  SaveOptions(Options(), ConfigFile());
}

void TfrmMain::UpdateGutterColor() { synEdit_->SetGutterColor(SkinColors().LightShade); }

void TfrmMain::TimerAnimationsTimer() {
  // Stopped during the tick and restarted after it, so ticks never queue up. The restart also
  // happens when Guarded drops an exception.
  TimerAnimations->stop();
  Guarded([this] {
    bimFeedback->Tick();
    if (bringToFrontPending_) {
      bringToFrontPending_ = false;
      // Only the minimised state goes: a window the first activation
      // maximised stays maximised.
      if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
      raise();
      activateWindow();
    }
  });
  TimerAnimations->start();
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show runs FormActivate, which also guards itself with firstActivation_.
  if (firstActivation_) Guarded([this] { FormActivate(); });
}

void TfrmMain::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  bool save = false;
  // With no saved layout the window is maximised, and that layout is saved and written to the
  // config file at once. With a restored layout, the next animation tick brings the window to the
  // front.
  if (RestoreWindowLayout(Options(), keys::FormLayout, this)) {
    bringToFrontPending_ = true;
  } else {
    Maximize();
    SaveWindowLayout(Options(), keys::FormLayout, this);
    save = true;
  }
  // Any autorun entry found is removed.
  if (HasAutorunEntry()) RemoveAutorunEntry();
  if (save) SaveOptions(Options(), ConfigFile());
  // Once the window is on the screen.
  QTimer::singleShot(0, this, [this] { Guarded([this] { WarnAboutDictionaries(); }); });
}

TWindowPlacement TfrmMain::GetPlacement() const {
  TWindowPlacement placement;
  // While maximised or minimised, geometry() describes that state, so the normal rectangle comes
  // from normalGeometry().
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  // QRect's right and bottom are inclusive, while NormalRect's are exclusive. For example, left
  // 100 and width 800 give right() 899, stored as 900.
  placement.NormalRect = {normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
  placement.Maximized = isMaximized();
  return placement;
}

void TfrmMain::SetPlacement(const TWindowPlacement& placement) {
  const TRect& r = placement.NormalRect;
  // A minimised window would come back at the rectangle it had when it was
  // minimised on some platforms: leave that state first.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  // Width is Right − Left, so 900 − 100 gives back 800.
  setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  // The normal rectangle is set before maximising, so restoring later returns to it.
  if (placement.Maximized) showMaximized();
}

void TfrmMain::Maximize() { setWindowState(windowState() | Qt::WindowMaximized); }

// QuerySaveChanges decides whether the window may close.
void TfrmMain::closeEvent(QCloseEvent* event) {
  // A save that fails keeps the window open: the changes are not lost.
  if (QuerySaveChanges())
    event->accept();
  else
    event->ignore();
}

void TfrmMain::actExitExecute() {
  // Through closing, so that a modified document is offered for saving.
  if (!close()) return;
  // An installed QuitApplication hook takes precedence over quitting the Qt event loop.
  if (QuitApplication)
    QuitApplication();
  else
    QCoreApplication::quit();
}

void TfrmMain::FormDestroy() {
  try {
    // The layout and options are saved on the way out. A std::exception from either is swallowed
    // so teardown goes on.
    SaveWindowLayout(Options(), keys::FormLayout, this);
    SaveOptions(Options(), ConfigFile());
  } catch (const std::exception&) {
  }
  // The project is released before the checker.
  project_.reset();
  checker_.reset();
}

namespace {

// The key, mouse and wheel events thrown away while ModalBegin flushes the window system's queue.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

// The cast is valid only for key events, and the caller checks for KeyPress first. Shift+F1
// matches with or without the keypad flag, and any other modifier rejects it.
bool IsContextHelpKey(const QEvent* event) {
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

}  // namespace

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // Checked before anything else, so while ModalBegin flushes, no input reaches any object.
  if (discardingInput_ && IsUserInput(event->type())) return true;
  switch (event->type()) {
    case QEvent::ApplicationDeactivate: HideBalloon(); break;
    case QEvent::Show:
      // Only a window that is modal starts the input purge, not every widget being shown.
      if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow() && widget->isModal())
        ModalBegin();
      break;
    case QEvent::KeyPress:
      // Shift+F1 in any window of the program, dialogs included, starts
      // context help: the next click on a control opens its help page.
      if (IsContextHelpKey(event) && !QWhatsThis::inWhatsThisMode()) {
        QWhatsThis::enterWhatsThisMode();
        return true;
      }
      break;
    case QEvent::QueryWhatsThis:
    case QEvent::WhatsThis:
      // Context help (Shift+F1, or a dialog's title-bar help button, then a
      // click on a control): the help page of the control's context.
      if (auto* widget = qobject_cast<QWidget*>(watched)) {
        const QString page = HelpPageOfContext(HelpContextOf(widget));
        // With no page for the control's context, the event goes on to the default handling.
        if (page.isEmpty()) break;
        // QueryWhatsThis is only accepted, which marks the control as having help. WhatsThis opens
        // the page.
        if (event->type() == QEvent::WhatsThis) {
          OpenWebPage(page);
          // One click serves one request. The mode is left once the click
          // has been handled, outside the help machinery's own event filter.
          QTimer::singleShot(0, [] {
            if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
          });
        }
        event->accept();
        return true;
      }
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
      // Files dropped on the editor open like files dropped on the window;
      // text is dragged and dropped in the editor as before.
      if (watched == synEdit_->viewport() && HandleFileDrag(static_cast<QDragMoveEvent*>(event))) return true;
      break;
    case QEvent::Drop:
      if (watched == synEdit_->viewport() && HandleFileDrop(static_cast<QDropEvent*>(event))) return true;
      break;
    case QEvent::Wheel:
      // Over the editor the wheel scrolls 3 lines per event, whatever the
      // distance; elsewhere in the window (the slider too) it does nothing.
      if (watched == synEdit_->viewport() || watched == synEdit_) {
        // WheelScroll receives the vertical angle delta. The event is consumed either way.
        Guarded([&] { synEdit_->WheelScroll(static_cast<QWheelEvent*>(event)->angleDelta().y()); });
        return true;
      }
      // The transparency slider ignores the wheel, so its value cannot change by accident.
      if (watched == TrackBar) return true;
      break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ModalBegin() {
  HideBalloon();
  // Keystrokes and clicks still waiting were meant for the window behind:
  // they must not reach the dialog. Those posted are removed; those the
  // window system has queued are delivered now, while input is discarded
  // (only the window system's queue is worked off here: no timers, no
  // posted events).
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride,
                                  QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick})
    QCoreApplication::removePostedEvents(nullptr, type);
  // When a modal window appears during the flush itself, the posted events are still removed but
  // the flush does not nest.
  if (discardingInput_) return;
  discardingInput_ = true;
  // While this runs, eventFilter drops every user-input event that the window system delivers.
  QWindowSystemInterface::flushWindowSystemEvents(QEventLoop::AllEvents);
  discardingInput_ = false;
}

bool TfrmMain::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // A control's hint shows beside the misprint count for as long as a
    // hint lasts, or until the mouse leaves the control.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    statusHint_->setText(tip);
    // An empty tip, e.g. when the mouse leaves the control, stops the timer. A new tip restarts
    // the full kStatusHintTime.
    if (tip.isEmpty())
      statusHintTimer_->stop();
    else
      statusHintTimer_->start();
    return true;
  }
  return QMainWindow::event(event);
}

// Accepted so that wheel events are not passed further up.
void TfrmMain::wheelEvent(QWheelEvent* event) { event->accept(); }

void TfrmMain::ShowStatusBalloon(QWidget* icon, const QString& text, int milliseconds) {
  // Any running timeout and balloon are stopped first, so the new balloon lasts exactly
  // milliseconds.
  TimerHint->stop();
  HideBalloon();
  balloon_->ShowAt(icon, text, milliseconds);
  TimerHint->setInterval(milliseconds);
  TimerHint->start();
}

void TfrmMain::HideBalloon() { balloon_->HideBalloon(); }

void TfrmMain::SynEditSpecialAttriColor(const std::string& name, QColor& foreground, QColor& background) {
  // Attributes with an index of 1 or more in the plugin's scope keep their colours. Every other
  // name is dimmed.
  if (checker_->Plugin().Scope.IndexOf(name) >= 1) return;
  // Outside the scope: blend towards the editor's background by the slider.
  const int p = TrackBar->value();
  const QColor base = synEdit_->palette().color(QPalette::Base);
  const auto blend = [&](QColor& c) {
    const QColor resolved = c.isValid() ? c : synEdit_->palette().color(QPalette::Text);
    // p weighs the colour against the background, divided by 256. With p = 128, a black channel
    // (0) over a base of 255 gives (0 + 255·127) >> 8 = 126. At p = 255 a channel of 200 becomes
    // 199.
    c = QColor((resolved.red() * p + base.red() * (255 - p)) >> 8,
               (resolved.green() * p + base.green() * (255 - p)) >> 8,
               (resolved.blue() * p + base.blue() * (255 - p)) >> 8);
  };
  blend(foreground);
  // The foreground is always blended, taking the palette's text colour when it is unset. The
  // background is blended only when it is set.
  if (background.isValid()) blend(background);
}

void TfrmMain::SynEditGutterPaint(int line, QPainter& painter, const QRect& rect) {
  const auto* misprint =
      static_cast<const MisprintRecord*>(checker_->Plugin().Misprints.Find(TMemoryCache::fmNext, MisprintKey(line, 0)));
  if (misprint && misprint->line == line)
    ilSmall.Draw(painter, rect.left() + kGutterMarkLeft, rect.top(), kMisprintMarkImage);
}

void TfrmMain::TrackBarChange() { synEdit_->RefreshSyntaxColors(); }

QString TfrmMain::StatusText() const { return statusPanel0_->text(); }

QString TfrmMain::StatusHintText() const { return statusHint_->text(); }

}  // namespace qm
