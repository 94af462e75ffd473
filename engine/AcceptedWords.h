// Words accepted whatever the dictionaries say, as a project lists them:
// some exactly as written, some in any letter case. Built once and then only
// read, so one list may serve checkers on several threads.
#pragma once

#include <string>
#include <unordered_set>

namespace qm {

class TAcceptedWords {
public:
  void AddExact(const std::u16string& word);
  void AddAnyCase(const std::u16string& word);
  bool Accepts(const std::u16string& word) const;
  bool Empty() const { return exact_.empty() && anyCase_.empty(); }

private:
  std::unordered_set<std::u16string> exact_;
  std::unordered_set<std::u16string> anyCase_;  // lower-cased
};

}  // namespace qm
