/*
 * Reads a TOML project config into a TProjectConfig and applies it. ParseProjectConfig bounds the
 * text's size and key depth, lets toml++ parse it, and has TConfigReader turn each key into a
 * field. A value of the wrong kind fails with EProjectConfigError at path:line:column, while an
 * unknown key only gives a warning. The words file and the globs of ignore-paths and languages are
 * taken relative to the config's folder; LanguageFor and LeavesOut match files against those
 * globs, and Overlay writes the switches and the scope into the check options.
 */
#include "cli/ProjectConfig.h"

#include "cli/ConfigKeyDepth.h"
#include "cli/ShownPath.h"
#include "engine/CheckSettings.h"
#include "lexers/LexerSet.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "persistence/Utf8Text.h"
#include "platform/RegularFile.h"

#include <toml++/toml.h>

#include <algorithm>
#include <exception>

namespace qm::cli {

namespace fs = std::filesystem;

namespace {

// clang-format off
// The config's check settings and the settings keys they stand for.
constexpr std::pair<std::string_view, const char*> kSwitches[] = {
    {"ignore-uppercase",  keys::IgnoreUppercase},
    {"ignore-mixed-case", keys::IgnoreMixedcase},
    {"ignore-numbers",    keys::IgnoreNumbers},
    {"accept-code-names", keys::AcceptCodeNames},
    {"accept-keywords",   keys::AcceptKeywords},
    {"accept-compounds",  keys::AcceptCompounds},
    {"skip-doc-tags",     keys::SkipDocTags},
    {"skip-escapes",      keys::SkipEscapes},
    {"skip-foreign-text", keys::SkipForeignText},
};
// clang-format on

// The words of a words file: one a line, '#' to the line's end a comment,
// blanks around a word dropped; a UTF-8 byte order mark and CR LF line ends
// are taken in stride.
std::vector<std::u16string> WordsOfFile(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::u16string> words;
  while (!bytes.empty()) {
    const size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    // The '#' part is cut before trimming, so "  colour  # UK\r" gives "colour", and a line
    // holding only a comment or blanks gives no word.
    line = line.substr(0, line.find('#'));
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    words.push_back(DecodeUtf8Text(std::string(line)));
  }
  return words;
}

// Reads one parsed config into a TProjectConfig, naming the file, line and
// column of every value it refuses.
class TConfigReader {
public:
  TConfigReader(TProjectConfig& config) : config_(config) {}

  void Read(const toml::table& table) {
    // First, as it bounds the words file.
    if (const toml::node* size = table.get("max-file-size"))
      config_.maxFileSize = PositiveInteger("max-file-size", *size);
    // A value of the wrong kind throws at once and ends the read, while an unknown key only adds a
    // warning and the read goes on.
    for (const auto& [key, node] : table) {
      const std::string_view name = key.str();
      if (name == "max-file-size") continue;
      if (const auto it = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                       [&](const auto& entry) { return entry.first == name; });
          it != std::end(kSwitches))
        config_.switches.emplace_back(it->second, Bool(name, node));
      else if (name == "words")
        for (const std::string& word : Strings(name, node)) Words().AddExact(DecodeUtf8Text(word));
      else if (name == "ignore-words")
        for (const std::string& word : Strings(name, node)) Words().AddAnyCase(DecodeUtf8Text(word));
      else if (name == "words-file")
        ReadWordsFile(name, node);
      else if (name == "ignore-paths")
        for (const std::string& glob : Strings(name, node)) config_.ignorePaths.emplace_back(glob);
      else if (name == "languages")
        ReadLanguages(name, node);
      else if (name == "dictionaries")
        config_.dictionaries = Strings(name, node);
      else if (name == "scope")
        ReadScope(name, node);
      else
        config_.warnings.push_back(Where(key.source()) + "unknown key \"" + std::string(name) + "\", ignored");
    }
    // An empty list of words leaves acceptedWords unset, so an empty words array counts the same
    // as none.
    if (words_ && !words_->Empty()) config_.acceptedWords = std::move(words_);
  }

private:
  // Gives "path:line:column: ", the prefix of every refusal and warning, at the position where the
  // node or key starts.
  std::string Where(const toml::source_region& region) const {
    return config_.shownPath + ":" + std::to_string(region.begin.line) + ":" + std::to_string(region.begin.column) +
           ": ";
  }

