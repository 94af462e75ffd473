/*
 * Compiles glob patterns into tokens and matches names against them without recursive
 * backtracking. TNamePattern turns one name's pattern into tokens, each either a star or a 256-bit
 * byte set, and uses ReadSet to build the sets for bracket expressions. TNamesPattern does the
 * same one level up: its parts are name patterns and "**", and they are matched against a list of
 * names. Both hand their tokens to StarMatch, which only asks whether a token is a star and
 * whether a token takes an item at a position. PathNames splits a path into the name list that
 * TNamesPattern::Matches expects.
 */
#include "cli/WildMatch.h"

#include <cctype>
#include <utility>

namespace qm::cli {

namespace {

// clang-format off
// The classes a set may name, as "[[:digit:]]".
constexpr std::pair<std::string_view, int (*)(int)> kClasses[] = {
    {"alnum",  [](int c) { return std::isalnum(c); }},  {"alpha", [](int c) { return std::isalpha(c); }},
    {"blank",  [](int c) { return std::isblank(c); }},  {"cntrl", [](int c) { return std::iscntrl(c); }},
    {"digit",  [](int c) { return std::isdigit(c); }},  {"graph", [](int c) { return std::isgraph(c); }},
    {"lower",  [](int c) { return std::islower(c); }},  {"print", [](int c) { return std::isprint(c); }},
    {"punct",  [](int c) { return std::ispunct(c); }},  {"space", [](int c) { return std::isspace(c); }},
    {"upper",  [](int c) { return std::isupper(c); }},  {"xdigit", [](int c) { return std::isxdigit(c); }},
};
// clang-format on

// Reads the set that starts after the '[' at pattern[at]; at moves past its
// ']'. False (at unchanged) when the set has no closing ']'.
bool ReadSet(std::string_view pattern, size_t& at, std::bitset<256>& bytes) {
  size_t i = at + 1;
  const bool negated = i < pattern.size() && (pattern[i] == '!' || pattern[i] == '^');
  if (negated) ++i;
  std::bitset<256> set;
  // The first flag lets a ']' right after '[' or the negation mark count as a member, as in
  // "[]a]". A class or an escape clears it.
  for (bool first = true; i < pattern.size(); first = false) {
    if (pattern[i] == ']' && !first) {
      bytes = negated ? ~set : set;
      at = i + 1;
      return true;
    }
    // An unknown class name adds no bytes but is still consumed. A "[:" without a ":]" falls
    // through, and its '[' becomes a plain member.
    if (pattern.substr(i, 2) == "[:") {
      const size_t close = pattern.find(":]", i + 2);
      if (close != std::string_view::npos) {
        const std::string_view name = pattern.substr(i + 2, close - i - 2);
        for (const auto& [className, test] : kClasses)
          if (className == name)
            for (int byte = 0; byte < 256; ++byte)
              if (test(byte)) set.set(byte);
        i = close + 2;
        continue;
      }
    }
    if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
    unsigned char low = static_cast<unsigned char>(pattern[i++]);
    unsigned char high = low;
    // A '-' just before the closing ']' or at the end is a literal member. "[a-c]" sets a, b and
    // c, while "[c-a]" sets nothing, since the loop below never runs.
    if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
      // Skips the '-' and, when the upper end is escaped, its backslash as well.
      i += pattern[i + 1] == '\\' && i + 2 < pattern.size() ? 2 : 1;
      high = static_cast<unsigned char>(pattern[i++]);
    }
    for (int byte = low; byte <= high; ++byte) set.set(byte);
  }
  // Without a ']', at and bytes stay untouched, so the caller treats the '[' as a literal.
  return false;
}

// The last-star backtracking match over single-position tokens: each token
// takes exactly one item or (a star) any run of them, so the leftmost match of
// what follows a star is always the best one, and the search never returns
// to an earlier star. Positions: items.size() times tokens.size() at most.
template <typename Tokens, typename IsStar, typename Takes>
bool StarMatch(const Tokens& tokens, size_t items, IsStar isStar, Takes takes) {
  constexpr size_t kNone = static_cast<size_t>(-1);
  // afterStar is the token after the latest star (kNone before any star). starItem is where that
  // star's run last ended.
  size_t token = 0, item = 0, afterStar = kNone, starItem = 0;
  while (item < items) {
    if (token < tokens.size() && isStar(tokens[token])) {
      afterStar = ++token;
      starItem = item;
    } else if (token < tokens.size() && takes(tokens[token], item)) {
      ++token;
      ++item;
    } else if (afterStar == kNone) {
      return false;
    } else {
      // On a mismatch the latest star takes one more item. For "*ab" against "aab", 'a' first
      // matches item 0 and 'b' fails on item 1. The search then restarts at item 1 and succeeds.
      token = afterStar;
      item = ++starItem;
    }
  }
  while (token < tokens.size() && isStar(tokens[token])) ++token;
  return token == tokens.size();
}

}  // namespace

