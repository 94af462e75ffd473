/*
 * Sets up the shared classic lexer: case-insensitive scanning, the common attributes with the
 * given comment colour, unknown tokens shown as identifiers, then the keyword table and the
 * default filter.
 */
#include "lexers/ClassicLexer.h"

#include <utility>

namespace qm {

TSynClassicLexer::TSynClassicLexer(std::span<const std::string_view> keywords, std::string filter, TColor commentColor)
    : TSynStatelessLexer(tkNull) {
  SetScanCaseSensitive(false);
  AddCommonAttributes({tkComment, tkIdentifier, tkKey, tkNumber, tkSpace, tkString, tkSymbol});
  KindAttribute(tkComment)->SetForeground(commentColor);
  ShowKindAs(tkUnknown, tkIdentifier);
  SaveAttributeDefaults();
  for (std::string_view word : keywords) keywords_.Add(word, tkKey);
  SetDefaultFilter(std::move(filter));
}

}  // namespace qm
