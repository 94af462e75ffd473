/*
 * Checks the skin code from colour arithmetic up to the running application: the two shades
 * derived from a border colour, the recolouring of animation templates into those shades, listing
 * and switching skins, and what reaches the application's palette, style sheet, style and menus.
 * Pure functions are tested with fixed inputs. SkinManagerTest points the data folder at a fresh
 * temporary folder that skin files are written into. SystemSkinTest also saves and restores the
 * application palette, because its tests set desktop-like palettes on the application itself.
 */
#include "ui/SkinManager.h"

#include "TempDir.h"
#include "persistence/DataLocations.h"
#include "ui/AnimationTemplates.h"
#include "ui/SkinColors.h"
#include "ui/SkinStyle.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QStyle>

#include <filesystem>

#include <gtest/gtest.h>

namespace qm {
namespace {

// The three built-in names, in the order SkinNames lists them ahead of any skin files; kOffice is
// also where an unknown or empty name falls back to.
const QString kOffice = QStringLiteral("Office2007 Blue (internal)");
const QString kVista = QStringLiteral("Vista (internal)");
const QString kSystem = QStringLiteral("System");

// In every case one shade is the border itself and the other lies 40 (0x28) per channel away,
// clamped to 0..255. For example, 0x203040 gets the lighter 0x485868, and 250,0,0 gets 255,40,40
// because red stops at 255. The two "just" cases are neighbouring borders that fall on opposite
// sides of the dark/light test.
TEST(ShadesTest, ADarkBorderIsTheDarkShadeAndALightOneTheLightShade) {
  struct TCase {
    const char* name;
    QColor border, light, dark;
  };
  const TCase cases[] = {
      {"dark", QColor(0x20, 0x30, 0x40), QColor(0x48, 0x58, 0x68), QColor(0x20, 0x30, 0x40)},
      {"light", QColor(0xC0, 0xD0, 0xE0), QColor(0xC0, 0xD0, 0xE0), QColor(0x98, 0xA8, 0xB8)},
      {"just dark (25524)", QColor(99, 120, 0), QColor(139, 160, 40), QColor(99, 120, 0)},
      {"just light (25600)", QColor(100, 120, 0), QColor(100, 120, 0), QColor(60, 80, 0)},
      {"clamped up", QColor(250, 0, 0), QColor(255, 40, 40), QColor(250, 0, 0)},
      {"clamped down", QColor(10, 240, 250), QColor(10, 240, 250), QColor(0, 200, 210)},
  };
  for (const TCase& c : cases) {
    const TShades shades = ComputeShades(c.border);
    EXPECT_EQ(shades.Light, c.light) << c.name;
    EXPECT_EQ(shades.Dark, c.dark) << c.name;
  }
}

// A one-pixel-high ARGB32 picture with one pixel per colour, so a test can set exact pixels, alpha
// included.
QPixmap Picture(const QList<QColor>& pixels) {
  QImage image(static_cast<int>(pixels.size()), 1, QImage::Format_ARGB32);
  for (int x = 0; x < pixels.size(); ++x) image.setPixelColor(x, 0, pixels[x]);
  return QPixmap::fromImage(image);
}

// Two templates give exactly two frames, so the red frame that animations held before is replaced.
// Exact silver becomes the light shade and exact grey the dark one. A colour one step off silver,
// black, full transparency and half-transparent grey all come out with alpha 0.
TEST(RecolorTest, SilverAndGreyTakeTheShadesAndEverythingElseVanishes) {
  TImageList templates(4, 1);
  templates.Add(Picture({kTemplateSilver, kTemplateGrey, QColor(0xC1, 0xC0, 0xC0), QColor(0, 0, 0, 0)}));
  templates.Add(Picture({QColor(0x80, 0x80, 0x80, 128), kTemplateGrey, kTemplateSilver, Qt::black}));
  TImageList animations(4, 1);
  animations.Add(Picture({Qt::red, Qt::red, Qt::red, Qt::red}));
  const QColor light(0xAA, 0xBB, 0xCC);
  const QColor dark(0x11, 0x22, 0x33);
  RecolorAnimationImages(templates, animations, light, dark);
  ASSERT_EQ(animations.Count(), 2);
  const QImage first = animations.Picture(0).toImage();
  EXPECT_EQ(first.pixelColor(0, 0), light);
  EXPECT_EQ(first.pixelColor(1, 0), dark);
  EXPECT_EQ(first.pixelColor(2, 0).alpha(), 0);
  EXPECT_EQ(first.pixelColor(3, 0).alpha(), 0);
  const QImage second = animations.Picture(1).toImage();
  EXPECT_EQ(second.pixelColor(0, 0).alpha(), 0) << "half-transparent grey is no template colour";
  EXPECT_EQ(second.pixelColor(1, 0), dark);
  EXPECT_EQ(second.pixelColor(2, 0), light);
  EXPECT_EQ(second.pixelColor(3, 0).alpha(), 0);
}

// A null pixmap among the templates leaves no frames at all, not even the one recoloured from the
// readable template before it.
TEST(RecolorTest, AnUnreadableTemplateLeavesNoAnimations) {
  TImageList templates(4, 1);
  templates.Add(Picture({kTemplateSilver, kTemplateSilver, kTemplateSilver, kTemplateSilver}));
  templates.Add(QPixmap());
  templates.Add(Picture({kTemplateGrey, kTemplateGrey, kTemplateGrey, kTemplateGrey}));
  TImageList animations(4, 1);
  RecolorAnimationImages(templates, animations, Qt::white, Qt::black);
  EXPECT_EQ(animations.Count(), 0);
}

// Each frame is converted to ARGB32 so pixelColor compares exact values. Transparent pixels are
// skipped, and any colour other than the two template colours fails the frame at once.
TEST(AnimationTemplatesTest, TheFeedbackFramesAreDrawnInTheTwoTemplateColoursOnly) {
  const TImageList templates = MakeAnimationTemplates();
  ASSERT_EQ(templates.Count(), static_cast<int>(kFeedbackLastFrame) + 1);
  EXPECT_EQ(templates.Width(), 16);
  int drawnFrames = 0;
  for (int i = 0; i < templates.Count(); ++i) {
    const QImage image = templates.Picture(i).toImage().convertToFormat(QImage::Format_ARGB32);
    int silver = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() == 0) continue;
        ASSERT_TRUE(pixel == kTemplateSilver || pixel == kTemplateGrey) << "frame " << i << " at " << x << "," << y;
        (pixel == kTemplateSilver ? silver : grey)++;
      }
    }
    // Frames below kFeedbackFirstFrame must be blank.
    if (i < static_cast<int>(kFeedbackFirstFrame)) {
      EXPECT_EQ(silver + grey, 0) << i;
    }
    // Only frames that use both colours count toward the minimum of 15.
    if (silver > 0 && grey > 0) ++drawnFrames;
  }
  EXPECT_GE(drawnFrames, 15);
}

