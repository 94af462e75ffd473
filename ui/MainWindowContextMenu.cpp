// The editor's context menu: the suggestions of every dictionary that
// rejects the misprint under the caret, grouped by dictionary, "Add to
// Dictionary", "Ignore Word", then the edit commands; and the Edit menu.
#include "ui/MainWindow.h"

#include "engine/CodePages.h"
#include "engine/DictionaryRegistry.h"
#include "engine/MisprintRecord.h"
#include "engine/WordFunctions.h"
#include "persistence/OptionsStore.h"
#include "platform/Stream.h"
#include "ui/AlphaDialog.h"
#include "ui/EditCommands.h"
#include "ui/Icons.h"
#include "ui/SkinManager.h"
#include "ui/SynEditWidget.h"

#include <QApplication>
#include <QMenu>

namespace qm {

namespace {

// The fixed items stay the last ones of the menu.
constexpr int kFixedItems = 13;

// A caption of "-" makes a separator instead of a text item; either way the item gets the object
// name, so every fixed item can be found by it.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

}  // namespace

// Builds the fixed items in this order: the dictionary header, "Add to Dictionary", "Ignore Word"
// and the edit header, then the 9 edit entries. That makes 13, the count kFixedItems relies on, so
// adding or removing an item here must change that constant.
void TfrmMain::CreateContextMenu() {
  pmEditors = new QMenu(this);
  pmEditors->setObjectName("pmEditors");
  pmnDictionary = AddItem(pmEditors, "pmnDictionary", "-Dictionary-");
  // The tooltip keeps the header's text, so pmEditorsPopup can put it back after clearing the
  // caption in the unskinned look.
  pmnDictionary->setToolTip("-Dictionary-");
  pmnDictionary->setEnabled(false);
  pmnAddToDictionary = AddItem(pmEditors, "pmnAddToDictionary", "Add to Dictionary");
  pmnAddToDictionary->setIcon(CommandIcon(TCommandIcon::AddToDictionary));
  // The data tells the two word items apart in pmnAddToDictionaryClick: 0 adds to the user
  // dictionary, 1 ignores the word.
  pmnAddToDictionary->setData(0);
  pmnIgnoreWord = AddItem(pmEditors, "pmnIgnoreWord", "Ignore Word");
  pmnIgnoreWord->setIcon(CommandIcon(TCommandIcon::IgnoreWord));
  pmnIgnoreWord->setData(1);
  pmnEdit = AddItem(pmEditors, "pmnEdit", "-Edit-");
  pmnEdit->setToolTip("-Edit-");
  pmnEdit->setEnabled(false);
  // clang-format off
  const std::tuple<const char*, const char*, TCommandIcon> edits[] = {
      {"pmnEditUndo", "Undo", TCommandIcon::Undo},       {"pmnEditRedo", "Redo", TCommandIcon::Redo},
      {"pmnEditSeparator1", "-", TCommandIcon::Undo},    {"pmnEditCut", "Cut", TCommandIcon::Cut},
      {"pmnEditCopy", "Copy", TCommandIcon::Copy},       {"pmnEditPaste", "Paste", TCommandIcon::Paste},
      {"pmnEditDelete", "Delete", TCommandIcon::Delete}, {"pmnEditSeparator2", "-", TCommandIcon::Undo},
      {"pmnEditSelectAll", "Select All", TCommandIcon::SelectAll},
  };
  // clang-format on
  for (const auto& [name, caption, icon] : edits) {
    QAction* item = AddItem(pmEditors, name, caption);
    // Separators get no icon and no handler; the icon listed for them is never used.
    if (QString(caption) == "-") continue;
    item->setIcon(CommandIcon(icon));
    // Every edit entry runs the same handler, which passes the item itself to ExecuteEditCommand.
    connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { pmnEditUndoClick(item); }); });
    if (QString(name) == "pmnEditRedo") pmnEditRedo = item;
  }
  for (QAction* item : {pmnAddToDictionary, pmnIgnoreWord})
    connect(item, &QAction::triggered, this,
            [this, item] { Guarded([this, item] { pmnAddToDictionaryClick(item); }); });

  // The menu is rebuilt just before each popup. It still pops up when the rebuild raises an error,
  // because Guarded drops the error.
  synEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(synEdit_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    Guarded([this] { pmEditorsPopup(); });
    pmEditors->popup(synEdit_->viewport()->mapToGlobal(at));
  });
}

