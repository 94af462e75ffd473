// quillon-mini [OPTION]... [FILE|FOLDER]...: the window. --help and --version
// are answered on the terminal before anything of the window starts (no
// display is needed for them). The process-wide modules start before the
// window and stop after it. The first file named opens once the window runs;
// the others go to its recent files.
#include "app/ProcessModules.h"
#include "app/WindowCommandLine.h"
#include "persistence/InstalledData.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kUsageError = 2;

std::vector<std::string> ArgumentsOf(int argc, char** argv) { return {argv + std::min(argc, 1), argv + argc}; }

}  // namespace

int main(int argc, char** argv) {
  using TAction = qm::TWindowCommand::TAction;
  // Qt's options are still in argv here; only the questions count.
  switch (qm::ParseWindowCommandLine(ArgumentsOf(argc, argv)).action) {
    case TAction::Help: std::cout << qm::WindowUsageText(); return 0;
    case TAction::Version: std::cout << "quillon-mini " QM_VERSION "\n"; return 0;
    default: break;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName("Quillon Mini");
  // QApplication has taken its own options (-style, -platform ...) out of
  // argv: what is left are file names, or options nobody knows.
  const qm::TWindowCommand command = qm::ParseWindowCommandLine(ArgumentsOf(argc, argv));
  if (command.action == TAction::Refuse) {
    std::cerr << "quillon-mini: " << command.problem << "\nTry \"quillon-mini --help\" for the options.\n";
    return kUsageError;
  }
  if (const std::string problem = qm::UseWritableDataFolder(); !problem.empty())
    std::cerr << "quillon-mini: " << problem << "\n";
  qm::RegisterProcessModule({"messages", [] { qm::CreateLocalizator(); }, [] { qm::FreeLocalizator(); }});
  qm::StartProcessModules();
  int status = 0;
  {
    qm::TfrmMain window;
    window.showMinimized();
    QStringList files;
    for (const std::string& file : command.files) files << QString::fromLocal8Bit(file);
    QTimer::singleShot(0, &window, [&window, files] { window.OpenFiles(files); });
    status = application.exec();
  }
  qm::StopProcessModules();
  return status;
}
