// A check of the files below folders as quillon-check runs it (the nearest
// project config of each file, Git's ignore rules, hidden, binary and special
// files skipped, files in sorted order), for a caller beside a window: the
// spellers are opened from a snapshot of the dictionaries, the results come
// one by one as events, and the check can be stopped at any time.
#pragma once

#include "cli/CheckRunner.h"
#include "engine/DictionarySnapshot.h"
#include "persistence/OptionsList.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm::cli {

struct TFolderCheckEvents {
  // The walk is over: the number of files that will be checked.
  std::function<void(size_t files)> listed;
  // Each file's result, in the files' order.
  std::function<void(TFileResult&& result)> checked;
  // Something the user should know that does not stop the check: a folder
  // that could not be read, a config's unknown key.
  std::function<void(const std::string& warning)> warned;
};

struct TFolderCheck {
  std::vector<std::string> paths;  // folders or files
  TOptionsList options;            // the user's settings
  std::shared_ptr<const TDictionarySnapshot> dictionaries;
  unsigned jobs = 0;  // 0: one per processor
};

// Runs the check on the calling thread, telling events as it goes; after
// cancel is set, nothing more is told and it returns soon. Raises
// EProjectConfigError (with nothing checked) for a broken project config.
void RunFolderCheck(const TFolderCheck& check, const std::atomic<bool>& cancel, const TFolderCheckEvents& events);

}  // namespace qm::cli
