#include "cli/Baseline.h"

#include "platform/Files.h"
#include "platform/RegularFile.h"
#include "platform/Utf8Encode.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>

namespace qm::cli {

namespace {

constexpr std::string_view kHeaderStart = "# quillon-check baseline ";
constexpr std::string_view kVersion = "1";

// clang-format off
constexpr std::pair<char, char> kEscapes[] = {
    {'\\', '\\'}, {'\t', 't'}, {'\r', 'r'}, {'\n', 'n'},
};
// clang-format on

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    bool escaped = false;
    for (const auto& [plain, letter] : kEscapes)
      if (c == plain) {
        out += '\\';
        out += letter;
        escaped = true;
      }
    if (!escaped) out += c;
  }
  return out;
}

// False for a backslash that starts no known escape.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    bool known = false;
    for (const auto& [plain, letter] : kEscapes)
      if (text[i] == letter) {
        out += plain;
        known = true;
      }
    if (!known) return false;
  }
  return true;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
    fields.push_back(line.substr(0, tab));
  fields.push_back(line);
  return fields;
}

// A line longer than this many bytes is keyed by its digest and its start,
// so that a long line with many misprints does not make a huge baseline.
constexpr size_t kLongLine = 1000;
constexpr size_t kLongLineStart = 80;

std::string Fnv1aHex(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

// The text of the line as the key holds it: the line itself, or for a long
// one a line feed (which no line holds, so no short line looks the same),
// its digest, a blank and its first bytes (whole characters).
std::string LineKey(const std::u16string& line) {
  std::string text = Utf8OfText(line);
  if (text.size() <= kLongLine) return text;
  size_t cut = kLongLineStart;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\n" + Fnv1aHex(text) + " " + text.substr(0, cut);
}

// Counts above this are refused, and sums of them stop there.
constexpr int64_t kMaxCount = 1'000'000'000;

// 0 for anything but a decimal number from 1 to kMaxCount.
int64_t CountOf(std::string_view text) {
  int64_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && count <= kMaxCount ? count : 0;
}

}  // namespace

TBaseline::TKey TBaseline::KeyOf(const std::string& file, const TFoundMisprint& misprint, TLineKeys& lines) {
  // The misprints of one line share its text: its key is made once.
  if (!lines.line || lines.line != misprint.lineText.get()) {
    lines.line = misprint.lineText.get();
    lines.key = LineKey(misprint.LineText());
  }
  return {file, Utf8OfText(misprint.word), lines.key};
}

void TBaseline::Add(const std::string& file, const TFoundMisprint& misprint) {
  TLineKeys lines;
  ++counts_[KeyOf(file, misprint, lines)];
}

void TBaseline::Add(const std::string& file, const std::vector<TFoundMisprint>& misprints) {
  TLineKeys lines;
  for (const TFoundMisprint& misprint : misprints) ++counts_[KeyOf(file, misprint, lines)];
}

std::vector<TFoundMisprint> TBaseline::Unknown(const std::string& file, std::vector<TFoundMisprint> misprints) const {
  std::map<TKey, int64_t> seen;
  std::vector<TFoundMisprint> unknown;
  TLineKeys lines;
  for (TFoundMisprint& misprint : misprints) {
    TKey key = KeyOf(file, misprint, lines);
    const auto known = counts_.find(key);
    if (known != counts_.end() && ++seen[std::move(key)] <= known->second) continue;
    unknown.push_back(std::move(misprint));
  }
  return unknown;
}

std::string TBaseline::Text() const {
  std::string text = std::string(kHeaderStart) + std::string(kVersion) + "\n";
  for (const auto& [key, count] : counts_)
    text +=
        Escaped(key.file) + "\t" + Escaped(key.word) + "\t" + std::to_string(count) + "\t" + Escaped(key.line) + "\n";
  return text;
}

// Saved as the window saves a document: a link is followed and stays, hard
// links are kept, and a device, a FIFO or a folder at path is refused rather
// than replaced by a regular file.
void TBaseline::Save(const std::string& path) const { SaveDocumentFile(path, Text()); }

TBaseline TBaseline::Parse(std::string_view text, const std::string& path) {
  const auto fail = [&](size_t line, const std::string& reason) {
    throw EBaselineError(path + ":" + std::to_string(line) + ": " + reason);
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  TBaseline baseline;
  bool headed = false;
  for (size_t number = 1; !text.empty(); ++number) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line.substr(0, kHeaderStart.size()) != kHeaderStart)
        fail(number, "not a quillon-check baseline (the first line must be \"" + std::string(kHeaderStart) +
                         std::string(kVersion) + "\")");
      if (const std::string_view version = line.substr(kHeaderStart.size()); version != kVersion)
        fail(number, "baseline format " + std::string(version) + " is not the one this quillon-check reads (" +
                         std::string(kVersion) + "); write it anew with --write-baseline");
      headed = true;
      continue;
    }
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = Fields(line);
    TKey key;
    if (fields.size() != 4) fail(number, "damaged entry: not FILE<TAB>WORD<TAB>COUNT<TAB>LINE");
    const int64_t count = CountOf(fields[2]);
    if (count <= 0)
      fail(number, "damaged entry: the count \"" + std::string(fields[2]) + "\" is not a number from 1 to " +
                       std::to_string(kMaxCount));
    if (!Unescape(fields[0], key.file) || !Unescape(fields[1], key.word) || !Unescape(fields[3], key.line))
      fail(number, "damaged entry: a backslash that starts no \\\\, \\t, \\r or \\n");
    if (key.file.empty() || key.word.empty()) fail(number, "damaged entry: no file or no word");
    int64_t& total = baseline.counts_[std::move(key)];
    total = std::min(kMaxCount, total + count);
  }
  if (!headed) fail(1, "not a quillon-check baseline (the file is empty)");
  return baseline;
}

TBaseline TBaseline::Load(const std::string& path) {
  std::string text;
  try {
    text = ReadRegularFile(path);
  } catch (const std::exception& error) {
    throw EBaselineError(path + ": " + error.what());
  }
  return Parse(text, path);
}

}  // namespace qm::cli