// The application style's own name, or its base style's for a proxy.
QString BaseStyleName() {
  // A skin may wrap the application style in a QProxyStyle; unwrapping it lets tests compare the
  // underlying style's name before and after skinning.
  QStyle* style = QApplication::style();
  if (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
  return style->name();
}

// Runs with the data folder in a fresh temporary folder and the application's
// look restored afterwards.
class SkinManagerTest : public testing::Test {
protected:
  // The skins subfolder is created because WriteSkin writes into it. The plain style name is taken
  // before any TSkinManager exists, so turning skinning off can be checked against it.
  void SetUp() override {
    SetDataFolder(temp.Path().string());
    std::filesystem::create_directories(temp.Path() / "skins");
    plainStyle = BaseStyleName();
  }
  // Resetting the data folder keeps the setting from outliving the temporary folder.
  void TearDown() override { SetDataFolder(""); }

  void WriteSkin(const std::string& fileName, const std::string& text) {
    test::WriteFile((temp.Path() / "skins" / fileName).string(), text);
  }

  test::TempDir temp;
  QString plainStyle;
};

// Only .qss files whose names do not start with a dot become skins, named without the extension
// and sorted after the built-in names, so Amber comes before Night although it was written later.
// A new manager starts on the default skin with skinning off.
TEST_F(SkinManagerTest, NamesAreTheBuiltInSkinsThenTheSkinFiles) {
  WriteSkin("Night.qss", "/* @border: #101010 */");
  WriteSkin("Amber.qss", "");
  WriteSkin("notes.txt", "");
  WriteSkin(".hidden.qss", "");
  TSkinManager skins;
  EXPECT_EQ(skins.SkinNames(), QStringList({kOffice, kVista, kSystem, "Amber", "Night"}));
  EXPECT_EQ(skins.SkinName(), kOffice);
  EXPECT_FALSE(skins.Active());
}

TEST_F(SkinManagerTest, SwitchingSkinsRestylesTheApplicationBetweenTheEvents) {
  TSkinManager skins;
  QStringList events;
  // The before-event records the first two characters of the style sheet, so "before:" with
  // nothing after it shows the old, empty sheet is still in place when the event fires.
  skins.OnBeforeChange = [&] { events << "before:" + qApp->styleSheet().left(2); };
  skins.OnAfterChange = [&] { events << "after:" + skins.SkinName(); };
  skins.SetSkinName(kVista);
  EXPECT_TRUE(events.isEmpty()) << "no change is applied while skinning is off";
  // Turning skinning on applies the name chosen while it was off and fires one before-event and
  // one after-event.
  skins.SetActive(true);
  EXPECT_EQ(events, QStringList({"before:", "after:" + kVista}));
  EXPECT_EQ(skins.BorderColor(), QColor("#A0AFC3"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#F0F0F0"));
  EXPECT_TRUE(qApp->styleSheet().contains("QToolBar"));

  // Switching skins while active adds another pair of events, making four.
  skins.SetSkinName(kOffice);
  EXPECT_EQ(events.size(), 4);
  EXPECT_EQ(skins.TextColor(), QColor("#1E395B"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#D7E4F4"));

  skins.SetActive(true);
  EXPECT_EQ(events.size(), 4) << "no change, no events";
  // Turning skinning off fires a last pair, empties the style sheet and restores the plain style.
  skins.SetActive(false);
  EXPECT_EQ(events.size(), 6);
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
  EXPECT_EQ(BaseStyleName(), plainStyle);
}

TEST_F(SkinManagerTest, SkinFilesGiveTheirColoursAndUnknownNamesTheDefaultSkin) {
  // The comment at the top of a skin file carries its colours: @border becomes BorderColor,
  // @caption TextColor and @window the palette's Window colour. The whole file then goes into the
  // application style sheet.
  WriteSkin("Night.qss", "/* @border: #203040 @caption: #E0E0E0 @window: #101820 */\nQStatusBar { color: #E0E0E0; }");
  TSkinManager skins;
  skins.SetActive(true);
  skins.SetSkinName("Night");
  EXPECT_EQ(skins.SkinName(), QString("Night"));
  EXPECT_EQ(skins.BorderColor(), QColor("#203040"));
  EXPECT_EQ(skins.TextColor(), QColor("#E0E0E0"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#101820"));
  EXPECT_TRUE(qApp->styleSheet().contains("QStatusBar { color: #E0E0E0; }"));

  // A missing file, an empty name, a relative path and a name with the extension all fall back to
  // the default skin.
  for (const char* name : {"Missing", "", "../skins/Night", "Night.qss"}) {
    skins.SetSkinName(name);
    EXPECT_EQ(skins.SkinName(), kOffice) << name;
  }
}

// The menu border rule appears only once extended borders are on, written with the active skin's
// border colour.
TEST_F(SkinManagerTest, ExtendedBordersDrawInTheBorderColour) {
  TSkinManager skins;
  skins.SetActive(true);
  EXPECT_FALSE(qApp->styleSheet().contains("QMenu {"));
  skins.SetExtendedBorders(true);
  EXPECT_TRUE(skins.ExtendedBorders());
  EXPECT_TRUE(qApp->styleSheet().contains("QMenu { border: 1px solid #8caad6; }"));
}

// ApplySkinColors derives its shades from the border by ComputeShades: 0x203040 is dark, so it
// becomes DarkShade and LightShade is 0x485868.
TEST_F(SkinManagerTest, TheWindowColoursFollowTheSkinOrThePlatform) {
  WriteSkin("Night.qss", "/* @border: #203040 @caption: #E0E0E0 */");
  const TImageList templates = MakeAnimationTemplates();
  TImageList animations;
  TSkinManager skins;
  skins.SetActive(true);
  skins.SetSkinName("Night");
  ApplySkinColors(skins, templates, animations);
  EXPECT_EQ(SkinColors().DarkShade, QColor("#203040"));
  EXPECT_EQ(SkinColors().LightShade, QColor("#485868"));
  EXPECT_EQ(SkinColors().CaptionText, QColor("#E0E0E0"));
  ASSERT_EQ(animations.Count(), templates.Count());
  // Frame 13 after kFeedbackFirstFrame is taken as a drawn frame that recolouring must change.
  const int frame = static_cast<int>(kFeedbackFirstFrame) + 13;
  EXPECT_NE(animations.Picture(frame).toImage(), templates.Picture(frame).toImage());

  // With skinning off, the shades come from the platform palette's Button, Dark and WindowText
  // roles, and the animations equal the templates unchanged.
  skins.SetActive(false);
  ApplySkinColors(skins, templates, animations);
  const QPalette plain = QApplication::palette();
  EXPECT_EQ(SkinColors().LightShade, plain.color(QPalette::Button));
  EXPECT_EQ(SkinColors().DarkShade, plain.color(QPalette::Dark));
  EXPECT_EQ(SkinColors().CaptionText, plain.color(QPalette::WindowText));
  EXPECT_EQ(animations.Picture(frame).toImage(), templates.Picture(frame).toImage());
}

// A desktop palette: dark grey surfaces with light text, or the reverse.
QPalette DesktopPalette(bool dark) {
  // A QPalette built from one button colour derives every other role; the roles the tests read are
  // then set explicitly so their values are known.
  QPalette palette(dark ? QColor(0x35, 0x35, 0x35) : QColor(0xEF, 0xEF, 0xEF));
  palette.setColor(QPalette::Window, dark ? QColor(0x2D, 0x2D, 0x2D) : QColor(0xF2, 0xF2, 0xF2));
  palette.setColor(QPalette::WindowText, dark ? QColor(0xE6, 0xE6, 0xE6) : QColor(0x1A, 0x1A, 0x1A));
  palette.setColor(QPalette::Base, dark ? QColor(0x1E, 0x1E, 0x1E) : Qt::white);
  palette.setColor(QPalette::Text, dark ? QColor(0xF0, 0xF0, 0xF0) : Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  return palette;
}

// The application's palette stands for the desktop's; it is put back after
// each test.
class SystemSkinTest : public SkinManagerTest {
protected:
  // The palette is saved after the base SetUp and restored before the base TearDown, in mirrored
  // order.
  void SetUp() override {
    SkinManagerTest::SetUp();
    saved = QApplication::palette();
  }
  void TearDown() override {
    QApplication::setPalette(saved);
    SkinManagerTest::TearDown();
  }

  QPalette saved;
};

// What the window takes from the skin (see TfrmMain::SkinManagerAfterChange).
void FollowSkin(TSkinManager& skins) {
  // Rebuilds the templates and refills SkinColors() after every skin change, so tests can read
  // SkinColors() once a palette change has passed through the manager.
  skins.OnAfterChange = [&skins] {
    TImageList animations;
    ApplySkinColors(skins, MakeAnimationTemplates(), animations);
  };
}

// The dark palette is set before the manager exists. Each later setPalette must then be followed
// by the System skin, flipping palette, border and text between dark and light.
TEST_F(SystemSkinTest, TakesTheDesktopsColoursAndFollowsThemLightOrDark) {
  QApplication::setPalette(DesktopPalette(true));
  TSkinManager skins;
  FollowSkin(skins);
  skins.SetSkinName(kSystem);
  skins.SetActive(true);
  ASSERT_EQ(skins.SkinName(), kSystem);

  // The light pass in the middle shows the switch works both ways; ending on dark sets up the
  // checks that follow the loop.
  for (const bool dark : {true, false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    QApplication::setPalette(DesktopPalette(dark));
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(palette.color(QPalette::Window), DesktopPalette(dark).color(QPalette::Window));
    EXPECT_EQ(IsDarkColor(palette.color(QPalette::Window)), dark);
    EXPECT_EQ(IsDarkColor(palette.color(QPalette::Base)), dark);
    EXPECT_EQ(IsDarkColor(palette.color(QPalette::Text)), !dark) << "readable text";
    EXPECT_EQ(IsDarkColor(palette.color(QPalette::WindowText)), !dark);
    EXPECT_EQ(IsDarkColor(skins.BorderColor()), dark);
    EXPECT_EQ(IsDarkColor(skins.TextColor()), !dark);

    // The window's shades, from the border by the usual rule.
    const TShades shades = ComputeShades(skins.BorderColor());
    EXPECT_EQ(SkinColors().LightShade, shades.Light);
    EXPECT_EQ(SkinColors().DarkShade, shades.Dark);
    EXPECT_EQ(SkinColors().CaptionText, skins.TextColor());
    // A dark border is the dark shade, a light border the light shade.
    EXPECT_EQ(dark ? shades.Dark : shades.Light, skins.BorderColor());
  }
  // A dark window colour is the light shade (the gutter), a light one 16
  // lighter than the border.
  EXPECT_EQ(SkinColors().LightShade, QColor(0x2D, 0x2D, 0x2D));
  // On the light desktop the border is on the light side: 0xE2 is LightShade, and DarkShade is 40
  // lower at 0xBA.
  QApplication::setPalette(DesktopPalette(false));
  EXPECT_EQ(SkinColors().LightShade, QColor(0xE2, 0xE2, 0xE2));
  EXPECT_EQ(SkinColors().DarkShade, QColor(0xBA, 0xBA, 0xBA));
}

// A fixed skin ignores desktop changes, firing no after-event and keeping its border, yet
// DesktopPalette() still records the new palette.
TEST_F(SystemSkinTest, AFixedSkinKeepsItsColoursWhileTheDesktopChanges) {
  QApplication::setPalette(DesktopPalette(false));
  TSkinManager skins;
  int changes = 0;
  skins.OnAfterChange = [&] { ++changes; };
  skins.SetSkinName(kVista);
  skins.SetActive(true);
  changes = 0;

  QApplication::setPalette(DesktopPalette(true));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(skins.BorderColor(), QColor("#A0AFC3"));
  EXPECT_EQ(skins.DesktopPalette().color(QPalette::Window), QColor(0x2D, 0x2D, 0x2D));

  // The desktop's palette seen meanwhile is what the System skin takes.
  skins.SetSkinName(kSystem);
  // Choosing System afterwards applies the dark palette recorded while Vista was active, so Base
  // is the dark desktop's 0x1E1E1E.
  EXPECT_EQ(QApplication::palette().color(QPalette::Base), QColor(0x1E, 0x1E, 0x1E));
  EXPECT_TRUE(IsDarkColor(skins.BorderColor()));

  // With skinning off a change of the desktop is applied as it comes.
  skins.SetActive(false);
  // The count restarts because turning skinning off fires events of its own.
  changes = 0;
  // While skinning is off, each desktop change fires exactly one after-event and passes the
  // palette through with no style sheet.
  QApplication::setPalette(DesktopPalette(false));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF2, 0xF2, 0xF2));
  EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// A theme change (the desktop switching light and dark) brings the theme's
// palette, whatever the application's was.
TEST_F(SystemSkinTest, AThemeChangeBringsTheThemesPalette) {
  QApplication::setPalette(DesktopPalette(true));
  TSkinManager skins;
  skins.SetSkinName(kSystem);
  skins.SetActive(true);
  // Without this difference the checks below could pass even if the theme change had no effect.
  ASSERT_NE(ThemePalette().color(QPalette::Window), DesktopPalette(true).color(QPalette::Window));
  QWidget window;
  // A ThemeChange sent to any widget is enough for the manager to read ThemePalette() afresh and
  // apply it as the desktop palette.
  QEvent themeChange(QEvent::ThemeChange);
  QApplication::sendEvent(&window, &themeChange);
  EXPECT_EQ(skins.DesktopPalette().color(QPalette::Window), ThemePalette().color(QPalette::Window));
  EXPECT_EQ(QApplication::palette().color(QPalette::Base), ThemePalette().color(QPalette::Base));
  EXPECT_EQ(skins.TextColor(), ThemePalette().color(QPalette::WindowText));
}

// A caption is titled when it starts and ends with a dash and has at least two characters. The
// title is what lies between the dashes, which is empty for "--"; a single dash does not qualify.
TEST(TitledDividerTest, ACaptionBetweenDashesIsATitledDivider) {
  const std::pair<const char*, const char*> titled[] = {
      {"-Edit-", "Edit"}, {"-English (US)-", "English (US)"}, {"--", ""}};
  for (const auto& [caption, title] : titled) {
    EXPECT_TRUE(IsTitledDividerCaption(caption)) << caption;
    EXPECT_EQ(DividerTitle(caption), QString(title));
  }
  for (const char* caption : {"-", "", "Edit", "-Edit", "Edit-", "Add to Dictionary"}) {
    EXPECT_FALSE(IsTitledDividerCaption(caption)) << caption;
  }
}

// The longest run of pixels of one colour on one row of the picture.
int LongestRun(const QImage& image, const QColor& color) {
  // The run restarts on every row and at every pixel of another colour, so only horizontal runs
  // within one row count; an image without the colour gives 0.
  int longest = 0;
  for (int y = 0; y < image.height(); ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = image.pixelColor(x, y) == color ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

QImage MenuPicture() {
  QMenu menu;
  menu.addAction("Undo");
  // The disabled "-Edit-" action is the titled divider under test, placed between two ordinary
  // items.
  menu.addAction("-Edit-")->setEnabled(false);
  menu.addAction("Select All");
  // popup lays the menu out at a real size before the grab. Converting to ARGB32 makes the
  // pixelColor comparisons exact.
  menu.popup(QPoint(0, 0));
  const QImage picture = menu.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  menu.hide();
  return picture;
}

// A run of at least 20 pixels in the border's dark shade is taken as the divider line. With
// skinning off, that shade no longer forms such a run.
TEST_F(SkinManagerTest, TitledDividersAreDrawnWhileSkinningIsOn) {
  TSkinManager skins;
  skins.SetActive(true);
  const TShades shades = ComputeShades(skins.BorderColor());
  EXPECT_GE(LongestRun(MenuPicture(), shades.Dark), 20) << "the divider's line";
  skins.SetActive(false);
  EXPECT_LT(LongestRun(MenuPicture(), shades.Dark), 20);
}

// With skins off the platform's look draws them too, in its own colours,
// rather than showing the dashes as text; hints wait 500 ms either way.
TEST_F(SkinManagerTest, TitledDividersAndTheHintPauseWithSkinsOff) {
  TSkinManager skins;
  // fromRgb on the rgb() value yields a plain RGB colour, because QColor equality also compares
  // the colour spec.
  const QColor dark = QColor::fromRgb(QApplication::palette().color(QPalette::Dark).rgb());
  EXPECT_GE(LongestRun(MenuPicture(), dark), 20) << "the divider's line";
  // The tooltip wake-up delay is 500 ms under both the platform style and a skin.
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
  skins.SetActive(true);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

}  // namespace
}  // namespace qm
