// quillon-folder-bench: the folder panel filling on a real tree, on Qt's
// offscreen platform, beside an editor that gets a keystroke every frame
// (16 ms) while the list fills. Times:
//   - from the start of the check to the first listed file, and to the end;
//   - how late each frame's timer fired (the window's event loop stalling);
//   - each keystroke's handling in the editor.
// Usage: quillon-folder-bench [folder] [data folder]   (default /usr/include)
#include "engine/DictionaryRegistry.h"
#include "engine/DictionarySnapshot.h"
#include "engine/SpellerLibrary.h"
#include "persistence/OptionsStore.h"
#include "ui/FolderMisprintModel.h"
#include "ui/FolderPanel.h"
#include "ui/SynEditWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

void Report(const char* what, std::vector<double> samples) {
  // Returns early so an empty list is never indexed.
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  double sum = 0;
  for (double sample : samples) sum += sample;
  // Index is the floor of fraction × (n − 1). With 101 samples, 0.95 picks index 95 and 0.5 picks
  // index 50.
  const auto at = [&](double fraction) { return samples[static_cast<size_t>(fraction * (samples.size() - 1))]; };
  std::printf("%-40s n=%-5zu mean %7.2f ms  median %7.2f  p95 %7.2f  p99 %7.2f  max %7.2f\n", what, samples.size(),
              sum / samples.size(), at(0.5), at(0.95), at(0.99), samples.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The folder to check defaults to /usr/include.
  const std::string folder = argc > 1 ? argv[1] : "/usr/include";
  // A data folder given on the command line gets a trailing "/". The build default is used as it
  // stands.
  std::string dataFolder = argc > 2 ? std::string(argv[2]) + "/" : QM_BUILD_DATA;

  qm::LoadSpellerLibrary();
  // The registry is read-only, as in the other benches.
  qm::SetRegistryReadOnly(true);
  qm::LoadDictionaries(dataFolder + "dictionaries.dat", dataFolder);

  QMainWindow window;
  // The editor and panel are parented to the window, which deletes them.
  auto* editor = new qm::TSynEditWidget(&window);
  window.setCentralWidget(editor);
  auto* panel = new qm::TFolderPanel(&window);
  window.addDockWidget(Qt::LeftDockWidgetArea, panel);
  window.resize(1280, 900);
  window.show();
  editor->setEnabled(true);
  editor->setFocus();
  // Lets the window show and settle before anything is timed.
  QApplication::processEvents();

  qm::cli::TFolderCheck check;
  qm::LoadOptions(check.options, "/nonexistent/config.dat");  // the defaults
  // The folder check gets a const snapshot of the registry, shared by pointer.
  check.dictionaries = std::make_shared<const qm::TDictionarySnapshot>(qm::TDictionarySnapshot::OfRegistry());
  // One job fewer than the hardware threads reported, with a floor of one. For example, 8 threads
  // give 7 jobs.
  check.jobs = std::max(1u, std::thread::hardware_concurrency() - 1);

  QElapsedTimer clock;
  double firstRow = -1;
  // Milliseconds from clock start to the first rows the model inserts. It stays −1 if nothing is
  // ever listed.
  QObject::connect(&panel->Model(), &QAbstractItemModel::rowsInserted, [&] {
    if (firstRow < 0) firstRow = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  });
  std::vector<double> lateness;
  std::vector<double> keystrokes;
  QTimer frame;
  frame.setTimerType(Qt::PreciseTimer);
  frame.setInterval(16);
  qint64 lastTick = 0;
  int typed = 0;
  // Lateness is the gap since the previous tick minus 16 ms, clamped at zero. For example, ticks
  // 40 ms apart count as 24 ms late. The first tick only records lastTick.
  QObject::connect(&frame, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    if (lastTick > 0) lateness.push_back(std::max(0.0, static_cast<double>(now - lastTick) / 1e6 - 16.0));
    lastTick = now;
    QElapsedTimer key;
    key.start();
    // Keystrokes 39, 79, 119 and so on are Return; all others are A. Only the key's handling is
    // timed.
    QTest::keyClick(editor, (typed++ % 40 == 39) ? Qt::Key_Return : Qt::Key_A);
    keystrokes.push_back(static_cast<double>(key.nsecsElapsed()) / 1e6);
  });

  // The clock starts before CheckFolder, so the first-row and full times include starting the
  // check.
  clock.start();
  panel->CheckFolder(folder, check);
  frame.start();
  while (panel->Checking()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double full = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  // The timer is stopped only after the full time is read, so it plays no part in that time.
  frame.stop();

  std::printf("folder %s: %zu files checked, %d listed, %zu misprints, %u check threads\n", folder.c_str(),
              panel->Model().FilesSeen(), panel->Model().FileCount(), panel->Model().MisprintTotal(), check.jobs);
  std::printf("%-40s %8.1f ms\n", "time to the first listed file", firstRow);
  std::printf("%-40s %8.1f ms\n", "time to the full list", full);
  Report("frame timer lateness (16 ms frames)", lateness);
  Report("keystroke handled in the editor", keystrokes);
  // A frame counts here only when its gap exceeded 32 ms, a whole frame beyond its 16 ms interval.
  const auto late = std::count_if(lateness.begin(), lateness.end(), [](double ms) { return ms > 16.0; });
  std::printf("%-40s %lld of %zu\n", "frames more than 16 ms late", static_cast<long long>(late), lateness.size());
  return 0;
}
