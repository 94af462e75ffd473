// The window tests' fixture: a data folder of its own and the process
// modules the main window expects, the window made on first use.
#pragma once

#include "TempDir.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerLibrary.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"
#include "persistence/SettingsModule.h"
#include "ui/AlphaDialog.h"
#include "ui/Localizator.h"
#include "ui/MainWindow.h"

#include <QAction>
#include <QMenu>

#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace qm::test {

// Three misprints in comments, the first on line 3; the code is not checked.
constexpr const char* kSample =
    "/* A short comment. */\n"
    "int main(void) {\n"
    "  /* Thiss line has a smal misprint. */\n"
    "  return 0; /* teh end */\n"
    "}\n";

// A data folder of its own (the en_US and user dictionaries, the dictionary
// titles), the settings loaded from it, the message table and the speller
// library: what the process modules give the window. The window is made by
// the test, once the folder holds what the test needs.
class TMainWindowFixture : public testing::Test {
protected:
  void SetUp() override {
    const std::filesystem::path data = std::filesystem::path(QM_TESTS_DIR).parent_path() / "data";
    std::filesystem::copy_file("/usr/share/hunspell/en_US.aff", dir_.File("en_US.aff"));
    std::filesystem::copy_file("/usr/share/hunspell/en_US.dic", dir_.File("en_US.dic"));
    for (const char* name : {"user.aff", "user.dic", "dictionaries.info"})
      std::filesystem::copy_file(data / name, dir_.File(name));
    SetDataFolder(dir_.Path().string());
    LoadDictionaryDescriptions();
    Options().Clear();
    LoadOptions(Options(), ConfigFile());
    CreateLocalizator();
    LoadSpellerLibrary();
    IgnoredWords().Clear();
    UserWords().Clear();
    sample_ = dir_.File("sample.c");
    WriteFile(sample_, kSample);
  }

  void TearDown() override {
    window_.reset();
    SetDialogAnswerer({});
    ReleaseDictionaries();
    IgnoredWords().Clear();
    UserWords().Clear();
    UnloadSpellerLibrary();
    FreeLocalizator();
    Options().Clear();
    SetDataFolder("");
  }

  TfrmMain& Window() {
    if (!window_) window_ = std::make_unique<TfrmMain>();
    return *window_;
  }

  TfrmMain& OpenSample() {
    Window().OpenFile(sample_);
    return *window_;
  }

  // Answers every dialog with answer and keeps the last request.
  void AnswerDialogsWith(const QString& answer) {
    SetDialogAnswerer([this, answer](const TDialogRequest& request) {
      lastDialog_ = request;
      return answer;
    });
  }

  // Ends the window as the program does at exit: the window first, then the
  // dictionaries, which write the user words.
  void EndRun() {
    window_.reset();
    ReleaseDictionaries();
  }

  // The settings as they are in config.dat now.
  static TOptionsList StoredOptions() {
    TOptionsList stored;
    LoadOptions(stored, ConfigFile());
    return stored;
  }

  QStringList MenuCaptions() const {
    QStringList captions;
    for (QAction* item : window_->pmEditors->actions())
      if (item->isVisible()) captions << (item->isSeparator() ? QString("|") : item->text());
    return captions;
  }

  QAction* MenuItem(const QString& caption) const {
    for (QAction* item : window_->pmEditors->actions())
      if (item->isVisible() && item->text() == caption) return item;
    return nullptr;
  }

  TempDir dir_;
  std::string sample_;
  std::unique_ptr<TfrmMain> window_;
  std::optional<TDialogRequest> lastDialog_;
};

}  // namespace qm::test
