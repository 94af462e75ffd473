/*
 * Turns the text of an ignore file into a list of TPathGlob, one per pattern line, and tells for
 * such a list which pattern decides a path. ReadIgnoreRules reads the file with a size bound and
 * hands the text to ParseIgnoreRules; a file that cannot be read gives one warning and no rules,
 * and the walk goes on without them.
 */
#include "cli/IgnoreRules.h"

#include "cli/ShownPath.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <filesystem>

namespace qm::cli {

namespace {

// The pattern of one line; empty for a blank line or a comment.
std::string_view PatternOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '#') return {};
  // Trailing blanks go, unless a backslash keeps the last one.
  size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  if (end < line.size() && end > 0 && line[end - 1] == '\\') ++end;
  return line.substr(0, end);
}

}  // namespace

// The globs are tried from last to first, so a later line overrides an earlier one: with "*.log"
// and then "!keep.log", keep.log is decided as not ignored.
bool TIgnoreRules::Decide(std::span<const std::string_view> names, bool folder, bool& ignored) const {
  for (auto glob = globs.rbegin(); glob != globs.rend(); ++glob)
    if (glob->MatchesNames(names, folder)) {
      ignored = !glob->Negated();
      return true;
    }
  return false;
}

TIgnoreRules ParseIgnoreRules(std::string_view text, const std::string& source) {
  TIgnoreRules rules;
  rules.source = source;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view pattern = PatternOf(text.substr(0, end));
    // The last line may have no newline; min keeps the step within the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!pattern.empty()) rules.globs.emplace_back(pattern);
  }
  return rules;
}

std::optional<TIgnoreRules> ReadIgnoreRules(const std::string& path,
                                            const std::function<void(const std::string&)>& warn,
                                            const std::string& access) {
  const std::string& file = access.empty() ? path : access;
  std::error_code error;
  // A missing file gives none without a warning; each failure below gives one.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return std::nullopt;
  std::string why;
  try {
    return ParseIgnoreRules(ReadRegularFile(file, kMaxIgnoreFileBytes), path);
  } catch (const ENotRegularFile& notRegular) {
    why = notRegular.Kind() == "not a regular file" ? notRegular.Kind()
                                                    : "it is " + notRegular.Kind() + ", not a regular file";
  } catch (const EFileTooLarge&) {
    // With a bound of 4 << 20 bytes, this reads "larger than 4 MB".
    why = "larger than " + std::to_string(kMaxIgnoreFileBytes >> 20) + " MB";
  } catch (const std::exception& failure) {
    why = failure.what();
  }
  // A message naming the file by its access path names it as shown instead.
  if (const size_t at = why.find(file); !access.empty() && at != std::string::npos) why.replace(at, file.size(), path);
  if (warn) warn(ShownPath(AbsoluteNormal(path)) + ": Git's ignore rules in it are not applied: " + why);
  return std::nullopt;
}

}  // namespace qm::cli
