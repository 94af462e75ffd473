// quillon-mini [FILE...]: the window. The process-wide modules start before
// it and stop after it. The first file named opens once the window runs; the
// others go to its recent files.
#include "app/ProcessModules.h"
#include "persistence/InstalledData.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Quillon Mini");
  if (const std::string problem = qm::UseWritableDataFolder(); !problem.empty())
    std::cerr << "quillon-mini: " << problem << "\n";
  qm::RegisterProcessModule({"messages", [] { qm::CreateLocalizator(); }, [] { qm::FreeLocalizator(); }});
  qm::StartProcessModules();
  int status = 0;
  {
    qm::TfrmMain window;
    window.showMinimized();
    // QApplication has taken its own options (-style, -platform ...) out of
    // argv: what is left are file names.
    QStringList files;
    for (int i = 1; i < argc; ++i) files << QString::fromLocal8Bit(argv[i]);
    QTimer::singleShot(0, &window, [&window, files] { window.OpenFiles(files); });
    status = application.exec();
  }
  qm::StopProcessModules();
  return status;
}
