// A baseline: the misprints a project has accepted for now, so that a check
// reports only new ones. An entry is a file (as ShownPath names it), a word
// and the whole text of the line it stands on (not the line's number, so
// edits elsewhere in the file leave it valid), with how often the word
// stands on such a line in that file.
//
// The file is sorted UTF-8 text, one entry a line after a header:
//
//   # quillon-check baseline 1
//   FILE<TAB>WORD<TAB>COUNT<TAB>LINE
//
// with backslash, tab, CR and LF inside the fields written as \\, \t, \r, \n.
// A LINE longer than 1,000 bytes is written as "\n", the 16 hex digits of
// its FNV-1a digest, a blank and its first 80 bytes or so: a long line with
// many misprints keeps the baseline small, and no real line starts with a
// line feed.
#pragma once

#include "cli/CheckRunner.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qm::cli {

// "FILE:LINE: reason", or "FILE: reason" for the file as a whole.
class EBaselineError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TBaseline {
public:
  // Raises EBaselineError for a file that cannot be read, another format
  // or version, or a damaged entry.
  static TBaseline Load(const std::string& path);
  // text as the baseline file path.
  static TBaseline Parse(std::string_view text, const std::string& path);

  void Add(const std::string& file, const TFoundMisprint& misprint);
  // The misprints of one file's result.
  void Add(const std::string& file, const std::vector<TFoundMisprint>& misprints);
  // The misprints of file that the baseline does not hold, in their order:
  // of the misprints sharing an entry, the first COUNT are known.
  std::vector<TFoundMisprint> Unknown(const std::string& file, std::vector<TFoundMisprint> misprints) const;

  std::string Text() const;
  // Replaces the file atomically; raises EFileError.
  void Save(const std::string& path) const;

private:
  struct TKey {
    std::string file;
    std::string word;
    std::string line;
    auto operator<=>(const TKey&) const = default;
  };
  // The last line seen and its key's text.
  struct TLineKeys {
    const std::u16string* line = nullptr;
    std::string key;
  };
  static TKey KeyOf(const std::string& file, const TFoundMisprint& misprint, TLineKeys& lines);

  std::map<TKey, int64_t> counts_;
};

}  // namespace qm::cli
