/*
 * Runs the preferences dialog against a temporary data folder. It checks that the dialog loads and
 * stores each option, writes the check scope and the dictionary order, reverts a skin preview on
 * Cancel, shows each page's description, and lays out every control whole at normal and doubled
 * font size. SetUp copies the system en_US hunspell files and the test data into the folder. It
 * then loads options, messages, the speller library and dictionaries from there, and TearDown
 * undoes these in reverse. Run shows the dialog modally and drives it from a zero-delay timer that
 * fires inside the dialog's event loop.
 */
#include "ui/PreferencesDialog.h"

#include "TempDir.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"
#include "persistence/DataLocations.h"
#include "persistence/MultiOptions.h"
#include "persistence/OptionEscaping.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/Icons.h"
#include "ui/Localizator.h"
#include "ui/SkinManager.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// A data folder with the en_US and user dictionaries, the settings, the
// message table and the dictionary registry.
class PreferencesDialogTest : public testing::Test {
protected:
  void SetUp() override {
    const fs::path data = fs::path(QM_TESTS_DIR).parent_path() / "data";
    // std::filesystem::copy_file throws if a source is missing, so the test needs the system's
    // en_US hunspell files installed.
    fs::copy_file("/usr/share/hunspell/en_US.aff", dir_.File("en_US.aff"));
    fs::copy_file("/usr/share/hunspell/en_US.dic", dir_.File("en_US.dic"));
    for (const char* name : {"user.aff", "user.dic", "dictionaries.info"}) fs::copy_file(data / name, dir_.File(name));
    SetDataFolder(dir_.Path().string());
    LoadDictionaryDescriptions();
    // Drops options left by an earlier test before this folder's config is loaded.
    Options().Clear();
    LoadOptions(Options(), ConfigFile());
    CreateLocalizator();
    Localizator()->LoadMessages(ReadMessagesResource());
    LoadSpellerLibrary();
    LoadDictionaries(DictionariesFile(), DataFolder());
  }
  // Releases in the reverse order of SetUp and clears the data folder, so the next test starts
  // with no table, library or options.
  void TearDown() override {
    ReleaseDictionaries();
    UnloadSpellerLibrary();
    FreeLocalizator();
    Options().Clear();
    SetDataFolder("");
  }

  // Runs the dialog on page; act works on it while it is shown, then OK or
  // Cancel closes it.
  int Run(int page, const std::function<void(TDlgPreferences&)>& act, bool ok = true) {
    // The second argument only counts its calls in skinsOffCalls_.
    TDlgPreferences dialog(skins_, [this] { ++skinsOffCalls_; });
    // Queued with zero delay, the lambda runs once the dialog's own event loop is running. It lets
    // act work on the shown dialog, then clicks OK or Cancel, which ends Run.
    QTimer::singleShot(0, [&] {
      if (act) act(dialog);
      (ok ? dialog.btnOk : dialog.btnCancel)->click();
    });
    // Returns the dialog's result, QDialog::Accepted after OK as the first test checks.
    return dialog.Run(page);
  }

  // Row whose item carries section under kSectionRole, or -1 when there is none.
  static int RowOf(const QListWidget* list, const QString& section) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(TDlgPreferences::kSectionRole).toString() == section) return i;
    return -1;
  }

  test::TempDir dir_;
  TSkinManager skins_;
  int skinsOffCalls_ = 0;
};

