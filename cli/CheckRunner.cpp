/*
 * Checks documents for misprints through a headless editor and its spell-check plugin, and spreads
 * a list of files over worker threads. A check reads a file or the standard input under a size
 * limit, skips binary bytes, loads the text into the editor, picks a language, attaches the
 * spellers and settings chosen for the project config, runs the full check and turns each misprint
 * record into a TFoundMisprint. Each runner opens speller sets and per-config settings lazily and
 * keeps them for its later files, opening spellers under DictionaryLock. CheckFiles makes the
 * runners one at a time under a mutex and passes results on in file order unless cancelled.
 */
#include "cli/CheckRunner.h"

#include "cli/OrderedWork.h"
#include "cli/ShownPath.h"
#include "cli/StandardInput.h"
#include "engine/CheckSettings.h"
#include "engine/DictionaryRegistry.h"
#include "engine/MisprintRecord.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include <sched.h>

namespace qm::cli {

// A function-local static, so a misprint without a line still yields a reference that outlives the
// call.
const std::u16string& TFoundMisprint::LineText() const {
  static const std::u16string none;
  return lineText ? *lineText : none;
}

int64_t SizeLimit(const TOptionsList& options, const TCheckCommand& command) {
  // A non-negative maxFileSizeKB means --max-file-size was given: 0 becomes -1 (no limit) and 512
  // becomes 524288 bytes.
  if (command.maxFileSizeKB >= 0) return command.maxFileSizeKB == 0 ? -1 : command.maxFileSizeKB * 1024;
  if (!ReadOptionBool(options, keys::SkipLargeFiles)) return -1;
  // Widened to int64_t before multiplying, so a large KB setting cannot overflow an int.
  return int64_t{ReadOptionInteger(options, keys::MaxFileSize, keys::DefaultMaxFileSize)} * 1024;
}

namespace {

TOptionsList CopyOf(const TOptionsList& options) {
  TOptionsList copy;
  copy.CopyLinesFrom(options);
  return copy;
}

}  // namespace

// Relies on declaration order: options_ is built before limit_ reads it, and editor_ before
// checker_ binds to it.
TCheckRunner::TCheckRunner(const TOptionsList& options, const TCheckCommand& command, TSuggestionCache* suggestions)
    : options_(CopyOf(options)),
      command_(command),
      suggestions_(suggestions),
      limit_(SizeLimit(options_, command)),
      checker_(editor_) {}

// A runner that opened no spellers of its own returns at once; otherwise the plugin is detached
// first, so it never points at spellers being freed under the lock.
TCheckRunner::~TCheckRunner() {
  if (!spellers_ && configSpellers_.empty()) return;
  checker_.Plugin().UseSpellers(nullptr);
  std::lock_guard<std::mutex> lock(DictionaryLock());
  spellers_.reset();
  configSpellers_.clear();
}

void TCheckRunner::UseOwnSpellers() { ownSpellers_ = true; }

void TCheckRunner::UseSnapshot(std::shared_ptr<const TDictionarySnapshot> snapshot) { snapshot_ = std::move(snapshot); }

namespace {

bool NamesDictionaries(const TProjectConfig* config) { return config && !config->dictionaries.empty(); }

}  // namespace

const TSpellerSet& TCheckRunner::Spellers(const TProjectConfig* config) {
  if (NamesDictionaries(config)) {
    std::unique_ptr<TSpellerSet>& named = configSpellers_[config];
    if (!named) {
      std::lock_guard<std::mutex> lock(DictionaryLock());
      // One set per config pointer, built at most once per runner: from the snapshot when there is
      // one, else a copy of the named dictionaries with the ignored words.
      named = std::make_unique<TSpellerSet>(
          snapshot_ ? snapshot_->OpenNamed(config->dictionaries)
                    : TSpellerSet(NamedDictionaries(config->dictionaries), IgnoredWords()).OwnCopy());
    }
    return *named;
  }
  // The first runner of a CheckFiles run without a snapshot takes this path and shares the
  // registry's own spellers.
  if (!ownSpellers_ && !snapshot_) return RegistrySpellers();
  if (!spellers_) {
    std::lock_guard<std::mutex> lock(DictionaryLock());
    spellers_ = std::make_unique<TSpellerSet>(snapshot_ ? snapshot_->OpenEnabled() : RegistrySpellers().OwnCopy());
  }
  return *spellers_;
}

std::vector<std::u16string> TCheckRunner::Suggestions(const std::u16string& word, const TSpellerSet& spellers,
                                                      bool shared) {
  // Walks the groups in order, drops repeats and stops at kSuggestionsShown: groups {a, b} and {b,
  // c, d} give a, b, c.
  const auto firstSuggestions = [&spellers](const std::u16string& asked) {
    std::vector<std::u16string> shown;
    for (const TSuggestionGroup& group : spellers.Suggestions(asked))
      for (const std::u16string& text : group.Suggestions) {
        if (shown.size() == kSuggestionsShown) return shown;
        if (std::find(shown.begin(), shown.end(), text) == shown.end()) shown.push_back(text);
      }
    return shown;
  };
  return suggestions_ && shared ? suggestions_->Get(word, firstSuggestions) : firstSuggestions(word);
}

const TOptionsList& TCheckRunner::OptionsFor(const TProjectConfig* config) {
  if (!config) return options_;
  // Keyed by config pointer: the first call copies the base settings and overlays the config,
  // later calls return that list.
  auto [it, added] = configOptions_.try_emplace(config);
  if (added) {
    it->second.CopyLinesFrom(options_);
    config->Overlay(it->second);
  }
  return it->second;
}

// --max-file-size, else the project config's max-file-size, else the
// settings' limit.
int64_t TCheckRunner::SizeLimitFor(const TProjectConfig* config) const {
  // A config's limit counts only when the command line gave none (maxFileSizeKB below 0).
  if (command_.maxFileSizeKB < 0 && config && config->maxFileSize) return *config->maxFileSize;
  return limit_;
}

TFileResult TCheckRunner::Check(const std::string& path, const TProjectConfig* config) {
  // The reader gets the limit, so it can refuse a file without reading past it.
  return CheckRead(
      path, [&](int64_t limit) { return ReadRegularFile(path, limit); }, config);
}

TFileResult TCheckRunner::CheckStandardInput(const std::string& name, const TProjectConfig* config) {
  return CheckRead(
      name, [&](int64_t limit) { return ReadStandardInput(limit); }, config);
}

namespace {

// "1 KB" for whole kilobytes (the settings' and --max-file-size's unit),
// else bytes (a project config's).
std::string SizeText(int64_t bytes) {
  // 2048 gives "2 KB", 1500 gives "1500 bytes".
  return bytes % 1024 == 0 ? std::to_string(bytes / 1024) + " KB" : std::to_string(bytes) + " bytes";
}

}  // namespace

// A read that fails gives the result's note (a skipped file) or error.
TFileResult TCheckRunner::CheckRead(const std::string& name, const std::function<std::string(int64_t limit)>& read,
                                    const TProjectConfig* config) {
  TFileResult result;
  result.path = name;
  const int64_t limit = SizeLimitFor(config);
  try {
    // The try also covers CheckBytes, so an exception while checking becomes the result's error
    // too.
    return CheckBytes(name, read(limit), config);
  } catch (const EFileTooLarge&) {
    result.note = "skipped, larger than " + SizeText(limit);
  } catch (const ENotRegularFile& error) {
    result.note = "skipped, not a regular file (" + error.Kind() + ")";
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  return result;
}

TFileResult TCheckRunner::CheckBytes(const std::string& name, std::string bytes, const TProjectConfig* config) {
  TFileResult result;
  result.path = name;
  // Tested before loading, so a binary file never reaches the editor.
  if (LooksBinary(bytes)) {
    result.note = "skipped, binary file";
    result.binary = true;
    return result;
  }
  checker_.LoadText(name, bytes);
  // Drops the runner's bytes after LoadText, so they are not held during the check.
  bytes = std::string();
  // --language, else the config's languages, else what LoadText chose.
  if (!command_.language.empty())
    checker_.SelectLanguage(command_.language);
  else if (const std::string* language = config ? config->LanguageFor(AbsoluteNormal(name)) : nullptr)
    checker_.SelectLanguage(*language);
  TSpellCheckPlugin& plugin = checker_.Plugin();
  const TSpellerSet& spellers = Spellers(config);
  plugin.UseSpellers(&spellers);
  ApplyCheckOptions(plugin, OptionsFor(config));
  // Set for every document, so a null config clears the previous document's accepted words.
  plugin.AcceptedWords = config ? config->acceptedWords : nullptr;
  plugin.CheckAll();
  std::shared_ptr<const std::u16string> lineText;
  for (int32_t i = 0; i < plugin.Misprints.Count(); ++i) {
    const auto& record = *static_cast<const MisprintRecord*>(plugin.Misprints.ItemAt(i));
    TFoundMisprint found;
    found.line = record.line;
    found.column = record.column;
    // Misprints come in document order, so a new line copy is made only when the line changes and
    // the misprints of one line share it.
    if (result.misprints.empty() || result.misprints.back().line != record.line)
      lineText = std::make_shared<const std::u16string>(editor_.LineText(record.line));
    found.lineText = lineText;
    // Columns are 1-based, hence column - 1.
    found.word = lineText->substr(static_cast<size_t>(record.column - 1), static_cast<size_t>(record.length));
    // The shared cache holds what the registry's dictionaries suggest.
    if (command_.suggest) found.suggestions = Suggestions(found.word, spellers, !NamesDictionaries(config));
    result.misprints.push_back(std::move(found));
  }
  return result;
}

unsigned ProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<unsigned>(CPU_COUNT(&set));
  // hardware_concurrency can return 0, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned WorkerCount(int requestedJobs, size_t files) {
  const unsigned processors = ProcessorCount();
  const unsigned wanted = requestedJobs > 0 ? std::min(static_cast<unsigned>(requestedJobs), processors) : processors;
  // jobs 0 with 8 processors and 3 files gives 3; jobs 16 with 8 processors and 100 files gives 8;
  // no files gives 1.
  return static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(wanted, files)));
}

