// quillon-check: the spell-check engine over files and folders, for CI.
#include "cli/Baseline.h"
#include "cli/CheckRunner.h"
#include "cli/CommandLine.h"
#include "cli/ConfigFinder.h"
#include "cli/FileWalker.h"
#include "cli/Report.h"
#include "cli/ShownPath.h"
#include "diagnostics/Log.h"
#include "engine/CheckSettings.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerModule.h"
#include "lexers/LexerSet.h"
#include "persistence/DataLocations.h"
#include "persistence/OptionsStore.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kClean = 0;
constexpr int kMisprints = 1;
constexpr int kError = 2;

void Complain(const std::string& what) { std::cerr << "quillon-check: " << what << "\n"; }

int ListLanguages() {
  qm::TLexerSet lexers;
  for (int i = 0; i < lexers.Count(); ++i) std::cout << lexers.At(i)->LanguageName() << "\n";
  return kClean;
}

bool KnownLanguage(const std::string& name) {
  qm::TLexerSet lexers;
  return lexers.Find(name) != nullptr;
}

// The files to check, each with the project config governing it. Every
// config they need is read before any file is checked, so that a broken one
// (EProjectConfigError) ends the run before any output; their warnings are
// printed here; configs keeps them for the run. status: 2 when a path could
// not be walked.
std::vector<qm::cli::TFileToCheck> FilesToCheck(const qm::cli::TCheckCommand& command, qm::cli::TConfigFinder& configs,
                                                int& status) {
  // The baselines are full of misprints: a walk never checks them.
  std::vector<std::filesystem::path> baselines;
  for (const std::string* file : {&command.baselineFile, &command.writeBaselineFile})
    if (!file->empty()) baselines.push_back(qm::cli::AbsoluteNormal(*file));
  qm::cli::TWalkRules rules;
  rules.exclude = [&](const std::string& path, bool folder) -> std::string {
    if (!folder && std::find(baselines.begin(), baselines.end(), qm::cli::AbsoluteNormal(path)) != baselines.end())
      return "the baseline";
    return configs.LeftOut(path, folder);
  };
  if (command.verbose)
    rules.leftOut = [](const std::string& path, const std::string& reason) { Complain(path + ": " + reason); };
  rules.warn = [](const std::string& warning) { Complain("warning: " + warning); };
  std::vector<qm::cli::TPathError> pathErrors;
  auto files = qm::cli::CollectFiles(command.paths, pathErrors, rules);
  for (const auto& error : pathErrors) Complain(error.path + ": " + error.reason);
  status = pathErrors.empty() ? kClean : kError;
  for (auto& file : files) file.config = configs.ForFile(file.path);
  for (const std::string& warning : configs.TakeWarnings()) Complain("warning: " + warning);
  return files;
}

// --baseline and --write-baseline: the misprints to leave out, and those
// found, keyed by the file as ShownPath names it.
struct TBaselines {
  std::optional<qm::cli::TBaseline> known;
  std::optional<qm::cli::TBaseline> found;

  void Apply(qm::cli::TFileResult& result) {
    if (result.misprints.empty() || (!known && !found)) return;
    const std::string file = qm::cli::ShownPath(qm::cli::AbsoluteNormal(result.path));
    if (found)
      for (const auto& misprint : result.misprints) found->Add(file, misprint);
    if (known) result.misprints = known->Unknown(file, std::move(result.misprints));
  }
};

// Writes the baseline of the misprints found, unless the run failed (a
// baseline of some files only would hide the others' misprints later). The
// status: 0 once written, else 2.
int WriteBaseline(const qm::cli::TBaseline& found, const std::string& path, int status) {
  if (status == kError) {
    Complain(path + ": not written, as not every file could be checked");
    return kError;
  }
  try {
    found.Save(path);
  } catch (const std::exception& error) {
    Complain(path + ": " + error.what());
    return kError;
  }
  return kClean;
}

