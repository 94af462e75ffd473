#include "cli/Report.h"

#include "engine/CodePages.h"

#include <nlohmann/json.hpp>

namespace qm::cli {

std::string JsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string FormatText(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions) {
  std::string line = path + ":" + std::to_string(misprint.line) + ":" + std::to_string(misprint.column) + ": " +
                     WideToUtf8(misprint.word);
  if (withSuggestions) {
    line += " ->";
    for (size_t i = 0; i < misprint.suggestions.size(); ++i)
      line += (i == 0 ? " " : ", ") + WideToUtf8(misprint.suggestions[i]);
  }
  return line;
}

std::string FormatJson(const std::string& path, const TFoundMisprint& misprint, bool withSuggestions) {
  nlohmann::ordered_json json = {
      {"file", path}, {"line", misprint.line}, {"column", misprint.column}, {"word", WideToUtf8(misprint.word)}};
  if (withSuggestions) {
    auto& suggestions = json["suggestions"] = nlohmann::ordered_json::array();
    for (const std::u16string& suggestion : misprint.suggestions) suggestions.push_back(WideToUtf8(suggestion));
  }
  return JsonText(json);
}

}  // namespace qm::cli
