#include "cli/Report.h"

#include "engine/CodePages.h"
#include "platform/Utf8Lead.h"

#include <cstdio>

namespace qm::cli {

namespace {

// How many bytes at text[at] form a well-formed sequence (*valid set) or, when
// they do not, the maximal subpart of one (at least 1), which becomes a
// single U+FFFD.
size_t Utf8SequenceAt(const std::string& text, size_t at, bool* valid) {
  const TUtf8Lead lead = Utf8LeadOf(static_cast<uint8_t>(text[at]));
  size_t taken = 1;
  while (taken < lead.length && at + taken < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at + taken]);
    const bool fits = taken == 1 ? byte >= lead.low && byte <= lead.high : (byte & 0xC0) == 0x80;
    if (!fits) break;
    ++taken;
  }
  *valid = lead.length != 0 && taken == lead.length;
  return taken;
}

}  // namespace

// Bytes that are not UTF-8 (a file name may hold any) become U+FFFD, one for
// each maximal subpart of an ill-formed sequence as Unicode recommends, so
// the output is always valid UTF-8 and valid JSON.
std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (size_t at = 0; at < utf8.size(); ++at) {
    const char c = utf8[at];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      bool valid = false;
      const size_t length = Utf8SequenceAt(utf8, at, &valid);
      if (valid)
        out.append(utf8, at, length);
      else
        out += "\\ufffd";
      at += length - 1;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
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
  std::string json = "{\"file\":" + JsonString(path) + ",\"line\":" + std::to_string(misprint.line) +
                     ",\"column\":" + std::to_string(misprint.column) +
                     ",\"word\":" + JsonString(WideToUtf8(misprint.word));
  if (withSuggestions) {
    json += ",\"suggestions\":[";
    for (size_t i = 0; i < misprint.suggestions.size(); ++i)
      json += (i == 0 ? "" : ",") + JsonString(WideToUtf8(misprint.suggestions[i]));
    json += "]";
  }
  return json + "}";
}

}  // namespace qm::cli
