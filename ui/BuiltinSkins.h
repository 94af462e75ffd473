// The skins compiled into the program, as style sheets in the same form as
// the skin files of the data folder (colours given as "@role: #rrggbb" inside
// comments, see Skin.h). "System" names no colours: it takes them from the
// desktop's palette, and its sheet only lays out the bars.
#pragma once

#include <QString>

#include <vector>

namespace qm {

struct TBuiltinSkin {
  const char* Name;
  const char* StyleSheet;
  bool FollowsDesktop = false;  // colours from the desktop's palette
};

const std::vector<TBuiltinSkin>& BuiltinSkins();

}  // namespace qm
