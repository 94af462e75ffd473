/*
 * Builds the preferences dialog from four tab pages, fills them from the options list before each
 * run and writes them back only when the dialog is accepted. A skin chosen in the combo box is
 * applied at once, so Run remembers the skin that was active and puts it back if the dialog is
 * cancelled. The dictionaries page shows the registry's rows with their check state and lets the
 * user reorder them; accepting writes the rows and reloads the dictionaries while holding the
 * dictionary lock. ShowPreferences makes a dialog for one run and turns any exception into -1.
 */
#include "ui/PreferencesDialog.h"

#include "engine/DictionaryRegistry.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionEscaping.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/BalloonHint.h"
#include "ui/DialogKeys.h"
#include "ui/HelpContext.h"
#include "ui/Icons.h"
#include "ui/Localizator.h"
#include "ui/MessageFormat.h"
#include "ui/SkinManager.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace qm {
namespace {

// Captions of the check-scope rows; the same texts are the lines stored in the CheckScope option,
// so LoadControls must match stored lines against them exactly.
const QStringList kScopeItems = {"Documentation", "Comment", "String", "Text"};

// The help context number is kept as a widget property; widgets of one page or group share one
// number.
void SetHelp(QWidget* widget, int context) { widget->setProperty(kHelpContextProperty, context); }

QCheckBox* CheckBox(QWidget* page, const char* name, const QString& caption, int help) {
  auto* box = new QCheckBox(caption, page);
  box->setObjectName(name);
  SetHelp(box, help);
  return box;
}

QLabel* Note(QWidget* page, const QString& text) {
  auto* label = new QLabel(text, page);
  label->setWordWrap(true);
  return label;
}

// The range always starts at 1; the value is set after the range, so a value above the maximum is
// clamped by QSpinBox.
QSpinBox* Number(QWidget* page, const char* name, int maximum, int value, int help) {
  auto* box = new QSpinBox(page);
  box->setObjectName(name);
  box->setRange(1, maximum);
  box->setValue(value);
  SetHelp(box, help);
  return box;
}

// A list that shows all its rows, no more, no less: as tall as they are
// and as wide as the widest.
void FitListToRows(QListWidget* list) {
  // Polished first, so that the style's frame width and the font metrics used below are the ones
  // the list will be drawn with.
  list->ensurePolished();
  const int frame = 2 * list->frameWidth();
  int height = frame;
  // Example: a frame width of 1 and four rows 20 pixels high give a height of 2 + 80 = 82.
  for (int row = 0; row < list->count(); ++row) height += list->sizeHintForRow(row);
  list->setFixedHeight(height);
  // The widest row, plus the frame, plus two average characters of margin.
  list->setFixedWidth(list->sizeHintForColumn(0) + frame + list->fontMetrics().averageCharWidth() * 2);
}

// "English (en_us)", or "Unknown (user)" for a dictionary without a description.
QString DictionaryRowText(const TDictionaryRow& row) {
  // The description goes first and the name second in parentheses; an empty description is shown
  // as "Unknown".
  return FormatMessage("%s (%s)",
                       {row.Description.empty() ? QString("Unknown") : QString::fromStdString(row.Description),
                        QString::fromStdString(row.Name)});
}

}  // namespace

// The skin manager is held by reference, so it must outlive the dialog; skinsOff is kept for Run
// to call when skins end up disabled.
TDlgPreferences::TDlgPreferences(TSkinManager& skins, std::function<void()> skinsOff, QWidget* parent)
    : QDialog(parent), skins_(skins), skinsOff_(std::move(skinsOff)) {
  setObjectName("DlgPreferences");
  setWindowTitle("Preferences");
  setWindowFlag(Qt::WindowContextHelpButtonHint);

  lDescription = new QLabel(this);
  QFont bold = lDescription->font();
  bold.setBold(true);
  lDescription->setFont(bold);
  lDescription->setWordWrap(true);
  imgIcon = new QLabel(this);
  imgIcon->setPixmap(CommandIcon(TCommandIcon::Preferences).pixmap(32, 32));
  PageControl = new QTabWidget(this);
  PageControl->addTab(CreateGeneralPage(), "General");
  PageControl->addTab(CreateCheckerPage(), "Checker");
  PageControl->addTab(CreateDictionariesPage(), "Dictionaries");
  PageControl->addTab(CreateInternetPage(), "Internet");
  btnOk = new QPushButton("OK", this);
  btnOk->setDefault(true);
  btnCancel = new QPushButton("Cancel", this);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A tab change updates the description label and, on the General page, refills the skin list.
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });

  auto* top = new QHBoxLayout;
  top->addWidget(lDescription, 1);
  top->addWidget(imgIcon);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);
  // Sized last, once every page and the layout exist.
  FitToPages();
}

