// Wildcard matching for every glob the checker reads (.gitignore lines,
// ignore-paths, --include and --exclude), in time bounded by the product of
// the pattern's and the text's lengths whatever the pattern: a line of forty
// stars or fifty "**/" in a repository's .gitignore cannot stall a walk, as
// the backtracking matchers of fnmatch(3) and Git let it.
//
// A name pattern stands for one name (no '/'): "*" any run of bytes, "?" one
// byte, "[...]" one byte of a set ("[!...]" or "[^...]" outside it; ranges
// and "[:alpha:]"-style classes), "\x" the byte x. A '[' without its ']' is
// itself. A names pattern is a sequence of name patterns and "**", which
// stands for any number of names.
#pragma once

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm::cli {

class TNamePattern {
public:
  explicit TNamePattern(std::string_view pattern);
  bool Matches(std::string_view name) const;

private:
  struct TToken {
    bool star = false;
    std::bitset<256> bytes;  // the bytes one position takes, when not a star
  };
  std::vector<TToken> tokens_;
};

class TNamesPattern {
public:
  // parts: "**" or a name pattern each. atLeastOne: a "**" at the end stands
  // for one name or more (".gitignore"'s "dir/**"), else for any number.
  TNamesPattern(const std::vector<std::string_view>& parts, bool atLeastOne);
  bool Matches(std::span<const std::string_view> names) const;

private:
  struct TPart {
    bool anyNames = false;
    TNamePattern name{""};  // when not anyNames; "" after "**" at the end: any one name
    bool anyName = false;
  };
  bool MatchesFixed(std::span<const std::string_view> names, size_t from) const;

  std::vector<TPart> parts_;
  size_t stars_ = 0;  // the number of "**" parts
};

// The names of a '/'-separated path, empty names (from "//" or an end '/') left out.
std::vector<std::string_view> PathNames(std::string_view path);

}  // namespace qm::cli