// For both starting values, each check box shows its stored bool and stores the flipped one after
// OK. Then non-numeric sizes fall back to 1024 and 3128, the proxy fields load, and the password
// is unscrambled on load and scrambled again on store.
TEST_F(PreferencesDialogTest, EveryControlLoadsFromAndStoresToItsKey) {
  const std::pair<const char*, std::function<QCheckBox*(TDlgPreferences&)>> boxes[] = {
      {keys::ShowHints, [](TDlgPreferences& d) { return d.cbShowHints; }},
      {keys::ExtendedBorders, [](TDlgPreferences& d) { return d.cbExtendedBorders; }},
      {keys::SkipLargeFiles, [](TDlgPreferences& d) { return d.cbMaxFileSize; }},
      {keys::IgnoreUppercase, [](TDlgPreferences& d) { return d.cbIgnoreUpperCase; }},
      {keys::IgnoreMixedcase, [](TDlgPreferences& d) { return d.cbIgnoreMixedCase; }},
      {keys::IgnoreNumbers, [](TDlgPreferences& d) { return d.cbIgnoreNumbers; }},
      {keys::AcceptCodeNames, [](TDlgPreferences& d) { return d.cbAcceptCodeNames; }},
      {keys::AcceptKeywords, [](TDlgPreferences& d) { return d.cbAcceptKeywords; }},
      {keys::AcceptCompounds, [](TDlgPreferences& d) { return d.cbAcceptCompounds; }},
      {keys::SkipDocTags, [](TDlgPreferences& d) { return d.cbSkipDocTags; }},
      {keys::SkipEscapes, [](TDlgPreferences& d) { return d.cbSkipEscapes; }},
      {keys::SkipForeignText, [](TDlgPreferences& d) { return d.cbSkipForeignText; }},
  };
  for (const auto& [key, box] : boxes) {
    for (const bool value : {true, false}) {
      WriteOptionBool(Options(), key, value);
      // Starts at the opposite value, so a load that never ran fails the check.
      bool loaded = !value;
      ASSERT_EQ(Run(0,
                    [&](TDlgPreferences& d) {
                      loaded = box(d)->isChecked();
                      box(d)->setChecked(!value);
                    }),
                QDialog::Accepted);
      EXPECT_EQ(loaded, value) << key;
      EXPECT_EQ(ReadOptionBool(Options(), key), !value) << key;
    }
  }

  WriteOptionString(Options(), keys::MaxFileSize, "junk");
  WriteOptionString(Options(), keys::ProxyPort, "junk");
  WriteOptionBool(Options(), keys::UseProxy, true);
  WriteOptionString(Options(), keys::ProxyHost, "proxy.local");
  WriteOptionString(Options(), keys::ProxyUser, "me");
  // The password is stored scrambled, and the dialog's field shows the plain text.
  WriteOptionString(Options(), keys::ProxyPass, ScrambleText("secret"));
  int size = 0, port = 0;
  bool proxy = false;
  QString host, user, pass;
  Run(3, [&](TDlgPreferences& d) {
    size = d.seMaxFileSize->value();
    port = d.editProxyPort->value();
    proxy = d.rbProxyConnection->isChecked();
    host = d.editProxyHost->text();
    user = d.editProxyUser->text();
    pass = d.editProxyPass->text();
    d.seMaxFileSize->setValue(77);
    d.editProxyPort->setValue(8080);
    // Choosing a direct connection stores UseProxy as false, while the proxy host stays stored.
    d.rbDirectConnection->setChecked(true);
    d.editProxyPass->setText("other");
  });
  EXPECT_EQ(size, 1024);
  EXPECT_EQ(port, 3128);
  EXPECT_TRUE(proxy);
  EXPECT_EQ(host, "proxy.local");
  EXPECT_EQ(user, "me");
  EXPECT_EQ(pass, "secret");
  EXPECT_EQ(ReadOptionString(Options(), keys::MaxFileSize), "77");
  EXPECT_EQ(ReadOptionString(Options(), keys::ProxyPort), "8080");
  EXPECT_FALSE(ReadOptionBool(Options(), keys::UseProxy));
  EXPECT_EQ(ReadOptionString(Options(), keys::ProxyHost), "proxy.local");
  EXPECT_EQ(UnscrambleText(ReadOptionString(Options(), keys::ProxyPass)), "other");
}

// Check scope is stored as CR LF lines: "--" first, then the checked item names in list order. The
// unknown stored name Bogus is dropped. Checking item 0 adds Documentation ahead of Comment and
// Text, and with nothing checked only "--" remains.
TEST_F(PreferencesDialogTest, CheckScopeIsStoredAsThePlaceholderAndTheCheckedItems) {
  WriteOptionString(Options(), keys::CheckScope, "--\r\nComment\r\nText\r\nBogus\r\n");
  QStringList checked;
  Run(1, [&](TDlgPreferences& d) {
    for (int i = 0; i < d.clbCheckScope->count(); ++i)
      if (d.clbCheckScope->item(i)->checkState() == Qt::Checked) checked << d.clbCheckScope->item(i)->text();
    d.clbCheckScope->item(0)->setCheckState(Qt::Checked);
  });
  EXPECT_EQ(checked, (QStringList{"Comment", "Text"}));
  EXPECT_EQ(ReadOptionString(Options(), keys::CheckScope), "--\r\nDocumentation\r\nComment\r\nText\r\n");

  Run(1, [&](TDlgPreferences& d) {
    for (int i = 0; i < d.clbCheckScope->count(); ++i) d.clbCheckScope->item(i)->setCheckState(Qt::Unchecked);
  });
  EXPECT_EQ(ReadOptionString(Options(), keys::CheckScope), "--\r\n");
}