// The dialog's size, unless a page needs more room: with a larger font
// (a screen of twice the density, a desktop's font setting) the dialog
// grows, so that no page is squeezed or cut.
void TDlgPreferences::FitToPages() {
  ensurePolished();
  // The minimum size hint covers the largest of the pages, since the tab widget's hint takes all
  // of them into account.
  const QSize needed = minimumSizeHint();
  const int width = std::max(kClientWidth, needed.width());
  // heightForWidth gives the height the word-wrapped labels need at the chosen width; a narrower
  // dialog would need more lines for them.
  const int height = std::max({kClientHeight, needed.height(), heightForWidth(width)});
  // The user cannot resize the dialog; its size is decided once, here.
  setFixedSize(width, height);
}

QWidget* TDlgPreferences::CreateGeneralPage() {
  auto* page = new QWidget;
  page->setObjectName("tsGeneral");
  cbSkinList = new QComboBox(page);
  cbSkinList->setObjectName("cbSkinList");
  SetHelp(cbSkinList, 100);
  // Each change of the selected skin applies it at once, except while FillSkinList is filling the
  // box.
  connect(cbSkinList, &QComboBox::currentIndexChanged, this, [this] { cbSkinListChange(); });
  cbShowHints = CheckBox(page, "cbShowHints", "Show hints", 100);
  cbDisableSkins = CheckBox(page, "cbDisableSkins", "Disable skins", 100);
  cbExtendedBorders = CheckBox(page, "cbExtendedBorders", "Draw extended borders", 100);
  cbMaxFileSize = CheckBox(page, "cbMaxFileSize", "Skip large files", 110);
  // From 1 to 1000000 kilobytes, 1024 until LoadControls puts in the stored value.
  seMaxFileSize = Number(page, "seMaxFileSize", 1000000, 1024, 110);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel("Skin:", page));
  for (QWidget* widget : std::initializer_list<QWidget*>{cbSkinList, cbShowHints, cbDisableSkins, cbExtendedBorders,
                                                         cbMaxFileSize, seMaxFileSize})
    layout->addWidget(widget);
  layout->addWidget(Note(page, "Specify the maximum file size (in kilobytes) the program should check."));
  layout->addStretch(1);
  return page;
}

// The scope list beside its note, as tall as its four rows (never squeezed
// to one), then the word rules in a group of their own.
QWidget* TDlgPreferences::CreateCheckerPage() {
  auto* page = new QWidget;
  page->setObjectName("tsChecker");
  clbCheckScope = new QListWidget(page);
  clbCheckScope->setObjectName("clbCheckScope");
  // No scroll bars are needed: FitListToRows makes the list tall enough for all its rows.
  clbCheckScope->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clbCheckScope->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetHelp(clbCheckScope, 120);
  for (const QString& name : kScopeItems) {
    auto* item = new QListWidgetItem(name, clbCheckScope);
    // Every scope row has a check box and starts unchecked until LoadControls reads the stored
    // scope.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  auto* rules = new QGroupBox("Words", page);
  rules->setObjectName("gbWordRules");
  cbIgnoreUpperCase = CheckBox(rules, "cbIgnoreUpperCase", "Ignore words in UPPERCASE", 120);
  cbIgnoreMixedCase = CheckBox(rules, "cbIgnoreMixedCase", "Ignore words in MixedCase", 120);
  cbIgnoreNumbers = CheckBox(rules, "cbIgnoreNumbers", "Ignore words with numbers", 120);
  cbAcceptCodeNames = CheckBox(rules, "cbAcceptCodeNames", "Accept names used in the document's code", 120);
  cbAcceptKeywords = CheckBox(rules, "cbAcceptKeywords", "Accept keywords of programming languages", 120);
  cbAcceptCompounds = CheckBox(rules, "cbAcceptCompounds", "Accept CamelCase words made of correct words", 120);
  cbSkipDocTags = CheckBox(rules, "cbSkipDocTags", "Skip documentation tags and HTML tags in comments", 120);
  cbSkipEscapes = CheckBox(rules, "cbSkipEscapes", "Skip escape sequences and format specifiers in strings", 120);
  cbSkipForeignText =
      CheckBox(rules, "cbSkipForeignText", "Skip text marked as a language no enabled dictionary is for", 120);
  auto* rulesLayout = new QVBoxLayout(rules);
  rulesLayout->setSpacing(2);
  for (QCheckBox* box : {cbIgnoreUpperCase, cbIgnoreMixedCase, cbIgnoreNumbers, cbAcceptCodeNames, cbAcceptKeywords,
                         cbAcceptCompounds, cbSkipDocTags, cbSkipEscapes, cbSkipForeignText})
    rulesLayout->addWidget(box);

  auto* scope = new QHBoxLayout;
  scope->addWidget(clbCheckScope);
  // The note takes the stretch and sits at the top, so the list keeps the width FitListToRows
  // gives it.
  scope->addWidget(Note(page,
                        "The program will skip all the technical parts of documents (markup tags, attributes, "
                        "classes and functions declarations, etc.) and will check for misprints only in the "
                        "specified text parts."),
                   1, Qt::AlignTop);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel("Check scope:", page));
  layout->addLayout(scope);
  layout->addWidget(rules);
  layout->addStretch(1);
  // Fitted after all four rows have been added, since the size comes from the rows themselves.
  FitListToRows(clbCheckScope);
  return page;
}

