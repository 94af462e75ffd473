#include "engine/DictionaryFileCheck.h"

#include "platform/FileStream.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace qm {

namespace {

// Enough for the count line and the first words of any real word file.
constexpr int64_t kHeadBytes = 64 * 1024;

// Why the file at path cannot be read as a regular file; empty when it can,
// with its first bytes in head.
std::string ReadHead(const std::string& path, std::string& head) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return "is missing";
  if (status.type() == std::filesystem::file_type::directory) return "is a folder";
  if (!error && status.type() != std::filesystem::file_type::regular) return "is not a regular file";
  try {
    TFileStream file(path, FileMode::OpenRead);
    head.resize(kHeadBytes);
    head.resize(static_cast<size_t>(file.Read(head.data(), kHeadBytes)));
  } catch (const std::exception& e) {
    return std::string("cannot be read (") + e.what() + ")";
  }
  return {};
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

std::string WordFileFault(std::string_view head, bool emptyAllowed) {
  if (head.empty()) return emptyAllowed ? std::string() : "the word file is empty";
  if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
  auto [countLine, rest] = SplitFirstLine(head);
  while (!countLine.empty() && IsBlank(countLine.front())) countLine.remove_prefix(1);
  if (countLine.empty() || !IsDigit(countLine.front())) return "the word file does not start with a word count";
  const bool zero = std::all_of(countLine.begin(), std::find_if_not(countLine.begin(), countLine.end(), IsDigit),
                                [](char c) { return c == '0'; });
  if (zero && HasWord(rest)) return "the word file's count is 0, so none of its words is read";
  if (!zero && !HasWord(rest)) return "the word file holds no words after its count (cut short?)";
  return {};
}

}  // namespace

std::string DictionaryFileFault(const std::string& affixPath, const std::string& wordsPath, bool emptyWordsAllowed) {
  std::string head;
  if (std::string why = ReadHead(affixPath, head); !why.empty()) return "the affix file " + why;
  head.clear();
  if (std::string why = ReadHead(wordsPath, head); !why.empty()) return "the word file " + why;
  return WordFileFault(head, emptyWordsAllowed);
}

}  // namespace qm
