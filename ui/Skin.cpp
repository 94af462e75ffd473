/*
 * Turns a skin's style sheet into a TSkin by scanning its "@key: #rrggbb" annotations in sheet
 * order, so a later annotation for the same key wins, and builds desktop skins straight from a
 * palette. After the scan, text roles get disabled colours faded toward the window colour, and a
 * missing border or caption colour falls back to the palette's dark or window-text colour.
 */
#include "ui/Skin.h"

#include "ui/SkinColors.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace qm {

namespace {

struct TRoleName {
  const char* Name;
  QPalette::ColorRole Role;
  bool Text;  // a text colour: its disabled form is faded
};

// The palette keys ParseSkin accepts besides border and caption; the Text flag decides which roles
// get a faded disabled colour.
constexpr std::array<TRoleName, 14> kRoles = {{
    {"window", QPalette::Window, false},
    {"window-text", QPalette::WindowText, true},
    {"base", QPalette::Base, false},
    {"alternate-base", QPalette::AlternateBase, false},
    {"text", QPalette::Text, true},
    {"button", QPalette::Button, false},
    {"button-text", QPalette::ButtonText, true},
    {"highlight", QPalette::Highlight, false},
    {"highlighted-text", QPalette::HighlightedText, true},
    {"tooltip-base", QPalette::ToolTipBase, false},
    {"tooltip-text", QPalette::ToolTipText, true},
    {"light", QPalette::Light, false},
    {"mid", QPalette::Mid, false},
    {"dark", QPalette::Dark, false},
}};

const int kDarkBorderStep = 40;
const int kLightBorderStep = 16;

// Each channel loses step and stops at 0, e.g. (30, 50, 20) darkened by 40 gives (0, 10, 0).
QColor Darker(const QColor& color, int step) {
  auto channel = [step](int value) { return std::max(value - step, 0); };
  return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

QColor Blend(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

void SetRole(QPalette& palette, const TRoleName& role, const QColor& color) {
  palette.setColor(QPalette::Active, role.Role, color);
  palette.setColor(QPalette::Inactive, role.Role, color);
  // Text roles leave the disabled group alone here, because FadeDisabledText fills it once every
  // annotation has been read.
  if (!role.Text) palette.setColor(QPalette::Disabled, role.Role, color);
}

void FadeDisabledText(QPalette& palette) {
  // The window colour is read after the whole scan, so a sheet that sets @window after @text still
  // fades toward its own window colour.
  const QColor window = palette.color(QPalette::Active, QPalette::Window);
  for (const TRoleName& role : kRoles) {
    if (role.Text)
      palette.setColor(QPalette::Disabled, role.Role, Blend(palette.color(QPalette::Active, role.Role), window));
  }
}

}  // namespace

TSkin ParseSkin(const QString& name, const QString& sheet, const QPalette& base) {
  TSkin skin{name, base, QColor(), QColor(), sheet};
  // The colour must be exactly six hex digits followed by a word boundary, so three- or
  // eight-digit forms do not match.
  static const QRegularExpression annotation(QStringLiteral("@([a-z-]+)\\s*:\\s*(#[0-9A-Fa-f]{6})\\b"));
  bool textRoleSet = false;
  for (auto match = annotation.globalMatch(sheet); match.hasNext();) {
    const auto found = match.next();
    const QString key = found.captured(1);
    const QColor color(found.captured(2));
    if (key == QLatin1String("border")) skin.Border = color;
    if (key == QLatin1String("caption")) skin.Text = color;
    for (const TRoleName& role : kRoles) {
      if (key != QLatin1String(role.Name)) continue;
      SetRole(skin.Palette, role, color);
      textRoleSet = textRoleSet || role.Text;
    }
  }
  if (textRoleSet) FadeDisabledText(skin.Palette);
  if (!skin.Border.isValid()) skin.Border = skin.Palette.color(QPalette::Active, QPalette::Dark);
  if (!skin.Text.isValid()) skin.Text = skin.Palette.color(QPalette::Active, QPalette::WindowText);
  return skin;
}

QColor DesktopBorder(const QPalette& desktop) {
  const QColor window = desktop.color(QPalette::Active, QPalette::Window);
  // E.g. a window of (240, 240, 240) is light, so the step is 16 and the border is (224, 224,
  // 224).
  return Darker(window, IsDarkColor(window) ? kDarkBorderStep : kLightBorderStep);
}

TSkin DesktopSkin(const QString& name, const QString& sheet, const QPalette& desktop) {
  return {name, desktop, DesktopBorder(desktop), desktop.color(QPalette::Active, QPalette::WindowText), sheet};
}

}  // namespace qm
