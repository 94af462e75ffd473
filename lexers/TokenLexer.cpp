/*
 * Builds the table behind TSynTokenLexer: AddKindAttribute creates an attribute and files it under
 * its kind, and AddCommonAttributes does so for the shared ones while binding each to its role,
 * which DefaultAttribute then looks up.
 */
#include "lexers/TokenLexer.h"

namespace qm {

TSynHighlighterAttributes* TSynTokenLexer::DefaultAttribute(int role) const {
  // A role outside the table, or one whose kind is still -1, answers null, since KindAttribute
  // rejects a negative kind.
  return role >= 0 && role < kRoleCount ? KindAttribute(roleKinds_[role]) : nullptr;
}

TSynHighlighterAttributes* TSynTokenLexer::AddKindAttribute(int kind, const std::string& name, uint8_t style,
                                                            TColor foreground) {
  TSynHighlighterAttributes* attribute = AddAttribute(name);
  if (style != 0) attribute->SetStyle(style);
  if (foreground != clNone) attribute->SetForeground(foreground);
  byKind_[kind] = attribute;
  return attribute;
}

void TSynTokenLexer::AddCommonAttributes(const TCommonKinds& kinds, const std::string& keyName) {
  struct Common {
    int kind;
    int role;
    const char* name;
    uint8_t style;
    TColor foreground;
  };
  const Common common[] = {
      {kinds.comment, SYN_ATTR_COMMENT, "Comment", fsItalic, 0x808080},
      {kinds.identifier, SYN_ATTR_IDENTIFIER, "Identifier", 0, clNone},
      {kinds.key, SYN_ATTR_KEYWORD, keyName.c_str(), fsBold, clNone},
      {kinds.number, -1, "Number", 0, 0x000080},
      {kinds.space, SYN_ATTR_WHITESPACE, "Space", 0, clNone},
      {kinds.string, SYN_ATTR_STRING, "String", 0, 0x800000},
      {kinds.symbol, SYN_ATTR_SYMBOL, "Symbol", 0, clNone},
  };
  for (const Common& c : common) {
    // A -1 kind skips both the attribute and the role binding, so that role keeps whatever kind it
    // had.
    if (c.kind < 0) continue;
    AddKindAttribute(c.kind, c.name, c.style, c.foreground);
    if (c.role >= 0) SetRoleKind(c.role, c.kind);
  }
}

}  // namespace qm
