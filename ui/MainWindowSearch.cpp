// The main window's find, search again and replace.
#include "ui/AlphaDialog.h"
#include "ui/FindDialog.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"
#include "ui/MessageFormat.h"
#include "ui/SynEditWidget.h"

#include <QAction>

namespace qm {
namespace {

std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

// Used both by a find that found nothing and by a replace that matched nothing; the message's "%s"
// takes the search text.
void ShowNotFound(const QString& search) {
  ShowInfoDialog(FormatMessage(GetMessage("msgStringNotFound"), {search}), "OK");
}

// Clears the replace bits when a replace ends, however it ends.
class TReplaceBitsGuard {
public:
  // The guard keeps a reference to the window's SearchOptions, so it is made only after the
  // replace bits are set and lives no longer than the method that made it.
  explicit TReplaceBitsGuard(uint8_t& options) : options_(options) {}
  // Removes only the bits of kReplaceOptions and keeps the user's other choices; it runs on every
  // way out of the replace: an early return, the end of the method, or an exception.
  ~TReplaceBitsGuard() { options_ &= static_cast<uint8_t>(~kReplaceOptions); }
  TReplaceBitsGuard(const TReplaceBitsGuard&) = delete;
  TReplaceBitsGuard& operator=(const TReplaceBitsGuard&) = delete;

private:
  uint8_t& options_;
};

}  // namespace

// One find dialog serves both find and replace, so the last search text and options carry over
// between them; every action runs through Guarded.
void TfrmMain::ConnectSearchActions() {
  dlgFind_ = new TdlgFind(this);
  connect(actFind, &QAction::triggered, this, [this] { Guarded([this] { actFindExecute(); }); });
  connect(actSearchAgain, &QAction::triggered, this, [this] { Guarded([this] { actSearchAgainExecute(); }); });
  connect(actReplace, &QAction::triggered, this, [this] { Guarded([this] { actReplaceExecute(); }); });
}

void TfrmMain::actFindExecute() {
  dlgFind_->setWindowTitle(GetMessage("msgFindText"));
  dlgFind_->Prepare(SearchOptions, QString::fromStdU16String(synEdit_->SelectedText()));
  dlgFind_->SetReplaceMode(false);
  // A cancelled dialog leaves SearchOptions and the search-again state as they were.
  if (dlgFind_->exec() != QDialog::Accepted) return;
  SearchOptions = dlgFind_->ReadBack();
  const QString search = dlgFind_->SearchText();
  // With nothing to search for, search again is turned off rather than left to search for an empty
  // text.
  if (search.isEmpty()) {
    actSearchAgain->setEnabled(false);
    return;
  }
  SearchEditor(search, SearchOptions);
}

// Searching again goes on from the occurrence found last: over the entire
// scope it would find the first one again and again.
void TfrmMain::actSearchAgainExecute() {
  // Example: if the last find set ssoEntireScope, that bit is dropped for this call only;
  // SearchOptions keeps it for the next find.
  SearchEditor(dlgFind_->SearchText(), SearchOptions & static_cast<uint8_t>(~ssoEntireScope));
}

void TfrmMain::SearchEditor(const QString& search, uint8_t options) {
  // An empty replacement and no callback make this a plain search; any count above zero counts as
  // found and enables search again.
  const bool found = SearchReplace(*synEdit_, ToU16(search), {}, options) > 0;
  actSearchAgain->setEnabled(found);
  if (!found) ShowNotFound(search);
}

void TfrmMain::actReplaceExecute() {
  dlgFind_->setWindowTitle("Replace Text");
  dlgFind_->Prepare(SearchOptions, QString::fromStdU16String(synEdit_->SelectedText()));
  dlgFind_->SetReplaceMode(true);
  if (dlgFind_->exec() != QDialog::Accepted) return;
  // The replace bits are set for this call only; the guard below clears them again, so a later
  // find or search again does not replace.
  SearchOptions = dlgFind_->ReadBack() | kReplaceOptions;
  const TReplaceBitsGuard clearReplaceBits(SearchOptions);
  const QString search = dlgFind_->SearchText();
  if (search.isEmpty()) return;
  // The replacement is remembered only once there is a text to search for.
  dlgFind_->RememberReplacement();
  // Asked for each occurrence; the line and column are passed on but not used for the answer.
  const auto ask = [this](const std::u16string& searchText, const std::u16string& replacement, int line, int column) {
    return SynEditReplaceText(searchText, replacement, line, column);
  };
  if (SearchReplace(*synEdit_, ToU16(search), ToU16(dlgFind_->ReplaceText()), SearchOptions, ask) == 0)
    ShowNotFound(search);
}

TReplaceAction TfrmMain::SynEditReplaceText(const std::u16string& search, const std::u16string& replacement,
                                            int /*line*/, int /*column*/) {
  if (search == replacement) return TReplaceAction::raSkip;
  // The answer is the caption of the button pressed; "Cancel" is given as the default.
  const QString answer =
      ShowDialog(GetMessage("msgConfirmReplace"),
                 FormatMessage(GetMessage("msgReplaceOccurence"), {QString::fromStdU16String(replacement)}),
                 DialogKind::Confirmation, "Yes|YesToAll|No|Cancel", "Cancel");
  if (answer == "Yes") return TReplaceAction::raReplace;
  if (answer == "YesToAll") return TReplaceAction::raReplaceAll;
  if (answer == "No") return TReplaceAction::raSkip;
  // Any answer other than the three above, "Cancel" included, stops the rest of the replace.
  return TReplaceAction::raCancel;
}

}  // namespace qm
