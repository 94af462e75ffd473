// quillon-screenshot: a picture of the window for the documentation. Starts
// the process modules on a fresh data folder (the dictionaries of the build's
// data folder), shows the window at a given size or maximised, opens a file,
// opens the editor's context menu on the first misprint as a right click
// there would, and saves the window with the menu over it as a PNG. With
// --palette the application gets a light or dark palette before the window
// shows, standing for the desktop's, and the window the "System" skin that
// follows it. With --folder the folder panel checks a folder beside the open
// file, its first listed file expanded, instead of the context menu.
// Usage: quillon-screenshot <file> <output.png> [--maximized] [--palette dark|light]
//                           [--folder <folder>]
#include "app/ProcessModules.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/FolderMisprintModel.h"
#include "ui/FolderPanel.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"
#include "ui/SynEditWidget.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

bool LayOutDataFolder(const QString& folder) {
  for (const char* name : {"en_US.aff", "en_US.dic", "user.aff", "user.dic", "dictionaries.info"})
    if (!QFile::copy(QStringLiteral(QM_BUILD_DATA) + name, folder + "/" + name)) return false;
  return true;
}

// The window with the open context menu painted over it where it shows.
QPixmap Shot(qm::TfrmMain& window) {
  QPixmap shot = window.grab();
  if (window.pmEditors->isVisible()) {
    QPainter painter(&shot);
    painter.drawPixmap(window.mapFromGlobal(window.pmEditors->pos()), window.pmEditors->grab());
  }
  return shot;
}

// A dark desktop palette: grey surfaces, light text, a blue highlight.
QPalette DarkPalette() {
  QPalette palette(QColor(0x3A, 0x3A, 0x3A), QColor(0x33, 0x33, 0x33));
  // clang-format off
  const std::pair<QPalette::ColorRole, QColor> roles[] = {
      {QPalette::Window, QColor(0x33, 0x33, 0x33)},      {QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6)},
      {QPalette::Base, QColor(0x24, 0x24, 0x24)},        {QPalette::AlternateBase, QColor(0x2C, 0x2C, 0x2C)},
      {QPalette::Text, QColor(0xE6, 0xE6, 0xE6)},        {QPalette::Button, QColor(0x3A, 0x3A, 0x3A)},
      {QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6)},  {QPalette::BrightText, Qt::white},
      {QPalette::Highlight, QColor(0x2F, 0x65, 0xCA)},   {QPalette::HighlightedText, Qt::white},
      {QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x3A)}, {QPalette::ToolTipText, QColor(0xE6, 0xE6, 0xE6)},
      {QPalette::Light, QColor(0x50, 0x50, 0x50)},       {QPalette::Midlight, QColor(0x44, 0x44, 0x44)},
      {QPalette::Mid, QColor(0x2A, 0x2A, 0x2A)},         {QPalette::Dark, QColor(0x1E, 0x1E, 0x1E)},
      {QPalette::Shadow, QColor(0x14, 0x14, 0x14)},      {QPalette::Link, QColor(0x6C, 0xA0, 0xFF)},
      {QPalette::PlaceholderText, QColor(0x8C, 0x8C, 0x8C)},
  };
  // clang-format on
  for (const auto& [role, color] : roles) palette.setColor(role, color);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  return palette;
}

// Fusion's own light palette.
QPalette LightPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion ? fusion->standardPalette() : QApplication::palette();
}

struct TOptions {
  bool Maximized = false;
  std::string Palette;  // "", "dark" or "light"
  std::string Folder;   // checked in the folder panel when given
};

bool ParseOptions(int argc, char** argv, TOptions& options) {
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--maximized") {
      options.Maximized = true;
    } else if (arg == "--palette" && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "dark") == 0 || std::strcmp(argv[i + 1], "light") == 0)) {
      options.Palette = argv[++i];
    } else if (arg == "--folder" && i + 1 < argc) {
      options.Folder = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  TOptions options;
  if (argc < 3 || !ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: quillon-screenshot <file> <output.png> [--maximized] [--palette dark|light] "
                 "[--folder <folder>]\n");
    return 2;
  }
  const std::string file = argv[1];
  const QString output = QString::fromLocal8Bit(argv[2]);
  const bool maximized = options.Maximized;
  if (!options.Palette.empty()) QApplication::setPalette(options.Palette == "dark" ? DarkPalette() : LightPalette());

  QTemporaryDir data;
  if (!data.isValid() || !LayOutDataFolder(data.path())) {
    std::fprintf(stderr, "cannot lay out a data folder from %s\n", QM_BUILD_DATA);
    return 1;
  }
  qm::SetDataFolder(data.path().toStdString());
  qm::RegisterProcessModule({"messages", [] { qm::CreateLocalizator(); }, [] { qm::FreeLocalizator(); }});
  qm::StartProcessModules();
  qm::WriteOptionString(qm::Options(), qm::keys::FormLayout, maximized ? "M|0|0|1024|680" : "|0|0|1024|680");
  if (!options.Palette.empty()) qm::WriteOptionString(qm::Options(), qm::keys::Skin, "System");

  int status = 0;
  {
    qm::TfrmMain window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::fprintf(stderr, "the window was not shown\n");
    // Without a window manager (a bare X server) nothing maximises the
    // window: give it the screen as a maximised window would have.
    if (maximized && window.screen() && window.size() != window.screen()->availableGeometry().size())
      window.setGeometry(window.screen()->availableGeometry());
    QTest::qWait(100);
    window.OpenFile(file);
    QTest::qWait(300);

    if (!options.Folder.empty()) {
      window.OpenFolder(options.Folder);
      qm::TFolderPanel& panel = *window.FolderPanel();
      if (!QTest::qWaitFor([&] { return !panel.Checking(); }, 60000))
        std::fprintf(stderr, "screenshot: the folder check did not end within a minute\n");
      window.resizeDocks({&panel}, {420}, Qt::Horizontal);
      panel.View()->expand(panel.Model().index(0, 0));
      panel.View()->resizeColumnToContents(qm::TFolderMisprintModel::ColumnName);
      QTest::qWait(300);
    } else {
      qm::TSynEditWidget* editor = window.SynEdit();
      const QPoint at = editor->cursorRect().bottomLeft() + QPoint(4, 2);
      window.pmEditorsPopup();
      window.pmEditors->popup(editor->viewport()->mapToGlobal(at));
      QTest::qWait(300);
    }

    if (!Shot(window).save(output, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", argv[2]);
      status = 1;
    }
    window.pmEditors->close();
  }
  qm::StopProcessModules();
  return status;
}
