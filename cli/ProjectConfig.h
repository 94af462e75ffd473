// A project's settings for quillon-check, read from a .quillon.toml file:
//
//   words = ["Quillon", "QM"]                 accepted as written
//   ignore-words = ["regex"]                  accepted in any letter case
//   words-file = "words.txt"                  one word a line, '#' comments
//   max-file-size = 1048576                   bytes; larger files are skipped
//   ignore-paths = ["build/", "*.min.js"]     left out of folder walks
//   languages = { "*.inc" = "ObjectPascal" }  the lexer of the files a glob matches
//   dictionaries = ["en_US", "code"]          the dictionaries, in order (kept only)
//   scope = ["Comment", "String"]             the token attributes checked
//   ignore-uppercase = false                  a check setting of the data folder,
//                                             overridden for the files below
//
// The check settings: ignore-uppercase, ignore-mixed-case, ignore-numbers,
// accept-code-names, accept-keywords, accept-compounds, skip-doc-tags,
// skip-escapes and skip-foreign-text, each true or false.
//
// Paths and globs are relative to the config's folder; globs are
// .gitignore's (PathGlob.h). Syntax errors, values of the wrong type, an
// unknown language and an unreadable words file raise EProjectConfigError;
// keys nobody knows only give a warning. A config is at most
// kMaxProjectConfigBytes long, and its keys are at most kMaxKeyParts parts
// deep (kMaxKeyPartsInAll in all), checked before it is parsed: a hostile
// one must not overflow the parser's stack. The words file is a regular
// file of at most max-file-size bytes.
#pragma once

#include "cli/PathGlob.h"
#include "engine/AcceptedWords.h"
#include "persistence/OptionsList.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm::cli {

inline constexpr const char* kProjectConfigName = ".quillon.toml";
inline constexpr size_t kMaxProjectConfigBytes = size_t{1} << 20;
inline constexpr size_t kMaxKeyParts = 64;
inline constexpr size_t kMaxKeyPartsInAll = 1000;
// The size limit of checked files when nothing else sets one.
inline constexpr int64_t kDefaultMaxFileSize = int64_t{1024} * 1024;

// "FILE:LINE:COLUMN: reason", or "FILE: reason" when no place is known.
class EProjectConfigError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct TProjectConfig {
  std::string shownPath;         // how messages name the file
  std::filesystem::path folder;  // absolute: where its relative paths start
  // words, ignore-words and the words file; null when they list none.
  std::shared_ptr<const TAcceptedWords> acceptedWords;
  std::vector<TPathGlob> ignorePaths;
  std::vector<std::pair<TPathGlob, std::string>> languages;  // in the file's order
  std::vector<std::string> dictionaries;
  std::optional<int64_t> maxFileSize;  // max-file-size: bytes, more than 0
  std::optional<std::vector<std::string>> scope;
  std::vector<std::pair<std::string, bool>> switches;  // a settings key and its value
  std::vector<std::string> warnings;                   // "FILE:LINE:COLUMN: what", for the user

  // The language of the last languages glob matching the file (absolute);
  // null when none does.
  const std::string* LanguageFor(const std::filesystem::path& file) const;
  // Whether ignore-paths leaves the file or folder (absolute) out of a walk.
  bool LeavesOut(const std::filesystem::path& path, bool folder) const;
  // Writes the config's settings (switches, scope) over those in options.
  void Overlay(TOptionsList& options) const;
};

// The config in text, as the file shownPath in folder (absolute; the
// words file is read from there). Raises EProjectConfigError.
TProjectConfig ParseProjectConfig(std::string_view text, const std::string& shownPath,
                                  const std::filesystem::path& folder);

// Reads the file (absolute) and parses it.
TProjectConfig LoadProjectConfig(const std::filesystem::path& file, const std::string& shownPath);

}  // namespace qm::cli