QWidget* TDlgPreferences::CreateDictionariesPage() {
  auto* page = new QWidget;
  page->setObjectName("tsDictionaries");
  clbDictionaries = new QListWidget(page);
  clbDictionaries->setObjectName("clbDictionaries");
  SetHelp(clbDictionaries, 120);
  // The actions belong to the dialog, and the buttons only trigger them; whether a move may happen
  // is decided by the actions' enabled state.
  actMoveUp = new QAction("Move Up", this);
  actMoveUp->setObjectName("actMoveUp");
  actMoveDown = new QAction("Move Down", this);
  actMoveDown->setObjectName("actMoveDown");
  btnMoveUp = new QPushButton(CommandIcon(TCommandIcon::MoveUp), QString(), page);
  btnMoveUp->setObjectName("btnMoveUp");
  btnMoveDown = new QPushButton(CommandIcon(TCommandIcon::MoveDown), QString(), page);
  btnMoveDown->setObjectName("btnMoveDown");
  connect(btnMoveUp, &QPushButton::clicked, actMoveUp, &QAction::trigger);
  connect(btnMoveDown, &QPushButton::clicked, actMoveDown, &QAction::trigger);
  connect(actMoveUp, &QAction::triggered, this, [this] { MoveRow(-1); });
  connect(actMoveDown, &QAction::triggered, this, [this] { MoveRow(+1); });
  // Each button follows its action whenever the action's state changes.
  connect(actMoveUp, &QAction::changed, this, [this] { btnMoveUp->setEnabled(actMoveUp->isEnabled()); });
  connect(actMoveDown, &QAction::changed, this, [this] { btnMoveDown->setEnabled(actMoveDown->isEnabled()); });
  // Moving the current row changes which moves are possible, so both actions are checked again.
  connect(clbDictionaries, &QListWidget::currentRowChanged, this, [this] { UpdateMoveActions(); });
  auto* moves = new QVBoxLayout;
  moves->addWidget(btnMoveUp);
  moves->addWidget(btnMoveDown);
  moves->addStretch(1);
  auto* list = new QHBoxLayout;
  list->addWidget(clbDictionaries, 1);
  list->addLayout(moves);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Note(page,
                         "This is the list of the available dictionaries. Please specify which of them should "
                         "be used when checking the spelling. Use the buttons to change their order. "));
  layout->addWidget(new QLabel("Dictionaries:", page));
  layout->addLayout(list, 1);
  // The list is still empty here, with no current row, so both moves start disabled.
  UpdateMoveActions();
  return page;
}