  [[noreturn]] void Fail(const toml::node& node, const std::string& reason) const {
    throw EProjectConfigError(Where(node.source()) + reason);
  }

  bool Bool(std::string_view name, const toml::node& node) const {
    if (!node.is_boolean()) Fail(node, std::string(name) + " must be true or false");
    return node.as_boolean()->get();
  }

  int64_t PositiveInteger(std::string_view name, const toml::node& node) const {
    // Zero, a negative number and anything that is not an integer, such as 1.5 or "1MB", are all
    // refused.
    if (!node.is_integer() || node.as_integer()->get() <= 0)
      Fail(node, std::string(name) + " must be a whole number of bytes above 0");
    return node.as_integer()->get();
  }

  std::string String(std::string_view name, const toml::node& node) const {
    if (!node.is_string()) Fail(node, std::string(name) + " must be a string");
    return node.as_string()->get();
  }

  std::vector<std::string> Strings(std::string_view name, const toml::node& node) const {
    const std::string reason = std::string(name) + " must be an array of strings";
    if (!node.is_array()) Fail(node, reason);
    std::vector<std::string> strings;
    for (const toml::node& element : *node.as_array()) {
      // The first element that is not a string is reported at its own position, not at the
      // array's.
      if (!element.is_string()) Fail(element, reason);
      strings.push_back(element.as_string()->get());
    }
    return strings;
  }

  TAcceptedWords& Words() {
    if (!words_) words_ = std::make_shared<TAcceptedWords>();
    return *words_;
  }

  void ReadWordsFile(std::string_view name, const toml::node& node) {
    const std::string file = String(name, node);
    std::string bytes;
    try {
      // The words file is taken relative to the config's folder and bounded by max-file-size,
      // which was read first, or else by kDefaultMaxFileSize.
      bytes = ReadRegularFile((config_.folder / file).string(), config_.maxFileSize.value_or(kDefaultMaxFileSize));
    } catch (const std::exception& error) {
      Fail(node, "words-file \"" + file + "\" cannot be read: " + error.what());
    }
    for (const std::u16string& word : WordsOfFile(bytes)) Words().AddExact(word);
  }

  // Kept in the file's order (toml++ sorts a table's keys), as a later glob
  // wins over an earlier one.
  void ReadLanguages(std::string_view name, const toml::node& node) {
    if (!node.is_table()) Fail(node, std::string(name) + " must be a table of glob = \"language\"");
    std::vector<std::pair<const toml::key*, const toml::node*>> entries;
    for (const auto& [glob, language] : *node.as_table()) entries.emplace_back(&glob, &language);
    // Sorting by each key's line and column restores the order of the file; LanguageFor then tries
    // the entries from last to first.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      const toml::source_position& pa = a.first->source().begin;
      const toml::source_position& pb = b.first->source().begin;
      return std::make_pair(pa.line, pa.column) < std::make_pair(pb.line, pb.column);
    });
    // Each name is checked against the known lexers here, so an unknown language fails the whole
    // config at its value.
    const TLexerSet lexers;
    for (const auto& [glob, language] : entries) {
      const std::string languageName = String("a language of languages", *language);
      if (!lexers.Find(languageName))
        Fail(*language, "unknown language \"" + languageName + "\" (see --list-languages)");
      // The glob is a TPathGlob, so "*.inc", having no '/', matches at any depth, as a line of an
      // ignore file does.
      config_.languages.emplace_back(TPathGlob(glob->str()), languageName);
    }
  }

  // The names are checked as the data folder's scope is: unknown ones give
  // a warning, and a scope naming nothing known checks the default scope.
  void ReadScope(std::string_view name, const toml::node& node) {
    std::vector<std::string> names = Strings(name, node);
    TOptionsList probe;
    // The probe holds the lines Overlay would write, "--" first, so ResolveCheckScope judges them
    // as it would judge the real setting; the result is used only for its warning.
    names.insert(names.begin(), "--");
    WriteOptionLines(probe, keys::CheckScope, names);
    // The "--" is taken off again; scope keeps the names alone, unknown ones included, and Overlay
    // puts the "--" back.
    names.erase(names.begin());
    const std::string warning = ResolveCheckScope(probe).Warning;
    if (!warning.empty()) config_.warnings.push_back(Where(node.source()) + warning);
    config_.scope = std::move(names);
  }

  TProjectConfig& config_;
  std::shared_ptr<TAcceptedWords> words_;
};

