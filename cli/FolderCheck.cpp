/*
 * Walks the paths with a config finder that both excludes entries and follows each folder entered,
 * reports walk errors and config warnings through events.warned, gives every file its governing
 * config, and then hands the list and the cancel flag to CheckFiles.
 */
#include "cli/FolderCheck.h"

#include "cli/ConfigFinder.h"
#include "cli/FileWalker.h"

namespace qm::cli {

namespace {

std::vector<TFileToCheck> FindFiles(const std::vector<std::string>& paths, TConfigFinder& configs,
                                    const std::atomic<bool>& cancel, const TFolderCheckEvents& events) {
  TWalkRules rules;
  // Once cancelled, everything is left out: a walk of a huge tree ends soon.
  rules.exclude = [&](const std::string& path, bool folder) -> std::string {
    if (cancel) return "cancelled";
    return configs.LeftOut(path, folder);
  };
  // Lets the finder give a folder its parent's config without looking up its whole path.
  rules.enter = [&](const std::string& folder, const std::string& access) { configs.EnterFolder(folder, access); };
  rules.warn = events.warned;
  std::vector<TPathError> errors;
  std::vector<TFileToCheck> files = CollectFiles(paths, errors, rules);
  for (const TPathError& error : errors) events.warned(error.path + ": " + error.reason);
  for (TFileToCheck& file : files) file.config = configs.ForFile(file.path);
  // Taken after ForFile, because ForFile may read more configs and queue their warnings.
  for (const std::string& warning : configs.TakeWarnings()) events.warned(warning);
  return files;
}

}  // namespace

void RunFolderCheck(const TFolderCheck& check, const std::atomic<bool>& cancel, const TFolderCheckEvents& events) {
  TConfigFinder configs("", false);
  const std::vector<TFileToCheck> files = FindFiles(check.paths, configs, cancel, events);
  // Once cancelled, listed is never told.
  if (cancel) return;
  events.listed(files.size());
  TCheckCommand command;
  command.jobs = static_cast<int>(check.jobs);
  CheckFiles(files, check.options, command, events.checked, {check.dictionaries, &cancel});
}

}  // namespace qm::cli
