// quillon-check: the spell-check engine over files and folders, for CI.
#include "cli/CheckRunner.h"
#include "cli/CommandLine.h"
#include "cli/FileWalker.h"
#include "cli/Report.h"
#include "cli/SarifReport.h"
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

// Prints each file's misprints, error or note as soon as it and every file
// before it are done, then how many files were skipped. The status: 2 for a
// read error or a skipped file named on the command line, else 1 when
// something was found.
int CheckAndPrint(const std::vector<qm::cli::TFileToCheck>& files, const qm::TOptionsList& options,
                  const qm::cli::TCheckCommand& command) {
  bool found = false;
  bool failed = false;
  size_t skipped = 0;
  const qm::cli::TLineFormatter formatLine = qm::cli::LineFormatterFor(command.format);
  std::optional<qm::cli::TSarifReport> sarif;  // the formats without lines
  if (!formatLine) sarif.emplace(QM_VERSION, std::filesystem::current_path().string(), command.suggest);
  qm::cli::CheckFiles(files, options, command, [&](qm::cli::TFileResult&& result) {
    if (!result.error.empty()) {
      Complain(result.path + ": " + result.error);
      failed = true;
      return;
    }
    if (!result.note.empty()) {
      Complain(result.path + ": " + result.note);
      ++skipped;
      failed = failed || result.named;
    }
    for (const auto& misprint : result.misprints) {
      if (sarif)
        sarif->Add(result.path, misprint);
      else
        std::cout << formatLine(result.path, misprint, command.suggest) << "\n";
    }
    if (!result.misprints.empty()) {
      found = true;
      std::cout.flush();
    }
  });
  if (sarif) std::cout << sarif->Text();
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

  std::vector<qm::cli::TPathError> pathErrors;
  const auto files = qm::cli::CollectFiles(command.paths, pathErrors);
  int status = pathErrors.empty() ? kClean : kError;
  for (const auto& error : pathErrors) Complain(error.path + ": " + error.reason);

  status = std::max(status, CheckAndPrint(files, options, command));
  qm::StopSpellerModule();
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