// Prints each file's misprints, error or note as soon as it and every file
// before it are done, then how many files were skipped. The status: 2 for a
// read error or a skipped file named on the command line, else 1 when
// something was found.
int CheckAndPrint(const std::vector<qm::cli::TFileToCheck>& files, const qm::TOptionsList& options,
                  const qm::cli::TCheckCommand& command, TBaselines& baselines) {
  bool found = false;
  bool failed = false;
  size_t skipped = 0;
  qm::cli::CheckFiles(files, options, command, [&](qm::cli::TFileResult&& result) {
    if (!result.error.empty()) {
      Complain(result.path + ": " + result.error);
      failed = true;
      return;
    }
    baselines.Apply(result);
    if (!result.note.empty()) {
      Complain(result.path + ": " + result.note);
      ++skipped;
      failed = failed || result.named;
    }
    for (const auto& misprint : result.misprints)
      std::cout << (command.format == qm::cli::TOutputFormat::Json
                        ? qm::cli::FormatJson(result.path, misprint, command.suggest)
                        : qm::cli::FormatText(result.path, misprint, command.suggest))
                << "\n";
    if (!result.misprints.empty()) {
      found = true;
      std::cout.flush();
    }
  });
  if (skipped > 0) Complain(std::to_string(skipped) + (skipped == 1 ? " file" : " files") + " skipped");
  return failed ? kError : found ? kMisprints : kClean;
}

int Run(const qm::cli::TCheckCommand& command) {
  if (command.help) {
    std::cout << qm::cli::UsageText();
    return kClean;
  }
  if (command.version) {
    std::cout << "quillon-check " QM_VERSION "\n";
    return kClean;
  }
  if (command.listLanguages) return ListLanguages();
  if (!command.language.empty() && !KnownLanguage(command.language)) {
    Complain("unknown language \"" + command.language + "\" (see --list-languages)");
    return kError;
  }

  if (!command.dataFolder.empty()) qm::SetDataFolder(command.dataFolder);
  // A mistyped --data would otherwise report every word of every file.
  std::error_code error;
  if (!std::filesystem::is_directory(qm::DataFolder(), error)) {
    Complain(qm::DataFolder() + ": no such data folder");
    return kError;
  }
  // The project's files, configs and baseline, before the dictionaries are opened.
  int status = kClean;
  qm::cli::TConfigFinder configs(command.configFile, command.noConfig);
  const auto files = FilesToCheck(command, configs, status);
  TBaselines baselines;
  if (!command.baselineFile.empty()) baselines.known = qm::cli::TBaseline::Load(command.baselineFile);
  if (!command.writeBaselineFile.empty()) baselines.found.emplace();

  qm::TOptionsList options;
  qm::LoadOptions(options, qm::ConfigFile());
  const bool library = qm::StartSpellerModule();
  if (!library) Complain("the Hunspell library could not be loaded; every word is reported");
  qm::SetRegistryReadOnly(true);
  qm::LoadDictionaries(qm::DictionariesFile(), qm::DataFolder());
  if (library && !qm::AnyDictionaryOpen())
    Complain("no dictionary could be opened in " + qm::DataFolder() + "; every word is reported");
  // Settings and dictionaries that are damaged: warned about once per run, here and in the log.
  std::vector<std::string> warnings;
  if (std::string scope = qm::ResolveCheckScope(options).Warning; !scope.empty()) warnings.push_back(scope);
  for (const auto& failure : qm::DictionaryOpenFailures()) warnings.push_back(qm::DescribeDictionaryFailure(failure));
  for (const std::string& warning : warnings) {
    Complain("warning: " + warning);
    qm::WriteLogLine("quillon-check: warning: " + warning);
  }

  status = std::max(status, CheckAndPrint(files, options, command, baselines));
  qm::StopSpellerModule();
  if (baselines.found) status = WriteBaseline(*baselines.found, command.writeBaselineFile, status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    return Run(qm::cli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const qm::cli::ECommandLineError& error) {
    Complain(error.what());
    std::cerr << "Try quillon-check --help.\n";
    return kError;
  } catch (const std::exception& error) {
    Complain(error.what());
    return kError;
  }
}