// en_us is first moved to the end of the registry, below user. In the dialog, Move Up must be
// disabled on row 0, and en_us is moved up until it is above user. OK writes the order to the
// registry file, which is read back to check en_us comes before user.
TEST_F(PreferencesDialogTest, MovingEnUsAboveUserReordersTheRegistryFile) {
  TMultiOptions& registry = *DictionaryRegistry();
  ASSERT_NE(registry.FindSection("en_us"), nullptr);
  ASSERT_NE(registry.FindSection("user"), nullptr);
  for (int i = 0; i < registry.Count(); ++i)
    if (registry.SectionAt(i)->SectionName == "en_us") registry.Move(i, registry.Count() - 1);
  QString rowText;
  bool upEnabledOnFirst = true;
  Run(2, [&](TDlgPreferences& d) {
    const int userRow = RowOf(d.clbDictionaries, "user");
    d.clbDictionaries->setCurrentRow(0);
    upEnabledOnFirst = d.actMoveUp->isEnabled();
    const int row = RowOf(d.clbDictionaries, "en_us");
    rowText = d.clbDictionaries->item(row)->text();
    d.clbDictionaries->setCurrentRow(row);
    while (RowOf(d.clbDictionaries, "en_us") > userRow) d.actMoveUp->trigger();
  });
  EXPECT_FALSE(upEnabledOnFirst);
  // A dictionary row's text ends with its section name in parentheses.
  EXPECT_TRUE(rowText.endsWith(" (en_us)")) << rowText.toStdString();
  TMultiOptions stored;
  stored.LoadFromFile(DictionariesFile());
  int en = -1, user = -1;
  for (int i = 0; i < stored.Count(); ++i) {
    if (stored.SectionAt(i)->SectionName == "en_us") en = i;
    if (stored.SectionAt(i)->SectionName == "user") user = i;
  }
  EXPECT_LT(en, user);
}

// Choosing another skin applies it at once as a preview. Cancel restores the skin that was current
// before.
TEST_F(PreferencesDialogTest, APreviewedSkinIsRevertedOnCancel) {
  const QString before = skins_.SkinName();
  QString previewed;
  Run(
      0,
      [&](TDlgPreferences& d) {
        ASSERT_GT(d.cbSkinList->count(), 1);
        d.cbSkinList->setCurrentIndex(d.cbSkinList->currentIndex() == 0 ? 1 : 0);
        previewed = skins_.SkinName();
      },
      false);
  EXPECT_NE(previewed, before);
  EXPECT_EQ(skins_.SkinName(), before);
}

// Each page shows the message named by PageDescriptionKeys for that page. Page 7, which is past
// the last page, opens page 0.
TEST_F(PreferencesDialogTest, PageDescriptionFollowsThePage) {
  for (int page : {0, 1, 2, 3, 7}) {
    QString description;
    int shown = -1;
    Run(
        page,
        [&](TDlgPreferences& d) {
          description = d.lDescription->text();
          shown = d.PageControl->currentIndex();
        },
        false);
    const int expected = page == 7 ? 0 : page;
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(description, GetMessage(TDlgPreferences::PageDescriptionKeys[expected]));
  }
}

// The dictionary order buttons point up and down, not back and forth.
TEST_F(PreferencesDialogTest, MoveButtonsShowUpAndDownArrows) {
  // Icons are compared by their 16x16 images. The move buttons must match the move icons and
  // differ from the misprint navigation icons.
  const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
  QImage up, down;
  Run(
      2,
      [&](TDlgPreferences& d) {
        up = image(d.btnMoveUp->icon());
        down = image(d.btnMoveDown->icon());
      },
      false);
  EXPECT_EQ(up, image(CommandIcon(TCommandIcon::MoveUp)));
  EXPECT_EQ(down, image(CommandIcon(TCommandIcon::MoveDown)));
  EXPECT_NE(up, image(CommandIcon(TCommandIcon::PrevMisprint)));
  EXPECT_NE(down, image(CommandIcon(TCommandIcon::NextMisprint)));
}

// The longer descriptions (Dictionaries, Internet) are wrapped, never cut off.
TEST_F(PreferencesDialogTest, EveryPageDescriptionFitsItsLabel) {
  for (int page : {0, 1, 2, 3}) {
    QRect label, needed;
    Run(
        page,
        [&](TDlgPreferences& d) {
          label = d.lDescription->contentsRect();
          // Measured at the label's width with 1000 pixels of spare height. Wrapped text that
          // still needs more height than the label has then shows up in the check.
          needed = d.lDescription->fontMetrics().boundingRect(label.adjusted(0, 0, 0, 1000), Qt::TextWordWrap,
                                                              d.lDescription->text());
        },
        false);
    SCOPED_TRACE(page);
    EXPECT_LE(needed.width(), label.width());
    EXPECT_LE(needed.height(), label.height());
  }
}

