#include "engine/DictionaryFileCheck.h"

#include "platform/FileStream.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>

namespace qm {

namespace {

// Enough for the count line and the first words of any real word file.
constexpr int64_t kHeadBytes = 64 * 1024;

// Why the file at path cannot be read as a regular file; empty when it can,
// with its first bytes in head and its size in size.
std::string ReadHead(const std::string& path, std::string& head, int64_t& size) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return "is missing";
  if (status.type() == std::filesystem::file_type::directory) return "is a folder";
  if (!error && status.type() != std::filesystem::file_type::regular) return "is not a regular file";
  try {
    TFileStream file(path, FileMode::OpenRead);
    size = file.Size();
    head.resize(kHeadBytes);
    head.resize(static_cast<size_t>(file.Read(head.data(), kHeadBytes)));
  } catch (const std::exception& e) {
    return std::string("cannot be read (") + e.what() + ")";
  }
  return {};
}

// "folder/en_US.dic" -> "folder/en_US.aff": the names come from the masks
// "*.aff" and "*.dic", so the extension is the last four characters.
std::string WithExtension(const std::string& path, const char* extension) {
  return path.substr(0, path.size() - 4) + extension;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first line of text and the rest after its line break.
std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view text) {
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return {text, {}};
  return {text.substr(0, end), text.substr(end + 1)};
}

bool HasWord(std::string_view rest) {
  return std::any_of(rest.begin(), rest.end(), [](char c) { return c != '\r' && c != '\n' && !IsBlank(c); });
}

// The leading digits of text as a number, saturating at kNoCount.
constexpr uint64_t kNoCount = UINT64_MAX;
uint64_t LeadingNumber(std::string_view text) {
  uint64_t number = 0;
  for (size_t i = 0; i < text.size() && IsDigit(text[i]); ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    if (number > (kNoCount - digit) / 10) return kNoCount;
    number = number * 10 + digit;
  }
  return number;
}

// The library sizes its word table by the count before it reads a word, so
// a count no file of that size could hold would cost gigabytes (or, refused,
// leave a speller without words). Every word takes at least one byte, so a
// true count is never above the file's size.
std::string WordFileFault(std::string_view head, int64_t size, bool emptyAllowed) {
  if (head.empty()) return emptyAllowed ? std::string() : "the word file is empty";
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  auto [countLine, rest] = SplitFirstLine(head);
  while (!countLine.empty() && IsBlank(countLine.front())) countLine.remove_prefix(1);
  if (countLine.empty() || !IsDigit(countLine.front())) return "the word file does not start with a word count";
  const uint64_t count = LeadingNumber(countLine);
  if (count == 0 && HasWord(rest)) return "the word file's count is 0, so none of its words is read";
  if (count != 0 && !HasWord(rest)) return "the word file holds no words after its count (cut short?)";
  if (count > static_cast<uint64_t>(std::max<int64_t>(size, 0)))
    return "the word file's count (" + std::string(countLine.substr(0, std::min<size_t>(countLine.size(), 24))) +
           ") is more words than its " + std::to_string(size) + " bytes can hold";
  return {};
}

}  // namespace

std::string DictionaryFileFault(const std::string& affixPath, const std::string& wordsPath, bool emptyWordsAllowed) {
  std::string head;
  int64_t size = 0;
  if (std::string why = ReadHead(affixPath, head, size); !why.empty()) return "the affix file " + why;
  head.clear();
  if (std::string why = ReadHead(wordsPath, head, size); !why.empty()) return "the word file " + why;
  return WordFileFault(head, size, emptyWordsAllowed);
}

TStringList DictionaryPairsIn(const std::string& folder) {
  TStringList found;
  FindFiles(folder + "*.aff", found);
  std::set<std::string> affixes;
  std::error_code error;
  for (const std::string& affix : found.Lines())
    if (std::filesystem::exists(WithExtension(affix, ".dic"), error)) affixes.insert(affix);
  found.Clear();
  FindFiles(folder + "*.dic", found);
  for (const std::string& words : found.Lines()) affixes.insert(WithExtension(words, ".aff"));
  TStringList pairs;
  pairs.AddStrings({affixes.begin(), affixes.end()});
  return pairs;
}

}  // namespace qm
