// Scanning steps of the C-family lexers (C/C++, C#, Java, JavaScript, PHP)
// on top of the shared ones in LineScan.h: operators and preprocessor lines.
#pragma once

#include "lexers/LineScan.h"

#include <string_view>

namespace qm::cfamily {

// Length (1 to 3) of the C operator starting at i: "<<=", ">>=", "...",
// two-character operators ("==", "->", "::", "&&" ...), else 1.
int OperatorLength(std::u16string_view s, int i);

// How a preprocessor line scanned by DirectiveEnd stopped.
enum class TDirectiveStop { LineEnd, LineComment, BlockComment, Continued };

// A preprocessor line from index from: runs to the line's end but stops
// before "//" or "/*", or after a backslash that is the line's last
// character. Answers the index where it stopped.
int DirectiveEnd(std::u16string_view s, int from, TDirectiveStop& stop);

}  // namespace qm::cfamily
