// quillon-check: the spell-check engine over files and folders, for CI.
#include "cli/Baseline.h"
#include "cli/CheckRunner.h"
#include "cli/CommandLine.h"
#include "cli/ConfigFinder.h"
#include "cli/FileWalker.h"
#include "cli/Progress.h"
#include "cli/Report.h"
#include "cli/SarifReport.h"
#include "cli/ShownPath.h"
#include "diagnostics/Log.h"
#include "engine/CheckSettings.h"
#include "engine/DictionaryRegistry.h"
#include "engine/SpellerModule.h"
#include "lexers/LexerSet.h"
#include "persistence/DataLocations.h"
#include "persistence/InstalledData.h"
#include "persistence/OptionsStore.h"
#include "platform/OpenFolder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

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
  rules.enter = [&](const std::string& folder, const std::string& access) { configs.EnterFolder(folder, access); };
  if (command.verbose)
    rules.leftOut = [](const std::string& path, const std::string& reason) { Complain(path + ": " + reason); };
  rules.warn = [](const std::string& warning) { Complain("warning: " + warning); };
  qm::cli::TPathFilter filter(command.include, command.exclude);
  rules.filter = &filter;
  rules.namedToo = command.forceExclude;
  std::vector<qm::cli::TPathError> pathErrors;
  auto files = qm::cli::CollectFiles(command.paths, pathErrors, rules);
  for (const auto& error : pathErrors) Complain(error.path + ": " + error.reason);
  for (const std::string& glob : filter.Unmatched()) Complain("note: " + glob + " matched nothing");
  status = pathErrors.empty() ? kClean : kError;
  // The standard input takes the config of the name it is checked under.
  for (auto& file : files)
    file.config = configs.ForFile(
        file.named && file.path == qm::cli::kStandardInput ? qm::cli::StandardInputName(command) : file.path);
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
    if (found) found->Add(file, result.misprints);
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
    Complain(error.what());  // names the file and the cause
    return kError;
  }
  return kClean;
}

// What the checked files come to, and where it is printed: misprint lines
// (or a SARIF log at the end) on stdout; errors, notes, the summary and, on a
// terminal, the progress line on stderr.
class TOutput {
public:
  TOutput(const qm::cli::TCheckCommand& command, TBaselines& baselines, size_t files, TClock::time_point start);
  // A file's result, as soon as it and every file before it are done.
  void Take(qm::cli::TFileResult&& result);
  // The SARIF log, the count of skipped files and the summary. The status: 2
  // for a read error or a skipped file named on the command line, else 1
  // when something was found.
  int Finish();

private:
  void Note(const std::string& what);
  void PrintMisprints(const qm::cli::TFileResult& result);

  const qm::cli::TCheckCommand& command_;
  TBaselines& baselines_;
  const TClock::time_point start_;
  const qm::cli::TLineFormatter formatLine_;
  std::optional<qm::cli::TSarifReport> sarif_;  // the formats without lines
  std::optional<qm::cli::TProgress> progress_;
  const bool stdoutIsTerminal_ = ::isatty(STDOUT_FILENO) == 1;  // the progress line shares it
  qm::cli::TRunCounts counts_;
  size_t done_ = 0;
  size_t skipped_ = 0;
  bool failed_ = false;
};

TOutput::TOutput(const qm::cli::TCheckCommand& command, TBaselines& baselines, size_t files, TClock::time_point start)
    : command_(command), baselines_(baselines), start_(start), formatLine_(qm::cli::LineFormatterFor(command.format)) {
  if (!formatLine_) sarif_.emplace(QM_VERSION, std::filesystem::current_path().string(), command.suggest);
  if (!command.quiet && ::isatty(STDERR_FILENO)) progress_.emplace(std::cerr, files);
}

void TOutput::Note(const std::string& what) {
  if (progress_) progress_->Clear();
  Complain(what);
}

void TOutput::PrintMisprints(const qm::cli::TFileResult& result) {
  if (result.misprints.empty()) return;
  ++counts_.filesWithMisprints;
  counts_.misprints += result.misprints.size();
  if (sarif_) {
    for (const auto& misprint : result.misprints) sarif_->Add(result.path, misprint);
    return;
  }
  if (progress_ && stdoutIsTerminal_) progress_->Clear();
  for (const auto& misprint : result.misprints)
    std::cout << formatLine_(result.path, misprint, command_.suggest) << "\n";
  std::cout.flush();
}