void CheckFiles(const std::vector<TFileToCheck>& files, const TOptionsList& options, const TCheckCommand& command,
                const std::function<void(TFileResult&&)>& deliver, const TCheckFilesSetup& setup) {
  const unsigned jobs = WorkerCount(command.jobs, files.size());
  TSuggestionCache suggestions;
  std::mutex copying;
  // Built here, before any worker asks for it; the first runner checks with
  // the registry's spellers, every further one with its own.
  if (!setup.dictionaries) RegistrySpellers();
  // Counts the runners made; read and changed only while copying is held.
  size_t runners = 0;
  const auto newCheck = [&]() -> TItemCheck {
    // Also serialises the options copy in the constructor, which must not run on two threads at
    // once.
    std::unique_lock<std::mutex> lock(copying);
    auto runner = std::make_shared<TCheckRunner>(options, command, &suggestions);
    if (setup.dictionaries)
      runner->UseSnapshot(setup.dictionaries);
    else if (runners++ > 0)
      runner->UseOwnSpellers();
    lock.unlock();
    // Owns the runner through the shared_ptr, so it lives as long as this check function.
    return [&files, &command, &setup, runner](size_t i) {
      TFileResult result;
      // A file reached after cancel gets only a "cancelled" note, and is never read.
      if (setup.cancel && setup.cancel->load(std::memory_order_relaxed)) {
        result.path = files[i].path;
        result.note = "cancelled";
        return result;
      }
      try {
        // Only a named "-" means the standard input; a "-" found by a walk is an ordinary path.
        const bool standardInput = files[i].named && files[i].path == kStandardInput;
        result = standardInput ? runner->CheckStandardInput(StandardInputName(command), files[i].config)
                               : runner->Check(files[i].path, files[i].config);
      } catch (const std::exception& error) {
        result.path = files[i].path;
        result.error = error.what();
      }
      result.named = files[i].named;
      return result;
    };
  };
  CheckInOrder(files.size(), jobs, newCheck, [&](TFileResult&& result) {
    // Results finished after cancel are dropped, not delivered.
    if (!setup.cancel || !setup.cancel->load(std::memory_order_relaxed)) deliver(std::move(result));
  });
}

}  // namespace qm::cli
