// Checks files one after another exactly as the window does: the size guard,
// the file's bytes loaded into a headless editor, the user's check settings,
// the full check, then the misprints in document order. Only regular files
// are read, and never more than the size limit; binary files are skipped.
// One runner per worker thread.
#pragma once

#include "cli/CommandLine.h"
#include "cli/FileWalker.h"
#include "cli/ProjectConfig.h"
#include "cli/SuggestionCache.h"
#include "engine/DictionarySnapshot.h"
#include "engine/HeadlessSynEdit.h"
#include "engine/SpellChecker.h"
#include "engine/SpellerSet.h"
#include "persistence/OptionsList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm::cli {

struct TFoundMisprint {
  int line = 0;
  int column = 0;
  std::u16string word;
  std::vector<std::u16string> suggestions;
  // The whole line the word is on, one copy shared by the misprints of a
  // line: a long line with thousands of misprints is held once.
  std::shared_ptr<const std::u16string> lineText;

  const std::u16string& LineText() const;  // empty when none is held
};

struct TFileResult {
  std::string path;
  bool named = false;  // named on the command line
  std::vector<TFoundMisprint> misprints;
  std::string error;    // the file could not be read
  std::string note;     // why the file was skipped
  bool binary = false;  // skipped as a binary file
};

// How many suggestions --suggest prints.
inline constexpr size_t kSuggestionsShown = 3;

// The size limit in bytes for this run, or -1 for none: --max-file-size when
// given (0: none), else the settings' SkipLargeFiles and MaxFileSize.
int64_t SizeLimit(const TOptionsList& options, const TCheckCommand& command);

class TCheckRunner {
public:
  // The runner reads a copy of options: a list of settings builds its look-up
  // index on first use, so runners on other threads must not share one (make
  // the copies one at a time). suggestions: shared by the runners of a run;
  // nullptr to ask the dictionaries every time.
  TCheckRunner(const TOptionsList& options, const TCheckCommand& command, TSuggestionCache* suggestions = nullptr);
  ~TCheckRunner();
  // Gives the runner spellers of its own, copies of the registry's opened
  // before its first check, so that it never shares a speller with another
  // thread. Without, it uses the registry's spellers.
  void UseOwnSpellers();
  // Opens the runner's spellers from a snapshot of the registry instead, so
  // that it never reads the registry itself: for runs beside a window whose
  // registry changes on its own thread.
  void UseSnapshot(std::shared_ptr<const TDictionarySnapshot> snapshot);
  // config: the project config governing the document, null for none.
  TFileResult Check(const std::string& path, const TProjectConfig* config = nullptr);
  // The standard input, reported under name, whose language it takes.
  TFileResult CheckStandardInput(const std::string& name, const TProjectConfig* config = nullptr);
  // A document's bytes, reported under name, whose language it takes.
  TFileResult CheckBytes(const std::string& name, std::string bytes, const TProjectConfig* config = nullptr);

private:
  int64_t SizeLimitFor(const TProjectConfig* config) const;
  TFileResult CheckRead(const std::string& name, const std::function<std::string(int64_t limit)>& read,
                        const TProjectConfig* config);
  // The first suggestions of spellers; shared: they are the registry's, whose
  // suggestions the run's cache keeps.
  std::vector<std::u16string> Suggestions(const std::u16string& word, const TSpellerSet& spellers, bool shared);
  // The spellers for a document under config: the config's dictionaries
  // when it names some (opened once per runner), else the runner's own or
  // the registry's.
  const TSpellerSet& Spellers(const TProjectConfig* config);
  // The settings with the config's over them, made once per config.
  const TOptionsList& OptionsFor(const TProjectConfig* config);

  TOptionsList options_;
  const TCheckCommand& command_;
  TSuggestionCache* suggestions_;
  const int64_t limit_;
  THeadlessSynEdit editor_;
  TSpellChecker checker_;
  bool ownSpellers_ = false;
  std::shared_ptr<const TDictionarySnapshot> snapshot_;
  std::unique_ptr<TSpellerSet> spellers_;  // opened on first use when ownSpellers_
  std::map<const TProjectConfig*, std::unique_ptr<TSpellerSet>> configSpellers_;
  std::map<const TProjectConfig*, TOptionsList> configOptions_;
};

// How CheckFiles runs beside other work.
struct TCheckFilesSetup {
  // The dictionaries to open every runner's spellers from; null: the
  // registry's (the first runner checks with the registry's own spellers).
  std::shared_ptr<const TDictionarySnapshot> dictionaries;
  // Once set, no further file is checked and no further result delivered.
  const std::atomic<bool>* cancel = nullptr;
};

// The processors this process may run on (its CPU affinity, as a container
// or taskset limits it); at least 1.
unsigned ProcessorCount();

// How many workers check files: --jobs (0: one per processor), never more
// than the processors, nor than the files to give them; at least 1. Each
// worker costs its start-up and memory, and more of them than processors
// only wait for each other.
unsigned WorkerCount(int requestedJobs, size_t files);

// Checks every file with WorkerCount worker threads and hands
// each result to deliver in the files' order, as soon as it and every
// earlier one are done; deliver must not throw.
void CheckFiles(const std::vector<TFileToCheck>& files, const TOptionsList& options, const TCheckCommand& command,
                const std::function<void(TFileResult&&)>& deliver, const TCheckFilesSetup& setup = {});

}  // namespace qm::cli