TNamePattern::TNamePattern(std::string_view pattern) {
  for (size_t i = 0; i < pattern.size();) {
    TToken token;
    if (pattern[i] == '*') {
      ++i;
      // A run of stars collapses into one token, which matches the same names.
      if (tokens_.empty() || !tokens_.back().star) tokens_.push_back({true, {}});
      continue;
    }
    if (pattern[i] == '?') {
      token.bytes.set();
      ++i;
    } else if (pattern[i] != '[' || !ReadSet(pattern, i, token.bytes)) {
      // A backslash at the very end stays a literal backslash.
      if (pattern[i] == '\\' && i + 1 < pattern.size()) ++i;
      token.bytes.set(static_cast<unsigned char>(pattern[i++]));
    }
    tokens_.push_back(token);
  }
}

bool TNamePattern::Matches(std::string_view name) const {
  return StarMatch(
      tokens_, name.size(), [](const TToken& token) { return token.star; },
      [&](const TToken& token, size_t at) { return token.bytes.test(static_cast<unsigned char>(name[at])); });
}

TNamesPattern::TNamesPattern(const std::vector<std::string_view>& parts, bool atLeastOne) {
  for (const std::string_view part : parts) {
    if (part != "**") {
      parts_.push_back({false, TNamePattern(part), false});
    } else if (parts_.empty() || !parts_.back().anyNames) {  // "**/**" is "**"
      parts_.push_back({true, TNamePattern(""), false});
      ++stars_;
    }
  }
  if (atLeastOne && !parts_.empty() && parts_.back().anyNames)
    parts_.insert(parts_.end() - 1, {false, TNamePattern(""), true});
}

bool TNamesPattern::MatchesFixed(std::span<const std::string_view> names, size_t from) const {
  for (size_t i = 0; i + from < parts_.size(); ++i) {
    const TPart& part = parts_[from + i];
    // Aligns the parts from `from` onward with the last names. For parts "**","b", from 1 and
    // names x/y/b, the index is 3 - 1 + 0 = 2, which is "b". The caller must supply at least
    // parts_.size() - from names.
    const std::string_view name = names[names.size() - (parts_.size() - from) + i];
    if (!part.anyName && !part.name.Matches(name)) return false;
  }
  return true;
}

bool TNamesPattern::Matches(std::span<const std::string_view> names) const {
  // The common shapes, "a/b" and "**/b", need only as many names as they have.
  if (stars_ == 0) return names.size() == parts_.size() && MatchesFixed(names, 0);
  // A leading "**" takes any prefix, so only the tail after it must match.
  if (stars_ == 1 && parts_.front().anyNames) return names.size() + 1 >= parts_.size() && MatchesFixed(names, 1);
  // Other shapes use the general search, with "**" parts as stars and every other part taking
  // exactly one name.
  return StarMatch(
      parts_, names.size(), [](const TPart& part) { return part.anyNames; },
      [&](const TPart& part, size_t at) { return part.anyName || part.name.Matches(names[at]); });
}

std::vector<std::string_view> PathNames(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // A leading '/' also gives an empty name that is dropped here: "/a//b/" gives a and b.
    if (!name.empty()) names.push_back(name);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return names;
}

}  // namespace qm::cli
