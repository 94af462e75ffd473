// The project config (.quillon.toml) of the open file, as quillon-check and
// the folder panel use it: its words are accepted, its languages choose the
// lexer and its check settings stand over the user's. It is read again each
// time a file is opened; a broken one is reported once and the file is
// checked without it.
#include "ui/MainWindow.h"

#include "cli/ConfigFinder.h"
#include "cli/ShownPath.h"
#include "engine/CheckSettings.h"
#include "persistence/SettingsModule.h"

#include <exception>

namespace qm {

void TfrmMain::FindProjectConfig(const std::string& fileName) {
  projectConfig_ = nullptr;
  projectConfigs_ = std::make_unique<cli::TConfigFinder>("", false);
  try {
    projectConfig_ = projectConfigs_->ForFile(fileName);
  } catch (const std::exception& error) {
    WarnOnce(error.what());
  }
  for (const std::string& warning : projectConfigs_->TakeWarnings()) WarnOnce(warning);
  if (const std::string* language =
          projectConfig_ ? projectConfig_->LanguageFor(cli::AbsoluteNormal(fileName)) : nullptr)
    checker_->SelectLanguage(*language);
}

std::string TfrmMain::ApplyCheckSettings() {
  TSpellCheckPlugin& plugin = checker_->Plugin();
  plugin.AcceptedWords = projectConfig_ ? projectConfig_->acceptedWords : nullptr;
  if (!projectConfig_) return ApplyCheckOptions(plugin, Options());
  TOptionsList options;
  options.CopyLinesFrom(Options());
  projectConfig_->Overlay(options);
  return ApplyCheckOptions(plugin, options);
}

}  // namespace qm