QWidget* TDlgPreferences::CreateInternetPage() {
  auto* page = new QWidget;
  page->setObjectName("tsInternet");
  rbDirectConnection = new QRadioButton("Direct connection", page);
  rbDirectConnection->setObjectName("rbDirectConnection");
  // Direct connection is chosen until LoadControls reads the stored setting.
  rbDirectConnection->setChecked(true);
  rbProxyConnection = new QRadioButton("Manual proxy configuration", page);
  rbProxyConnection->setObjectName("rbProxyConnection");
  editProxyHost = new QLineEdit(page);
  editProxyHost->setObjectName("editProxyHost");
  // Port 1 to 65535, 3128 until LoadControls puts in the stored value.
  editProxyPort = Number(page, "editProxyPort", 65535, 3128, 140);
  editProxyUser = new QLineEdit(page);
  editProxyUser->setObjectName("editProxyUser");
  editProxyPass = new QLineEdit(page);
  editProxyPass->setObjectName("editProxyPass");
  editProxyPass->setEchoMode(QLineEdit::Password);
  for (QWidget* widget : std::initializer_list<QWidget*>{rbDirectConnection, rbProxyConnection, editProxyHost,
                                                         editProxyUser, editProxyPass})
    SetHelp(widget, 140);
  auto* form = new QFormLayout;
  form->addRow("Host:", editProxyHost);
  form->addRow("Port:", editProxyPort);
  form->addRow("Username:", editProxyUser);
  form->addRow("Password:", editProxyPass);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(rbDirectConnection);
  layout->addWidget(Note(page, "Select this option, if your computer uses direct connection to the Internet."));
  layout->addWidget(rbProxyConnection);
  layout->addWidget(Note(page, "Select this option and fill the controls below to use the specified HTTP proxy."));
  layout->addLayout(form);
  layout->addStretch(1);
  return page;
}

// The controls are loaded before every run, so each run shows the current options; a page number
// outside the tabs falls back to the first page. Returns the result of exec.
int TDlgPreferences::Run(int page) {
  LoadControls();
  // Remembered because the combo box applies a chosen skin at once, before the dialog is accepted.
  SavedSkinName = skins_.SkinName().toStdString();
  PageControl->setCurrentIndex(page >= 0 && page < PageControl->count() ? page : 0);
  // Called directly because setCurrentIndex emits currentChanged only when the index changes; page
  // 0 on a new dialog is already current and would otherwise get no description and no skin list.
  PageControlChange();
  const int result = exec();
  // On cancel only the skin is put back; nothing is written to the options.
  if (result != QDialog::Accepted) {
    if (skins_.SkinName().toStdString() != SavedSkinName) skins_.SetSkinName(QString::fromStdString(SavedSkinName));
    return result;
  }
  // Extended borders are set only when they differ from the skin manager's current setting.
  if (cbExtendedBorders->isChecked() != skins_.ExtendedBorders())
    skins_.SetExtendedBorders(cbExtendedBorders->isChecked());
  skins_.SetActive(!cbDisableSkins->isChecked());
  // skinsOff runs only when skins end up inactive and a callback was given.
  if (!skins_.Active() && skinsOff_) skinsOff_();
  // The options are written last, after the skin manager has the new settings.
  StoreControls();
  return result;
}

