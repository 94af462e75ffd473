#include "cli/Report.h"

#include "platform/Utf8Encode.h"

#include <nlohmann/json.hpp>

#include <cstdio>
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
  return "::warning file=" + Escaped(path, kPropertyEscapes) + ",line=" + std::to_string(misprint.line) +
         ",col=" + std::to_string(misprint.column) +
         ",title=Misprint::" + Escaped(MisprintMessage(misprint, withSuggestions), kDataEscapes);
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