// Both size checks share this, so a file too large to read and text too large to parse give the
// same message.
[[noreturn]] void RefuseTooLarge(const std::string& shownPath) {
  throw EProjectConfigError(shownPath + ": larger than " + std::to_string(kMaxProjectConfigBytes / 1024) +
                            " KB, more than a project config may hold");
}

std::string RelativeIn(const fs::path& folder, const fs::path& path) {
  const std::optional<fs::path> relative = RelativeBelow(path, folder);
  // Empty for the folder itself, and for a path for which RelativeBelow gives none; callers then
  // decide nothing.
  if (!relative || *relative == ".") return {};
  return relative->generic_string();
}

}  // namespace

const std::string* TProjectConfig::LanguageFor(const fs::path& file) const {
  if (languages.empty()) return nullptr;
  const std::string relative = RelativeIn(folder, file);
  if (relative.empty()) return nullptr;
  for (auto it = languages.rbegin(); it != languages.rend(); ++it)
    if (it->first.Matches(relative, false)) return &it->second;
  return nullptr;
}

bool TProjectConfig::LeavesOut(const fs::path& path, bool isFolder) const {
  if (ignorePaths.empty()) return false;
  const std::string relative = RelativeIn(folder, path);
  // ignore-paths follows the rules of an ignore file, so a negated glob placed after another one
  // takes a path back in.
  return !relative.empty() && LeftOutByGlobs(ignorePaths, relative, isFolder);
}

void TProjectConfig::Overlay(TOptionsList& options) const {
  for (const auto& [key, value] : switches) WriteOptionBool(options, key, value);
  // When scope is absent, the settings keep their own scope; an empty array still writes a "--"
  // line with no names.
  if (!scope) return;
  std::vector<std::string> lines{"--"};
  lines.insert(lines.end(), scope->begin(), scope->end());
  WriteOptionLines(options, keys::CheckScope, lines);
}

TProjectConfig ParseProjectConfig(std::string_view text, const std::string& shownPath, const fs::path& folder) {
  TProjectConfig config;
  config.shownPath = shownPath;
  config.folder = folder;
  // The size check comes first, so FindTooDeepKey and toml++ only ever see text within
  // kMaxProjectConfigBytes.
  if (text.size() > kMaxProjectConfigBytes) RefuseTooLarge(shownPath);
  // Key depth is checked against kMaxKeyParts and kMaxKeyPartsInAll before toml++ parses anything,
  // and a fault is reported with its line only.
  if (const std::optional<TKeyDepthFault> fault = FindTooDeepKey(text, kMaxKeyParts, kMaxKeyPartsInAll))
    throw EProjectConfigError(shownPath + ":" + std::to_string(fault->line) + ": " + fault->reason);
  toml::table table;
  try {
    table = toml::parse(text, shownPath);
  } catch (const toml::parse_error& error) {
    // toml++ gives the position where the error starts, so the message takes the same
    // path:line:column form as the reader's.
    const toml::source_position& at = error.source().begin;
    throw EProjectConfigError(shownPath + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
                              std::string(error.description()));
  }
  TConfigReader(config).Read(table);
  return config;
}

TProjectConfig LoadProjectConfig(const fs::path& file, const std::string& shownPath) {
  std::string text;
  try {
    text = ReadRegularFile(file.string(), kMaxProjectConfigBytes);
  } catch (const EFileTooLarge&) {
    RefuseTooLarge(shownPath);
  } catch (const std::exception& error) {
    // Any other read failure carries shownPath alone, with no line or column.
    throw EProjectConfigError(shownPath + ": " + error.what());
  }
  // The file's parent becomes the folder that words-file and every glob are relative to.
  return ParseProjectConfig(text, shownPath, file.parent_path());
}

}  // namespace qm::cli
