#include "cli/ConfigKeyDepth.h"

#include <vector>

namespace qm::cli {

namespace {

class TKeyScan {
public:
  TKeyScan(std::string_view text, size_t maxParts, size_t maxTotal)
      : text_(text), maxParts_(maxParts), maxTotal_(maxTotal) {}

  std::optional<TKeyDepthFault> Run() {
    while (at_ < text_.size() && !fault_) Step();
    return fault_;
  }

private:
  // Where the scan is: reading a key (before '=' or in a header), a value,
  // or the rest of a header's line.
  enum class TMode { Key, Header, Value, AfterHeader };

  void Step() {
    const char c = text_[at_];
    if (c == '"' || c == '\'') return SkipString(c);
    if (c == '#') {
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      return;
    }
    ++at_;
    switch (c) {
      case '\n':
        ++line_;
        if (open_.empty()) StartStatement();
        return;
      case '.':
        // Checked at once: the parser may read a whole key before it fails.
        if (mode_ == TMode::Key || mode_ == TMode::Header) Fault(++dots_);
        return;
      case '=':
        if (mode_ == TMode::Key) EndKey(TMode::Value);
        return;
      case '[':
        if (mode_ == TMode::Key && open_.empty() && dots_ == 0) mode_ = TMode::Header;  // "[" or "[["
        if (mode_ == TMode::Value) open_.push_back('[');
        return;
      case ']':
        if (mode_ == TMode::Header) EndKey(TMode::AfterHeader);
        if (mode_ == TMode::Value) Close();
        return;
      case '{':
        if (mode_ == TMode::Value) {
          open_.push_back('{');
          mode_ = TMode::Key;
        }
        return;
      case '}': Close(); return;
      case ',':
        if (!open_.empty()) mode_ = open_.back() == '{' ? TMode::Key : TMode::Value;
        dots_ = 0;
        return;
      default: return;
    }
  }

  void StartStatement() {
    mode_ = TMode::Key;
    dots_ = 0;
  }

  // Notes a fault once the key being read has dots dots.
  void Fault(size_t dots) {
    if (dots + 1 > maxParts_)
      fault_ = TKeyDepthFault{line_, "a key of more than " + std::to_string(maxParts_) + " dotted parts"};
    else if (total_ + dots > maxTotal_)
      fault_ = TKeyDepthFault{line_, "dotted keys of more than " + std::to_string(maxTotal_) + " parts in all"};
  }

  void EndKey(TMode next) {
    total_ += dots_;
    dots_ = 0;
    mode_ = next;
  }

  void Close() {
    if (!open_.empty()) open_.pop_back();
    mode_ = TMode::Value;
  }

  // Past a string starting at at_: basic or literal, on one line or three
  // quotes long; backslashes escape only in basic strings.
  void SkipString(char quote) {
    const std::string triple(3, quote);
    const bool multiLine = text_.substr(at_, 3) == triple;
    at_ += multiLine ? 3 : 1;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\\' && quote == '"') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++line_;
        at_ += 2;
        continue;
      }
      if (c == '\n') {
        if (!multiLine) return;  // an unclosed string: the parser says so
        ++line_;
      }
      if (multiLine ? text_.substr(at_, 3) == triple : c == quote) {
        at_ += multiLine ? 3 : 1;
        // Up to two more quotes belong to the string ("""a"""").
        while (multiLine && at_ < text_.size() && text_[at_] == quote) ++at_;
        return;
      }
      ++at_;
    }
  }

  std::string_view text_;
  const size_t maxParts_;
  const size_t maxTotal_;
  size_t at_ = 0;
  size_t line_ = 1;
  TMode mode_ = TMode::Key;
  size_t dots_ = 0;         // in the key being read
  size_t total_ = 0;        // in every key so far
  std::vector<char> open_;  // the arrays and inline tables a value is in
  std::optional<TKeyDepthFault> fault_;
};

}  // namespace

std::optional<TKeyDepthFault> FindTooDeepKey(std::string_view text, size_t maxParts, size_t maxTotal) {
  return TKeyScan(text, maxParts, maxTotal).Run();
}

}  // namespace qm::cli