// The line edit inside a spin box and the like are drawn by their control.
bool PartOfAControl(const QWidget* widget, const QWidget* page) {
  // Walks up from the widget's parent to the page. Finding a spin box, combo box or scroll area on
  // the way means the widget is drawn by that control and is not judged alone.
  for (const QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up) ||
        qobject_cast<const QAbstractScrollArea*>(up))
      return true;
  return false;
}

// What a user sees of a control on the shown page: cut when it lies partly
// outside the page or is given less room than its text needs.
std::string ClippedControls(QWidget* page) {
  std::string clipped;
  const auto note = [&](const QWidget* control, const char* why) {
    // Names a control by its object name, or by its class name when it has none, then appends the
    // reason.
    const QString name = control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName();
    clipped += name.toStdString() + " (" + why + ") ";
  };
  for (QWidget* control : page->findChildren<QWidget*>()) {
    const bool ours = qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                      qobject_cast<QListWidget*>(control) || qobject_cast<QComboBox*>(control) ||
                      qobject_cast<QSpinBox*>(control) || qobject_cast<QLineEdit*>(control) ||
                      qobject_cast<QGroupBox*>(control);
    // Only the listed kinds are checked. Hidden controls and parts of another control are skipped.
    if (!ours || !control->isVisible() || PartOfAControl(control, page)) continue;
    // The control's rectangle in page coordinates, which must lie wholly inside the page.
    const QRect shown(control->mapTo(page, QPoint(0, 0)), control->size());
    if (!page->rect().contains(shown)) note(control, "outside the page");
    // The larger of minimumSizeHint and sizeHint in each dimension is the room the control asks
    // for.
    const QSize needed = control->minimumSizeHint().expandedTo(control->sizeHint());
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap()) {
      // A wrapping label may be narrower than its hint but needs the height its text takes at its
      // current width.
      if (control->height() < label->heightForWidth(control->width())) note(control, "too low for its lines");
    } else if (qobject_cast<QListWidget*>(control)) {
      continue;  // its rows are measured on their own
    } else if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
               qobject_cast<QSpinBox*>(control)) {
      // Edit-like controls may be narrower than their hint but not lower.
      if (control->height() < needed.height()) note(control, "too low");
    } else if (control->width() < needed.width() || control->height() < needed.height()) {
      note(control, "smaller than its text");
    }
  }
  // Empty when no control is cut, as the last test expects.
  return clipped;
}

// The Checker page's six word rules once squeezed the scope list to one row
// and cut the note below it. With the platform's font and with one twice as
// large (a screen of twice the density, a desktop's font setting), every
// page shows all its controls whole, and the list all its rows.
TEST_F(PreferencesDialogTest, EveryControlOfEveryPageShowsWholeAtTheDefaultSize) {
  // The font is doubled in points, or in pixels when it is set in pixels. EXPECT failures do not
  // end the test, so the original font is restored at the end.
  const QFont original = QApplication::font();
  for (const int scale : {1, 2}) {
    QFont font = original;
    if (font.pointSizeF() > 0)
      font.setPointSizeF(font.pointSizeF() * scale);
    else
      font.setPixelSize(font.pixelSize() * scale);
    QApplication::setFont(font);
    for (int page : {0, 1, 2, 3}) {
      std::string clipped;
      QSize size;
      QRect lastRow, rows;
      Run(
          page,
          [&](TDlgPreferences& d) {
            size = d.size();
            clipped = ClippedControls(d.PageControl->currentWidget());
            // The scope list's last row must lie within its viewport. It is read on every page but
            // checked only on page 1.
            lastRow = d.clbCheckScope->visualItemRect(d.clbCheckScope->item(d.clbCheckScope->count() - 1));
            rows = d.clbCheckScope->viewport()->rect();
          },
          false);
      SCOPED_TRACE(testing::Message() << "font x" << scale << ", page " << page);
      EXPECT_EQ(clipped, "");
      // On every page and font, the dialog must be at least its declared client size.
      EXPECT_GE(size.width(), TDlgPreferences::kClientWidth);
      EXPECT_GE(size.height(), TDlgPreferences::kClientHeight);
      if (page == 1) {
        EXPECT_TRUE(rows.contains(lastRow)) << "the last scope row is cut";
      }
    }
  }
  QApplication::setFont(original);
}

}  // namespace
}  // namespace qm
