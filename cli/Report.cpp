#include "cli/Report.h"

#include "cli/ShownPath.h"
#include "platform/Utf8Encode.h"
#include "platform/Utf8Lead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace qm::cli {

namespace {

// clang-format off
// What GitHub's runner takes apart: the message ends at a line break, and a
// property value also at a comma or a colon.
const std::pair<char, const char*> kDataEscapes[] = {{'%', "%25"}, {'\r', "%0D"}, {'\n', "%0A"}};
const std::pair<char, const char*> kPropertyEscapes[] = {
    {'%', "%25"}, {'\r', "%0D"}, {'\n', "%0A"}, {':', "%3A"}, {',', "%2C"}};

const std::pair<TOutputFormat, TLineFormatter> kLineFormatters[] = {
    {TOutputFormat::Text, FormatText},
    {TOutputFormat::Json, FormatJson},
    {TOutputFormat::GitHub, FormatGitHub},
};
// clang-format on

template <size_t N>
std::string Escaped(std::string_view text, const std::pair<char, const char*> (&escapes)[N]) {
  std::string out;
  for (const char c : text) {
    const char* escape = nullptr;
    for (const auto& [special, replacement] : escapes)
      if (c == special) escape = replacement;
    if (escape)
      out += escape;
    else
      out += c;
  }
  return out;
}

// A control character: it would steer the terminal or the log viewer that
// shows the annotation (C0 but line breaks, DEL, C1).
bool IsControl(char32_t code) { return (code < 0x20 && code != '\r' && code != '\n') || (code >= 0x7F && code < 0xA0); }

// text with every ill-formed byte and every control character as U+FFFD.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char32_t code = 0;
    const size_t length = ReadUtf8(text, 0, code);
    const std::string_view sequence = text.substr(0, std::max<size_t>(length, 1));
    if (length == 0 || IsControl(code))
      out += "\xEF\xBF\xBD";
    else
      out += sequence;
    text.remove_prefix(sequence.size());
  }
  return out;
}

// The path as GitHub attaches annotations to a diff: relative to the
// workspace the repository was checked out in, else to the current folder,
// never with a leading "./".
std::string GitHubPathOf(const std::string& path) {
  const std::filesystem::path absolute = AbsoluteNormal(path);
  const char* workspace = std::getenv("GITHUB_WORKSPACE");
  if (workspace && *workspace)
    if (const auto relative = RelativeBelow(absolute, AbsoluteNormal(workspace))) return relative->string();
  return ShownPath(absolute);
}

// The misprints of a file come one after another: its path is made once
// (for the same workspace).
std::string GitHubPath(const std::string& path) {
  thread_local std::string key, made;
  const char* workspace = std::getenv("GITHUB_WORKSPACE");
  std::string asked = path + '\0' + (workspace ? workspace : "");
  if (asked != key) {
    made = GitHubPathOf(path);
    key = std::move(asked);
  }
  return made;
}

}  // namespace

std::string JsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string FormatText(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions) {
  std::string line = path + ":" + std::to_string(misprint.line) + ":" + std::to_string(misprint.column) + ": " +
                     Utf8OfText(misprint.word);
  if (withSuggestions) {
    line += " ->";
    for (size_t i = 0; i < misprint.suggestions.size(); ++i)
      line += (i == 0 ? " " : ", ") + Utf8OfText(misprint.suggestions[i]);
  }
  return line;
}

std::string FormatJson(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions) {
  nlohmann::ordered_json json = {
      {"file", path}, {"line", misprint.line}, {"column", misprint.column}, {"word", Utf8OfText(misprint.word)}};
  if (withSuggestions) {
    auto& suggestions = json["suggestions"] = nlohmann::ordered_json::array();
    for (const std::u16string& suggestion : misprint.suggestions) suggestions.push_back(Utf8OfText(suggestion));
  }
  return JsonText(json);
}

std::string MisprintMessage(const TFoundMisprint& misprint, bool withSuggestions) {
  std::string message = Utf8OfText(misprint.word) + " is not in the dictionaries";
  if (withSuggestions && !misprint.suggestions.empty()) {
    message += " (suggestions:";
    for (size_t i = 0; i < misprint.suggestions.size(); ++i)
      message += (i == 0 ? " " : ", ") + Utf8OfText(misprint.suggestions[i]);
    message += ")";
  }
  return message;
}

std::string FormatGitHub(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions) {
  // The standard input keeps its name.
  const std::string file = path == kStandardInput ? path : GitHubPath(path);
  return "::warning file=" + Escaped(Printable(file), kPropertyEscapes) + ",line=" + std::to_string(misprint.line) +
         ",col=" + std::to_string(misprint.column) +
         ",title=Misprint::" + Escaped(Printable(MisprintMessage(misprint, withSuggestions)), kDataEscapes);
}

std::string Counted(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string SummaryLine(const TRunCounts& counts, double seconds) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f s", seconds);
  return Counted(counts.misprints, "misprint", "misprints") + " in " +
         Counted(counts.filesWithMisprints, "file", "files") + " (" + Counted(counts.filesChecked, "file", "files") +
         " checked, " + time + ")";
}

TLineFormatter LineFormatterFor(TOutputFormat format) {
  for (const auto& [known, formatter] : kLineFormatters)
    if (format == known) return formatter;
  return nullptr;
}

}  // namespace qm::cli