void TfrmMain::pmEditorsPopup() {
  // Suggestions and headers of the previous opening go first.
  QList<QAction*> items = pmEditors->actions();
  // Removes every action before the last 13. With 20 actions, i runs from 6 down to 0, so 7 go.
  // The list is a copy, so its indexes stay valid while the menu shrinks.
  for (int i = static_cast<int>(items.size()) - kFixedItems - 1; i >= 0; --i) {
    pmEditors->removeAction(items[i]);
    items[i]->deleteLater();
  }

  UpdateEditCommands(pmEditors, synEdit_);
  // The target here is always the editor, so Redo is shown again whatever UpdateEditCommands set.
  pmnEditRedo->setVisible(true);
  const bool skinned = skins_->Active();

  TBufferCoord caret = synEdit_->CaretXY();
  std::u16string word;
  WordAtCaret(*synEdit_, caret, word);
  // Only a misprint recorded at the caret's exact line and column counts; anywhere else only the
  // edit commands show.
  const bool misprint =
      checker_->Plugin().Misprints.Find(TMemoryCache::fmExact, MisprintKey(caret.Line, caret.Char)) != nullptr;

  std::vector<TSuggestionGroup> groups;
  if (misprint) {
    groups = SuggestionsByDictionary(word);
    // Groups and suggestions are walked backwards and each goes above the last one inserted, so
    // they end up in forward order. Groups A{a1,a2} and B{b1} unskinned give a1, a2, separator,
    // b1; skinned they give -A-, a1, a2, -B-, b1.
    QAction* top = pmEditors->actions().value(0);
    const auto insertTop = [&](QAction* item) {
      pmEditors->insertAction(top, item);
      top = item;
    };
    // A group's title when skinned, else a plain separator between groups
    // (without text, which a style would draw at the line's left end).
    const auto header = [&](const TSuggestionGroup& group) {
      auto* item = new QAction(skinned ? "-" + QString::fromStdString(group.Title) + "-" : QString(), pmEditors);
      if (!skinned) item->setSeparator(true);
      item->setEnabled(false);
      return item;
    };
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
      for (auto text = group->Suggestions.rbegin(); text != group->Suggestions.rend(); ++text) {
        auto* item = new QAction(QString::fromStdU16String(*text), pmEditors);
        // Suggestions are drawn in bold so they stand out from the commands below.
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        const QString suggestion = item->text();
        connect(item, &QAction::triggered, this,
                [this, suggestion] { Guarded([this, suggestion] { SuggestionClick(suggestion); }); });
        insertTop(item);
      }
      // Unskinned, the first group gets no separator above it, so the menu does not start with a
      // line.
      if (skinned || std::next(group) != groups.rend()) insertTop(header(*group));
    }
  }

  // No misprint at the caret: the word items and both headers hide, and the suggestions were
  // already removed above.
  if (!misprint) {
    for (QAction* item : {pmnDictionary, pmnAddToDictionary, pmnIgnoreWord, pmnEdit}) item->setVisible(false);
    return;
  }
  if (skinned) {
    pmnDictionary->setVisible(true);
    pmnDictionary->setText(pmnDictionary->toolTip());
    pmnEdit->setText(pmnEdit->toolTip());
  } else {
    // Unskinned, the dictionary separator shows only when there are suggestions above it to part
    // from "Add to Dictionary".
    pmnDictionary->setVisible(!groups.empty());
    pmnDictionary->setText(QString());
    pmnEdit->setText(QString());
  }
  pmnDictionary->setSeparator(!skinned);
  pmnEdit->setSeparator(!skinned);
  const QString hint = QString::fromStdU16String(word);
  // The word travels in the tooltips; pmnAddToDictionaryClick reads it back from the item clicked.
  pmnAddToDictionary->setToolTip(hint);
  pmnIgnoreWord->setToolTip(hint);
  // Adding is offered only while the user dictionary is open; ignoring is always offered.
  pmnAddToDictionary->setVisible(UserDictionaryOpen());
  pmnIgnoreWord->setVisible(true);
  pmnEdit->setVisible(true);
}

void TfrmMain::SuggestionClick(const QString& suggestion) {
  ReplaceWordAtCaret(*synEdit_, suggestion.toStdU16String());
  // Rechecks at once rather than waiting for the recheck timer started by the edit.
  ApplyOptionsAndRecheck();
}

void TfrmMain::pmnAddToDictionaryClick(QAction* item) {
  if (!item) return;
  const std::string word = WideToUtf8(item->toolTip().toStdU16String());
  // Data 1 marks "Ignore Word"; any other value adds to the user dictionary.
  if (item->data().toInt() == 1) {
    AddIgnoredWord(word);
  } else {
    try {
      AddUserWord(word);
    } catch (const EFileError& error) {
      // The word is accepted for this run; the user learns it will not last.
      ApplyOptionsAndRecheck();
      ShowErrorDialog(QString::fromStdString(error.what()), "OK");
      return;
    }
  }
  ApplyOptionsAndRecheck();
}

void TfrmMain::pmnEditUndoClick(QAction* item) { ExecuteEditCommand(item, synEdit_); }

// The Edit menu acts on whichever widget has the focus; Redo shows only when that widget is the
// editor.
void TfrmMain::mnEditClick() {
  QWidget* control = QApplication::focusWidget();
  UpdateEditCommands(mnEdit, control);
  mnRedo->setVisible(control == synEdit_);
}

void TfrmMain::mnUndoClick(QAction* item) { ExecuteEditCommand(item, QApplication::focusWidget()); }

}  // namespace qm
