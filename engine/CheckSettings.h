// Copies the user's check settings into the word scanner before a full
// check: the scope (attribute names, first line the "--" placeholder) and the
// three ignore rules. The window and the command-line checker share it.
#pragma once

#include "engine/SpellCheckPlugin.h"
#include "persistence/OptionsList.h"

#include <string>
#include <vector>

namespace qm {

// The check scope the stored "CheckScope" value stands for. Names are
// "known" when they are one of the scope choices (Documentation, Comment,
// String, Text) or the name of any lexer's token attribute, compared without
// regard to case. The value "--" alone (every choice unchecked) is the
// empty scope: nothing is checked, and Note says so. Any other value naming
// no known attribute (cut short, garbled, nothing at all) would check
// nothing by accident: the default scope replaces it and Warning says so.
// Unknown names beside known ones are kept (they match no token) and
// Warning lists them. The first line is always "--".
struct TCheckScope {
  std::vector<std::string> Lines;
  std::string Warning;  // for the user; empty when the value was sound
  std::string Note;     // for a report that names what it did not check; empty unless the scope is empty
};
TCheckScope ResolveCheckScope(const TOptionsList& options);

// Applies the scope and the ignore rules; answers ResolveCheckScope's warning
// (empty when none) for the caller to show once. Nothing is printed here.
std::string ApplyCheckOptions(TSpellCheckPlugin& plugin, const TOptionsList& options);

}  // namespace qm
