/*
 * Turns the stored check-scope lines and options into the settings the spell-check plugin uses.
 * ResolveCheckScope reads the CheckScope lines and drops blank lines and a leading placeholder. It
 * then checks each remaining name against a lazily built set of case-folded attribute names taken
 * from every lexer, and either keeps the scope, keeps it with a warning, or swaps in the default.
 * ApplyCheckOptions writes that scope and nine boolean options into the plugin and hands back the
 * warning text.
 */
#include "engine/CheckSettings.h"

#include "lexers/LexerSet.h"
#include "persistence/OptionKeys.h"
#include "persistence/OptionsStore.h"
#include "platform/CaseMap.h"

#include <algorithm>
#include <set>

namespace qm {

namespace {

// Every resolved scope starts with this line, so a stored list holding only it means every choice
// was unchecked.
constexpr const char* kPlaceholder = "--";

// Folded attribute names any scope may sensibly hold; built once.
const std::set<std::string>& KnownAttributeNames() {
  // This is a function-local static, so the lexer set is built and walked only on the first call.
  static const std::set<std::string> names = [] {
    std::set<std::string> known;
    for (const char* name : {"Documentation", "Comment", "String", "Text"}) known.insert(FoldCaseUtf8(name));
    const TLexerSet lexers;
    for (int i = 0; i < lexers.Count(); ++i) {
      const TSynCustomHighlighter& lexer = *lexers.At(i);
      for (int a = 0; a < lexer.AttributeCount(); ++a) known.insert(FoldCaseUtf8(lexer.AttributeAt(a)->Name()));
    }
    return known;
  }();
  return names;
}

bool IsKnown(const std::string& name) { return KnownAttributeNames().count(FoldCaseUtf8(name)) > 0; }

// Control characters of a garbled value become "?" so the message stays one line.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  // Names are quoted and joined by commas, so Foo and Bar give "Foo", "Bar".
  for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + Printable(name) + "\"";
  return text;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : ", ") + line;
  return text;
}

// The placeholder and nothing else (blank lines aside): what the options
// store when every choice is unchecked.
bool IsPlaceholderOnly(const std::vector<std::string>& stored) {
  // stored.begin() + 1 is reached only when stored is non-empty; an empty stored value is not the
  // placeholder case.
  return !stored.empty() && stored.front() == kPlaceholder &&
         std::all_of(stored.begin() + 1, stored.end(), [](const std::string& line) { return line.empty(); });
}

}  // namespace

TCheckScope ResolveCheckScope(const TOptionsList& options) {
  const std::vector<std::string> stored = ReadOptionLines(options, keys::CheckScope);
  TCheckScope scope;
  // The result always starts with the placeholder, whether or not the stored value had one.
  scope.Lines.push_back(kPlaceholder);
  if (IsPlaceholderOnly(stored)) {
    scope.Note = "the check scope is empty (every choice unchecked), so no word is checked";
    return scope;
  }
  std::vector<std::string> unknown;
  for (size_t i = 0; i < stored.size(); ++i) {
    const std::string& name = stored[i];
    // A placeholder is dropped only in the first line; anywhere else it is kept and counted as
    // unknown.
    if (name.empty() || (i == 0 && name == kPlaceholder)) continue;
    scope.Lines.push_back(name);
    if (!IsKnown(name)) unknown.push_back(name);
  }
  // More lines than unknown names plus the placeholder means at least one known name.
  // {"--","Comment","Foo"} gives 3 > 2 and is kept with a warning about Foo, while {"Foo"} gives 2
  // > 2, which is false, and falls through to the default.
  if (scope.Lines.size() > unknown.size() + 1) {
    if (!unknown.empty())
      scope.Warning =
          "the check scope holds unknown token attribute names (" + Listed(unknown) + "); they match nothing";
    return scope;
  }
  scope.Lines = DefaultOptionLines(keys::CheckScope);
  // The listing in the warning skips the first default line, which is taken to be the placeholder.
  std::vector<std::string> names(scope.Lines.begin() + 1, scope.Lines.end());
  scope.Warning = (unknown.empty() ? std::string("the check scope names nothing")
                                   : "the check scope names no known token attribute (" + Listed(unknown) + ")") +
                  "; the default scope is used: " + Joined(names);
  return scope;
}

std::string ApplyCheckOptions(TSpellCheckPlugin& plugin, const TOptionsList& options) {
  TCheckScope scope = ResolveCheckScope(options);
  // The plugin's scope is cleared before the new lines go in, so no name from an earlier check is
  // left over.
  plugin.Scope.Clear();
  plugin.Scope.AddStrings(scope.Lines);
  plugin.CheckOptions.IgnoreUppercase = ReadOptionBool(options, keys::IgnoreUppercase);
  plugin.CheckOptions.IgnoreMixedcase = ReadOptionBool(options, keys::IgnoreMixedcase);
  plugin.CheckOptions.IgnoreNumbers = ReadOptionBool(options, keys::IgnoreNumbers);
  plugin.CheckOptions.AcceptCodeNames = ReadOptionBool(options, keys::AcceptCodeNames);
  plugin.CheckOptions.AcceptKeywords = ReadOptionBool(options, keys::AcceptKeywords);
  plugin.CheckOptions.AcceptCompounds = ReadOptionBool(options, keys::AcceptCompounds);
  plugin.CheckOptions.SkipDocTags = ReadOptionBool(options, keys::SkipDocTags);
  plugin.CheckOptions.SkipEscapes = ReadOptionBool(options, keys::SkipEscapes);
  plugin.CheckOptions.SkipForeignText = ReadOptionBool(options, keys::SkipForeignText);
  // Only the warning is answered; the note about an empty scope is not passed on.
  return scope.Warning;
}

}  // namespace qm