void TDlgPreferences::LoadControls() {
  TOptionsList& options = Options();
  // clang-format off
  const std::pair<QCheckBox*, const char*> boxes[] = {
      {cbShowHints, keys::ShowHints},           {cbDisableSkins, keys::DisableSkins},
      {cbExtendedBorders, keys::ExtendedBorders}, {cbMaxFileSize, keys::SkipLargeFiles},
      {cbIgnoreUpperCase, keys::IgnoreUppercase}, {cbIgnoreMixedCase, keys::IgnoreMixedcase},
      {cbIgnoreNumbers, keys::IgnoreNumbers},       {cbAcceptCodeNames, keys::AcceptCodeNames},
      {cbSkipForeignText, keys::SkipForeignText},   {cbSkipDocTags, keys::SkipDocTags},           {cbSkipEscapes, keys::SkipEscapes},
      {cbAcceptKeywords, keys::AcceptKeywords},     {cbAcceptCompounds, keys::AcceptCompounds},
  };
  // clang-format on
  for (const auto& [box, key] : boxes) box->setChecked(ReadOptionBool(options, key));
  // 1024 is passed as the default for the stored size text.
  seMaxFileSize->setValue(TextToInteger(ReadOptionString(options, keys::MaxFileSize), 1024));

  // The stored scope has one name per line, split on CRLF, LF or CR; a line that matches no row,
  // such as the "--" line StoreControls writes first, checks nothing.
  const QStringList scope =
      QString::fromStdString(ReadOptionString(options, keys::CheckScope)).split(QRegularExpression("\r\n|\n|\r"));
  for (int i = 0; i < clbCheckScope->count(); ++i) {
    QListWidgetItem* item = clbCheckScope->item(i);
    item->setCheckState(scope.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
  }

  // Cleared first, so that a second run does not list every dictionary twice.
  clbDictionaries->clear();
  for (const TDictionaryRow& dictionary : DictionaryRows()) {
    auto* row = new QListWidgetItem(DictionaryRowText(dictionary), clbDictionaries);
    // The dictionary's name is kept apart from the shown text, under kSectionRole;
    // StoreDictionaries reads it back from there.
    row->setData(kSectionRole, QString::fromStdString(dictionary.Name));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(dictionary.Enabled ? Qt::Checked : Qt::Unchecked);
  }
  // Clearing the list removed the current row, so the move actions are checked again.
  UpdateMoveActions();

  (ReadOptionBool(options, keys::UseProxy) ? rbProxyConnection : rbDirectConnection)->setChecked(true);
  editProxyHost->setText(QString::fromStdString(ReadOptionString(options, keys::ProxyHost)));
  editProxyUser->setText(QString::fromStdString(ReadOptionString(options, keys::ProxyUser)));
  editProxyPort->setValue(TextToInteger(ReadOptionString(options, keys::ProxyPort), 3128));
  // The password is stored scrambled and unscrambled only for the field; StoreControls scrambles
  // it again.
  editProxyPass->setText(QString::fromStdString(UnscrambleText(ReadOptionString(options, keys::ProxyPass))));
}

void TDlgPreferences::StoreControls() {
  TOptionsList& options = Options();
  WriteOptionBool(options, keys::DisableSkins, cbDisableSkins->isChecked());
  WriteOptionBool(options, keys::ExtendedBorders, cbExtendedBorders->isChecked());
  WriteOptionBool(options, keys::ShowHints, cbShowHints->isChecked());
  // The hint setting takes effect at once, besides being stored.
  SetShowHints(cbShowHints->isChecked());
  WriteOptionBool(options, keys::SkipLargeFiles, cbMaxFileSize->isChecked());
  WriteOptionString(options, keys::MaxFileSize, std::to_string(seMaxFileSize->value()));

  // Example: with Comment and String checked the stored text is "--\r\nComment\r\nString\r\n"; the
  // rows keep the list's order.
  std::string scope = "--\r\n";
  for (int i = 0; i < clbCheckScope->count(); ++i)
    if (clbCheckScope->item(i)->checkState() == Qt::Checked)
      scope += clbCheckScope->item(i)->text().toStdString() + "\r\n";
  WriteOptionString(options, keys::CheckScope, scope);

  WriteOptionBool(options, keys::IgnoreUppercase, cbIgnoreUpperCase->isChecked());
  WriteOptionBool(options, keys::IgnoreMixedcase, cbIgnoreMixedCase->isChecked());
  WriteOptionBool(options, keys::IgnoreNumbers, cbIgnoreNumbers->isChecked());
  WriteOptionBool(options, keys::AcceptCodeNames, cbAcceptCodeNames->isChecked());
  WriteOptionBool(options, keys::AcceptKeywords, cbAcceptKeywords->isChecked());
  WriteOptionBool(options, keys::AcceptCompounds, cbAcceptCompounds->isChecked());
  WriteOptionBool(options, keys::SkipDocTags, cbSkipDocTags->isChecked());
  WriteOptionBool(options, keys::SkipEscapes, cbSkipEscapes->isChecked());
  WriteOptionBool(options, keys::SkipForeignText, cbSkipForeignText->isChecked());
  // Written in the order the rows now have in the list, which may differ from the registry's after
  // Move Up or Move Down.
  StoreDictionaries();

  WriteOptionBool(options, keys::UseProxy, rbProxyConnection->isChecked());
  WriteOptionString(options, keys::ProxyHost, editProxyHost->text().toStdString());
  WriteOptionString(options, keys::ProxyUser, editProxyUser->text().toStdString());
  WriteOptionString(options, keys::ProxyPort, std::to_string(editProxyPort->value()));
  WriteOptionString(options, keys::ProxyPass, ScrambleText(editProxyPass->text().toStdString()));
}

// Each row keeps its dictionary's name, so a title with parentheses cannot
// lead to another dictionary.
void TDlgPreferences::StoreDictionaries() {
  // Without a dictionary registry, nothing is stored or reloaded.
  if (!DictionaryRegistry()) return;
  std::vector<TDictionaryRow> rows;
  for (int i = 0; i < clbDictionaries->count(); ++i) {
    const QListWidgetItem* row = clbDictionaries->item(i);
    // Each row: the name kept under kSectionRole, an empty description, and enabled when its box
    // is checked.
    rows.push_back({row->data(kSectionRole).toString().toStdString(), {}, row->checkState() == Qt::Checked});
  }
  SetDictionaryRows(rows);
  // A folder check may be opening spellers of its own on another thread.
  std::lock_guard<std::mutex> lock(DictionaryLock());
  // Reloaded after the rows are written, so the new order and the enabled set take effect; the
  // lock is held until the method returns.
  LoadDictionaries(DictionariesFile(), DataFolder());
}

void TDlgPreferences::PageControlChange() {
  const int page = PageControl->currentIndex();
  // An index outside the four pages, such as -1 with no tab, leaves the description as it was.
  if (page >= 0 && page < 4) lDescription->setText(GetMessage(PageDescriptionKeys[page]));
  // The skin list is filled again each time the General page is shown, with the skin manager's
  // current skin selected.
  if (page == 0) FillSkinList();
}

void TDlgPreferences::FillSkinList() {
  // The flag keeps the box's own index changes from applying a skin while it is filled; it is
  // reset on both normal and exceptional exit, before the exception goes on.
  fillingSkins_ = true;
  try {
    cbSkinList->clear();
    cbSkinList->addItems(skins_.SkinNames());
    const int current = cbSkinList->findText(skins_.SkinName());
    if (current >= 0) cbSkinList->setCurrentIndex(current);
  } catch (...) {
    fillingSkins_ = false;
    throw;
  }
  fillingSkins_ = false;
}

void TDlgPreferences::cbSkinListChange() {
  // The index is -1 after the box is cleared, with no skin to apply.
  if (fillingSkins_ || cbSkinList->currentIndex() < 0) return;
  skins_.SetSkinName(cbSkinList->currentText());
}

// by is -1 to move the current row up, +1 to move it down; example: row 2 moved by -1 ends up at
// row 1 and stays the current row.
void TDlgPreferences::MoveRow(int by) {
  const int from = clbDictionaries->currentRow();
  const int to = from + by;
  // No current row, or a move past the first or last row, does nothing.
  if (from < 0 || to < 0 || to >= clbDictionaries->count()) return;
  // Taking and inserting the same item keeps its check state and its stored dictionary name.
  QListWidgetItem* row = clbDictionaries->takeItem(from);
  clbDictionaries->insertItem(to, row);
  clbDictionaries->setCurrentRow(to);
  UpdateMoveActions();
}

void TDlgPreferences::UpdateMoveActions() {
  const int row = clbDictionaries->currentRow();
  actMoveUp->setEnabled(row > 0);
  // Example: with three rows, the last row (2) can move up but not down.
  actMoveDown->setEnabled(row >= 0 && row < clbDictionaries->count() - 1);
  // The buttons are set here too, since the changed signal fires only when an action's state
  // actually changes.
  btnMoveUp->setEnabled(actMoveUp->isEnabled());
  btnMoveDown->setEnabled(actMoveDown->isEnabled());
}

void TDlgPreferences::keyPressEvent(QKeyEvent* event) {
  // HandleDialogKey gets the key first, with the OK button; any key it does not handle goes to
  // QDialog.
  if (!HandleDialogKey(*this, *btnOk, event)) QDialog::keyPressEvent(event);
}

// Wheel events that reach the dialog are accepted and dropped, so they go no further up.
void TDlgPreferences::wheelEvent(QWheelEvent* event) { event->accept(); }

void TDlgPreferences::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred after the base class has shown the dialog.
  CenterOnScreen(*this);
}

// The dialog lives for this call only; an exception from building or running it returns -1, which
// is neither QDialog::Accepted nor QDialog::Rejected.
int ShowPreferences(int page, TSkinManager& skins, std::function<void()> skinsOff, QWidget* parent) {
  try {
    TDlgPreferences dialog(skins, std::move(skinsOff), parent);
    return dialog.Run(page);
  } catch (...) {
    return -1;
  }
}

}  // namespace qm
