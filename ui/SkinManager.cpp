/*
 * Loads skins from built-in sheets or .qss files and applies either the chosen skin or the
 * remembered plain look to the whole application. Every switch goes through Change, which runs the
 * before and after callbacks around the style, palette and sheet updates and pauses the palette
 * watcher meanwhile, so those updates are not taken for desktop changes. The plain style, palette
 * and sheet are captured at construction, and plainPalette_ is later refreshed from the watcher.
 * ApplySkinColors turns the manager's state into the shared colours and the recoloured animations.
 */
#include "ui/SkinManager.h"

#include "persistence/DataLocations.h"
#include "persistence/OptionKeys.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "ui/BuiltinSkins.h"
#include "ui/SkinColors.h"
#include "ui/SkinStyle.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QStyleFactory>

#include <exception>
#include <memory>

namespace qm {

namespace {

const char* const kSkinExtension = ".qss";

QPalette FusionPalette() {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion ? fusion->standardPalette() : QApplication::palette();
}

const TBuiltinSkin* FindBuiltinSkin(const QString& name) {
  for (const TBuiltinSkin& skin : BuiltinSkins()) {
    if (name == QLatin1String(skin.Name)) return &skin;
  }
  return nullptr;
}

// A skin file's name must stay inside the skins folder.
bool IsFileSkinName(const QString& name) {
  // Rejects names that would reach outside the skins folder or name a folder, e.g. "a/b" or "..";
  // such names fall through to the default skin.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

QString SkinFilePath(const QString& name) {
  return QString::fromStdString(TSkinManager::SkinsFolder()) + name + QLatin1String(kSkinExtension);
}

// Borders in the skin's border colour around menus, the tool bar and the
// status bar.
QString ExtendedBordersSheet(const QColor& border) {
  const QString color = border.name();
  return QStringLiteral(
             "\nQToolBar { border-bottom: 1px solid %1; }\n"
             "QStatusBar { border-top: 1px solid %1; }\n"
             "QMenu { border: 1px solid %1; }\n")
      .arg(color);
}

}  // namespace

namespace {

// Keeps the watcher quiet while it lives.
class TWatchPause {
public:
  // Pausing in the constructor and resuming in the destructor keeps the watcher quiet even when
  // the guarded calls throw.
  explicit TWatchPause(TDesktopPaletteWatcher* watcher) : watcher_(watcher) {
    if (watcher_) watcher_->SetPaused(true);
  }
  ~TWatchPause() {
    if (watcher_) watcher_->SetPaused(false);
  }
  TWatchPause(const TWatchPause&) = delete;
  TWatchPause& operator=(const TWatchPause&) = delete;

private:
  TDesktopPaletteWatcher* watcher_;
};

// The style the platform gave the application, also when our own proxy
// style already stands over it.
QString PlainStyleName() {
  QStyle* style = QApplication::style();
  // Looks through a proxy style to its base, so the recorded name is the platform style's and not
  // the wrapper's.
  if (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
  return style->name();
}

}  // namespace

TSkinManager::TSkinManager()
    : plainStyle_(PlainStyleName()), plainPalette_(QApplication::palette()), plainSheet_(qApp->styleSheet()) {
  // The default skin is loaded only so that a current skin exists; ApplyPlain then installs the
  // plain look, since skinning starts off.
  current_ = LoadSkin(QString::fromLatin1(keys::DefaultSkin));
  ApplyPlain();
  // The watcher is created after ApplyPlain, so it is not yet running while the plain look is
  // first installed.
  watcher_ = std::make_unique<TDesktopPaletteWatcher>([this](const QPalette& p) { DesktopPaletteChanged(p); });
}

TSkinManager::~TSkinManager() {
  // The watcher goes before the plain look is restored, so it is no longer listening during that
  // restore.
  watcher_.reset();
  if (active_) ApplyPlain();
}

std::string TSkinManager::SkinsFolder() { return DataFolder() + "skins/"; }

QStringList TSkinManager::SkinNames() const {
  QStringList names;
  for (const TBuiltinSkin& skin : BuiltinSkins()) names.append(QString::fromLatin1(skin.Name));
  TStringList files;
  FindFiles(SkinsFolder() + "*" + kSkinExtension, files);
  for (const std::string& path : files.Lines()) {
    // completeBaseName keeps inner dots, e.g. "dark.blue.qss" gives "dark.blue"; a file named like
    // a built-in skin is listed once, and LoadSkin takes the built-in.
    const QString name = QFileInfo(QString::fromStdString(path)).completeBaseName();
    if (!names.contains(name)) names.append(name);
  }
  return names;
}

TSkin TSkinManager::LoadSkin(const QString& name) const {
  if (const TBuiltinSkin* skin = FindBuiltinSkin(name)) {
    // A desktop-following skin is built on the last seen desktop palette, not on Fusion's.
    if (skin->FollowsDesktop) return DesktopSkin(name, QString::fromLatin1(skin->StyleSheet), plainPalette_);
    return ParseSkin(name, QString::fromLatin1(skin->StyleSheet), FusionPalette());
  }
  if (IsFileSkinName(name)) {
    QFile file(SkinFilePath(name));
    if (file.open(QIODevice::ReadOnly)) return ParseSkin(name, QString::fromUtf8(file.readAll()), FusionPalette());
  }
  const QString fallback = QString::fromLatin1(keys::DefaultSkin);
  // An unknown, unsafe or unreadable name ends here under the default skin's name, so SkinName
  // then reports the default and not the name asked for.
  return ParseSkin(fallback, QString::fromLatin1(FindBuiltinSkin(fallback)->StyleSheet), FusionPalette());
}

void TSkinManager::SetSkinName(const QString& name) {
  current_ = LoadSkin(name);
  // While skinning is off only current_ changes; the next SetActive(true) applies it.
  if (active_) Change();
}

void TSkinManager::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  Change();
}

void TSkinManager::SetExtendedBorders(bool extended) {
  extendedBorders_ = extended;
  const TWatchPause pause(watcher_.get());
  if (active_) qApp->setStyleSheet(StyleSheet());
}

QString TSkinManager::StyleSheet() const {
  return extendedBorders_ ? current_.StyleSheet + ExtendedBordersSheet(current_.Border) : current_.StyleSheet;
}

void TSkinManager::Apply() {
  const TShades shades = ComputeShades(current_.Border);
  QApplication::setStyle(new TSkinStyle(shades.Light, shades.Dark, current_.Text));
  QApplication::setPalette(current_.Palette);
  qApp->setStyleSheet(StyleSheet());
}

void TSkinManager::ApplyPlain() {
  // The platform's look, with the titled dividers drawn in its own colours
  // (a plain style would show their dashes as text).
  const QPalette& p = plainPalette_;
  QApplication::setStyle(new TSkinStyle(QStyleFactory::create(plainStyle_), p.color(QPalette::Button),
                                        p.color(QPalette::Dark), p.color(QPalette::WindowText)));
  qApp->setStyleSheet(plainSheet_);
  QApplication::setPalette(plainPalette_);
}

void TSkinManager::Change() {
  if (OnBeforeChange) OnBeforeChange();
  {
    // The palette changes made here are the skin's, not the desktop's.
    const TWatchPause pause(watcher_.get());
    if (active_) {
      Apply();
    } else {
      ApplyPlain();
    }
  }
  if (OnAfterChange) OnAfterChange();
}

bool TSkinManager::FollowsDesktop() const {
  const TBuiltinSkin* skin = FindBuiltinSkin(current_.Name);
  return skin && skin->FollowsDesktop;
}

void TSkinManager::DesktopPaletteChanged(const QPalette& palette) {
  // Our own palette coming back (a theme change re-applying it) is no news.
  if (palette == plainPalette_ || (active_ && palette == current_.Palette)) return;
  plainPalette_ = palette;
  // A fixed skin keeps its own colours; the desktop's show again once
  // skinning is off.
  if (active_ && !FollowsDesktop()) return;
  // Reloading rebuilds a desktop-following skin on the new plainPalette_; with skinning off,
  // Change reapplies the plain look with it.
  if (active_) current_ = LoadSkin(current_.Name);
  Change();
}

void ApplySkinColors(const TSkinManager& skins, const TImageList& templates, TImageList& animations) {
  try {
    TSkinColors colors;
    // Everything is built in locals and assigned only at the end, so an exception while
    // recolouring leaves both SkinColors and animations as they were.
    TImageList result(templates.Width(), templates.Height());
    if (skins.Active()) {
      const TShades shades = ComputeShades(skins.BorderColor());
      colors = {shades.Light, shades.Dark, skins.TextColor()};
      RecolorAnimationImages(templates, result, shades.Light, shades.Dark);
    } else {
      colors = PlatformSkinColors();
      result = templates;
    }
    SkinColors() = colors;
    animations = result;
  } catch (const std::exception&) {
    // The colours in use stay.
  }
}

}  // namespace qm
