// Help context numbers: the one a control carries, and the help page of
// the web site that belongs to it.
#pragma once

#include <QString>

class QWidget;

namespace qm {

// The help page of a help context number; empty for unknown numbers.
QString HelpPageOfContext(int context);
// Controls carry their help context number in this property; a control
// without one takes its parent's.
inline constexpr const char* kHelpContextProperty = "helpContext";
int HelpContextOf(const QWidget* widget);

}  // namespace qm
