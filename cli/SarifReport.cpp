/*
 * Collects each misprint with its path through Add and builds nothing until Text, which writes the
 * whole SARIF log at once. The log holds one run with a single rule and one result per misprint,
 * in the order Add saw them. SarifArtifactUri locates each file, relative to the base folder under
 * %SRCROOT% or as an absolute file URI. When fixes are on, the message lists the suggestions and
 * each suggestion becomes a fix that replaces the word's region.
 */
#include "cli/SarifReport.h"

#include "cli/Report.h"
#include "cli/ShownPath.h"
#include "platform/Utf8Encode.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace qm::cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kSchema =
    "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json";
constexpr const char* kBaseId = "%SRCROOT%";
constexpr const char* kRuleId = "misprint";

// The URI unreserved characters: letters, digits and "-._~".
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Works byte by byte, so a multi-byte UTF-8 name is encoded one byte at a time. A space (0x20)
// becomes "%20" and a byte 0xC3 becomes "%C3", each written as '%' and two uppercase hex digits.
std::string PercentEncoded(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte) || c == '/') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

Json Rule() {
  return {{"id", kRuleId},
          {"name", "Misprint"},
          {"shortDescription", {{"text", "A word that is not in the dictionaries"}}},
          {"fullDescription",
           {{"text", "A word of a comment, a string or a text that none of the enabled dictionaries knows."}}},
          {"help",
           {{"text",
             "Correct the word, or add it to the user dictionary. Lines and columns start at 1; columns "
             "count UTF-16 code units, as the run's columnKind says."}}},
          {"defaultConfiguration", {{"level", "warning"}}}};
}

// The misprint's place: 1-based, the end column just past the word.
Json Region(const TFoundMisprint& misprint) {
  // The end column adds the word's size in code units to its start, so a word of 5 units at column
  // 3 gives endColumn 8.
  return {{"startLine", misprint.line},
          {"startColumn", misprint.column},
          {"endColumn", misprint.column + static_cast<int>(misprint.word.size())}};
}

Json ArtifactLocation(const TArtifactUri& uri) {
  Json location = {{"uri", uri.uri}};
  // Only a relative reference names the base; an absolute file URI stands on its own.
  if (uri.underBase) location["uriBaseId"] = kBaseId;
  return location;
}

// Replacing the word by the suggestion.
Json Fix(const Json& artifactLocation, const TFoundMisprint& misprint, const std::u16string& suggestion) {
  // The same text is used both in the fix's description and as the inserted content.
  const std::string text = Utf8OfText(suggestion);
  Json replacement = {{"deletedRegion", Region(misprint)}, {"insertedContent", {{"text", text}}}};
  return {{"description", {{"text", "Replace with \"" + text + "\""}}},
          {"artifactChanges",
           Json::array({{{"artifactLocation", artifactLocation}, {"replacements", Json::array({replacement})}}})}};
}

}  // namespace

TArtifactUri SarifArtifactUri(const std::string& path, const std::string& baseFolder) {
  const fs::path base = fs::path(baseFolder).lexically_normal();
  const fs::path absolute = (base / path).lexically_normal();  // an absolute path stays as it is
  const std::optional<fs::path> relative = RelativeBelow(absolute, base);
  if (!relative) return {"file://" + PercentEncoded(absolute.string()), false};
  // generic_string gives '/' separators, which PercentEncoded keeps as they are.
  return {PercentEncoded(relative->generic_string()), true};
}

TSarifReport::TSarifReport(std::string toolVersion, std::string baseFolder, bool withFixes)
    : toolVersion_(std::move(toolVersion)), baseFolder_(std::move(baseFolder)), withFixes_(withFixes) {}

void TSarifReport::Add(const std::string& path, const TFoundMisprint& misprint) {
  // The pair is stored, and nothing is built until Text.
  misprints_.emplace_back(path, misprint);
}

std::string TSarifReport::Text() const {
  Json results = Json::array();
  for (const auto& [path, misprint] : misprints_) {
    // Built once and reused in every fix's artifactChanges.
    const Json artifactLocation = ArtifactLocation(SarifArtifactUri(path, baseFolder_));
    Json result = {
        {"ruleId", kRuleId},
        {"ruleIndex", 0},
        {"level", "warning"},
        {"message", {{"text", MisprintMessage(misprint, withFixes_)}}},
        {"locations", Json::array({{{"physicalLocation",
                                     {{"artifactLocation", artifactLocation}, {"region", Region(misprint)}}}}})}};
    if (withFixes_) {
      // With fixes on, a misprint with no suggestions gets an empty fixes array.
      Json& fixes = result["fixes"] = Json::array();
      for (const std::u16string& suggestion : misprint.suggestions)
        fixes.push_back(Fix(artifactLocation, misprint, suggestion));
    }
    results.push_back(std::move(result));
  }
  // The base URI must end in '/' so that relative uris resolve inside the folder. A folder that
  // already ends in '/', such as the root, gets no second one.
  std::string baseUri = "file://" + PercentEncoded(fs::path(baseFolder_).lexically_normal().string());
  if (baseUri.back() != '/') baseUri += '/';
  const Json driver = {{"name", "quillon-check"}, {"version", toolVersion_}, {"rules", Json::array({Rule()})}};
  const Json run = {{"tool", {{"driver", driver}}},
                    {"originalUriBaseIds", {{kBaseId, {{"uri", baseUri}}}}},
                    {"columnKind", "utf16CodeUnits"},
                    {"results", std::move(results)}};
  const Json log = {{"$schema", kSchema}, {"version", "2.1.0"}, {"runs", Json::array({run})}};
  // The output is indented by 2, and non-ASCII is kept as it is. Ill-formed UTF-8 becomes U+FFFD
  // instead of raising, and the text ends in a newline.
  return log.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace qm::cli
