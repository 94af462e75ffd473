// The main window's preferences and about box.
#include "net/Project.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/PreferencesDialog.h"

#include <QAction>

namespace qm {

void TfrmMain::ConnectPreferencesAndAbout() {
  connect(actAbout, &QAction::triggered, this, [this] { Guarded([] { ShowAbout(); }); });
  connect(actPreferences, &QAction::triggered, this, [this] { Guarded([this] { actPreferencesExecute(); }); });
}

// The page is the Tag of the menu item that fired the action (none: 0).
void TfrmMain::actPreferencesExecute() {
  const int page = actPreferences->data().toInt();
  actPreferences->setData(0);
  if (ShowPreferences(
          page, *skins_, [this] { SkinManagerAfterChange(); }, this) != QDialog::Accepted)
    return;
  project_->ApplyConnectionSettings();
  SaveOptions(Options(), ConfigFile());
  ApplyOptionsAndRecheck();
}

}  // namespace qm
