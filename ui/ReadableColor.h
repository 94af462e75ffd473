// Text colours that stay readable on the background they are drawn on: the
// lexers' colours were chosen for a white page, and under a dark palette
// (the "System" skin on a dark desktop) navy or maroon text on dark grey
// cannot be read. Contrast is measured as the Web Content Accessibility
// Guidelines do: (L1 + 0.05) / (L2 + 0.05) of the relative luminances.
#pragma once

#include <QColor>

namespace qm {

// The contrast that ordinary text needs.
inline constexpr double kReadableContrast = 4.5;

// 0 for black to 1 for white, from the linearised sRGB channels.
double RelativeLuminance(const QColor& color);
// From 1 (the same luminance) to 21 (black on white); symmetric.
double ContrastRatio(const QColor& a, const QColor& b);

// color itself when it reaches minimum against background; else color
// mixed with white (on a dark background) or black (on a light one), just
// enough to reach it, so its hue stays recognisable. The colour answered
// reaches at least 4.5 on any background.
QColor ReadableOn(const QColor& color, const QColor& background, double minimum = kReadableContrast);

}  // namespace qm
