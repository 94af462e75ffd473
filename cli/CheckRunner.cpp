#include "cli/CheckRunner.h"

#include "cli/OrderedWork.h"
#include "cli/ShownPath.h"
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

namespace qm::cli {

int64_t SizeLimit(const TOptionsList& options, const TCheckCommand& command) {
  if (command.maxFileSizeKB >= 0) return command.maxFileSizeKB == 0 ? -1 : command.maxFileSizeKB * 1024;
  if (!ReadOptionBool(options, keys::SkipLargeFiles)) return -1;
  return int64_t{ReadOptionInteger(options, keys::MaxFileSize, keys::DefaultMaxFileSize)} * 1024;
}

namespace {

TOptionsList CopyOf(const TOptionsList& options) {
  TOptionsList copy;
  copy.CopyLinesFrom(options);
  return copy;
}

}  // namespace

TCheckRunner::TCheckRunner(const TOptionsList& options, const TCheckCommand& command, TSuggestionCache* suggestions)
    : options_(CopyOf(options)),
      command_(command),
      suggestions_(suggestions),
      limit_(SizeLimit(options_, command)),
      checker_(editor_) {}

namespace {

std::vector<std::u16string> FirstSuggestions(const std::u16string& word) {
  std::vector<TSuggestionGroup> groups;
  {
    std::lock_guard<std::mutex> lock(DictionaryLock());
    groups = SuggestionsByDictionary(word);
  }
  std::vector<std::u16string> shown;
  for (const TSuggestionGroup& group : groups)
    for (const std::u16string& text : group.Suggestions) {
      if (shown.size() == kSuggestionsShown) return shown;
      if (std::find(shown.begin(), shown.end(), text) == shown.end()) shown.push_back(text);
    }
  return shown;
}

}  // namespace

std::vector<std::u16string> TCheckRunner::Suggestions(const std::u16string& word) {
  return suggestions_ ? suggestions_->Get(word, FirstSuggestions) : FirstSuggestions(word);
}

const TOptionsList& TCheckRunner::OptionsFor(const TProjectConfig* config) {
  if (!config) return options_;
  auto [it, added] = configOptions_.try_emplace(config);
  if (added) {
    it->second.CopyLinesFrom(options_);
    config->Overlay(it->second);
  }
  return it->second;
}

TFileResult TCheckRunner::Check(const std::string& path, const TProjectConfig* config) {
  TFileResult result;
  result.path = path;
  std::string bytes;
  try {
    bytes = ReadRegularFile(path, limit_);
  } catch (const EFileTooLarge&) {
    result.note = "skipped, larger than " + std::to_string(limit_ / 1024) + " KB";
    return result;
  } catch (const ENotRegularFile& error) {
    result.note = "skipped, not a regular file (" + error.Kind() + ")";
    return result;
  } catch (const std::exception& error) {
    result.error = error.what();
    return result;
  }
  if (LooksBinary(bytes)) {
    result.note = "skipped, binary file";
    return result;
  }
  checker_.LoadText(path, bytes);
  bytes = std::string();
  // --language, else the config's languages, else what LoadText chose.
  if (!command_.language.empty())
    checker_.SelectLanguage(command_.language);
  else if (const std::string* language = config ? config->LanguageFor(AbsoluteNormal(path)) : nullptr)
    checker_.SelectLanguage(*language);
  TSpellCheckPlugin& plugin = checker_.Plugin();
  ApplyCheckOptions(plugin, OptionsFor(config));
  plugin.AcceptedWords = config ? config->acceptedWords : nullptr;
  plugin.CheckAll();
  for (int32_t i = 0; i < plugin.Misprints.Count(); ++i) {
    const auto& record = *static_cast<const MisprintRecord*>(plugin.Misprints.ItemAt(i));
    TFoundMisprint found;
    found.line = record.line;
    found.column = record.column;
    found.lineText = editor_.LineText(record.line);
    found.word = found.lineText.substr(static_cast<size_t>(record.column - 1), static_cast<size_t>(record.length));
    if (command_.suggest) found.suggestions = Suggestions(found.word);
    result.misprints.push_back(std::move(found));
  }
  return result;
}

void CheckFiles(const std::vector<TFileToCheck>& files, const TOptionsList& options, const TCheckCommand& command,
                const std::function<void(TFileResult&&)>& deliver) {
  const unsigned jobs =
      command.jobs > 0 ? static_cast<unsigned>(command.jobs) : std::max(1u, std::thread::hardware_concurrency());
  TSuggestionCache suggestions;
  std::mutex copying;
  const auto newCheck = [&]() -> TItemCheck {
    std::unique_lock<std::mutex> lock(copying);
    auto runner = std::make_shared<TCheckRunner>(options, command, &suggestions);
    lock.unlock();
    return [&files, runner](size_t i) {
      TFileResult result;
      try {
        result = runner->Check(files[i].path, files[i].config);
      } catch (const std::exception& error) {
        result.path = files[i].path;
        result.error = error.what();
      }
      result.named = files[i].named;
      return result;
    };
  };
  CheckInOrder(files.size(), jobs, newCheck, deliver);
}

}  // namespace qm::cli