void TOutput::Take(qm::cli::TFileResult&& result) {
  ++done_;
  if (!result.error.empty()) {
    Note(result.path + ": " + result.error);
    failed_ = true;
  } else if (!result.note.empty()) {
    // Binary files in a folder (images, archives) are left out quietly, as
    // what Git ignores is; --verbose names them.
    if (!result.binary || result.named || command_.verbose) {
      Note(result.path + ": " + result.note);
      ++skipped_;
      // A hook names every staged file, lockfiles and images too.
      failed_ = failed_ || (result.named && !command_.forceExclude);
    }
  } else {
    ++counts_.filesChecked;
    baselines_.Apply(result);
    PrintMisprints(result);
  }
  if (progress_) progress_->Update(done_, counts_.misprints);
}

int TOutput::Finish() {
  if (progress_) progress_->Clear();
  if (sarif_) std::cout << sarif_->Text() << std::flush;
  if (skipped_ > 0) Complain(qm::cli::Counted(skipped_, "file", "files") + " skipped");
  if (!command_.quiet)
    std::cerr << qm::cli::SummaryLine(counts_, std::chrono::duration<double>(TClock::now() - start_).count()) << "\n";
  if (failed_) return kError;
  return counts_.misprints > 0 ? kMisprints : kClean;
}

int CheckAndPrint(const std::vector<qm::cli::TFileToCheck>& files, const qm::TOptionsList& options,
                  const qm::cli::TCheckCommand& command, TBaselines& baselines, TClock::time_point start) {
  if (const unsigned processors = qm::cli::ProcessorCount();
      !command.quiet && command.jobs > 0 && unsigned(command.jobs) > processors)
    Complain("note: --jobs " + std::to_string(command.jobs) + " lowered to " + std::to_string(processors) +
             ", the number of processors");
  TOutput output(command, baselines, files.size(), start);
  qm::cli::CheckFiles(files, options, command, [&](qm::cli::TFileResult&& result) { output.Take(std::move(result)); });
  return output.Finish();
}

// The speller module from here to the end of the run, however it ends.
struct TSpellerModuleRun {
  const bool library = qm::StartSpellerModule();
  ~TSpellerModuleRun() { qm::StopSpellerModule(); }
};

// Whether every dictionary the files' configs name can be opened; each one
// that cannot is named, before any file is checked.
bool ConfigDictionariesKnown(const std::vector<qm::cli::TFileToCheck>& files) {
  std::set<const qm::cli::TProjectConfig*> seen;
  bool known = true;
  for (const auto& file : files) {
    if (!file.config || file.config->dictionaries.empty() || !seen.insert(file.config).second) continue;
    try {
      qm::NamedDictionaries(file.config->dictionaries);
    } catch (const std::exception& error) {
      Complain(file.config->shownPath + ": " + error.what());
      known = false;
    }
  }
  return known;
}

int Run(const qm::cli::TCheckCommand& command, TClock::time_point start) {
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

  // A walk holds one folder open for each level of the tree it is in.
  qm::TOpenFolder::RaiseOpenFileLimit();
  if (command.dataFolder.empty())
    qm::UseReadOnlyDataFolder();
  else
    qm::SetDataFolder(command.dataFolder);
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
  const TSpellerModuleRun spellerModule;
  const bool library = spellerModule.library;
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
  if (const std::string note = qm::ResolveCheckScope(options).Note; !note.empty()) Complain("note: " + note);

  if (!ConfigDictionariesKnown(files)) return kError;

  status = std::max(status, CheckAndPrint(files, options, command, baselines, start));
  if (baselines.found) status = WriteBaseline(*baselines.found, command.writeBaselineFile, status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const TClock::time_point start = TClock::now();
  try {
    return Run(qm::cli::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc)), start);
  } catch (const qm::cli::ECommandLineError& error) {
    Complain(error.what());
    std::cerr << "Try quillon-check --help.\n";
    return kError;
  } catch (const std::exception& error) {
    Complain(error.what());
    return kError;
  }
}
