/*
 * Translates forms and messages using option sections: builtIn_ holds the program's own texts and
 * overrides_ holds the translation's. LocalizeForm can first gather a form's current texts into
 * the built-in section named after the form. It then applies the override section of the same name
 * to the window title, to each named action's text and tooltip, and to every readable, writable,
 * stored string or string-list property of named non-Qt children. Message looks a key up in the
 * overrides' General section first and falls back to the built-in one. One instance lives behind
 * CreateLocalizator and FreeLocalizator, and GetMessage answers empty while none exists.
 */
#include "ui/Localizator.h"

#include "persistence/OptionEscaping.h"
#include "persistence/OptionsStore.h"
#include "persistence/Utf8Text.h"

#include <QAction>
#include <QFile>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

namespace qm {

namespace {

const char* const kGeneral = "General";
const char* const kCaption = "Caption";

// Objects that belong to the look of the window rather than to its texts.
constexpr std::array<const char*, 1> kSkippedClasses = {"qm::TBalloonHint"};

std::unique_ptr<TLocalizator>& Instance() {
  // A function-local static, so the instance does not depend on the order of static
  // initialisation; FreeLocalizator resets it.
  static std::unique_ptr<TLocalizator> instance;
  return instance;
}

std::string ToStored(const QString& text) { return EncodeUtf8Text(text.toStdU16String()); }

QString Override(TOptionsList& section, const std::string& key) { return DecodeMessageValue(section.Value(key)); }

bool IsSkipped(const QObject& object) {
  // Compared with the exact most-derived class name, so a subclass of a skipped class is not
  // skipped.
  const std::string className = object.metaObject()->className();
  for (const char* skipped : kSkippedClasses) {
    if (className == skipped) return true;
  }
  return false;
}

// A child whose texts are gathered and overridden: named by the program (Qt's
// own helpers are named "qt_..."), and neither an action nor skipped.
bool IsTextComponent(const QObject& object) {
  const QString name = object.objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !qobject_cast<const QAction*>(&object) &&
         !IsSkipped(object);
}

enum class TextKind { None, Text, Lines };

TextKind KindOf(const QMetaProperty& property) {
  if (!property.isReadable() || !property.isWritable() || !property.isStored()) return TextKind::None;
  // objectName is the key's prefix, not a text to translate.
  if (qstrcmp(property.name(), "objectName") == 0) return TextKind::None;
  const int type = property.metaType().id();
  if (type == QMetaType::QString) return TextKind::Text;
  if (type == QMetaType::QStringList) return TextKind::Lines;
  return TextKind::None;
}

// A string list as one text: every line followed by CR LF.
QString JoinLines(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QLatin1String("\r\n");
  return text;
}

std::string PropertyKey(const QObject& object, const char* property) {
  // A button named OkBtn gives the key OkBtn.text for its text property.
  return object.objectName().toStdString() + "." + property;
}

void WriteIfNotEmpty(TOptionsList& section, const std::string& key, const QString& text) {
  // Empty texts are not written, so only texts present at gathering time get keys.
  if (!text.isEmpty()) WriteOptionString(section, key, ToStored(text));
}

void GatherComponent(const QObject& object, TOptionsList& section) {
  const QMetaObject* meta = object.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    const TextKind kind = KindOf(property);
    if (kind == TextKind::None) continue;
    const QVariant value = property.read(&object);
    const QString text = kind == TextKind::Text ? value.toString() : JoinLines(value.toStringList());
    WriteIfNotEmpty(section, PropertyKey(object, property.name()), text);
  }
}

void GatherForm(QWidget& form, TOptionsList& section) {
  WriteIfNotEmpty(section, kCaption, form.windowTitle());
  // findChildren searches recursively, so all nested children share one flat key space per form,
  // and two objects with the same name would share keys.
  const QList<QObject*> children = form.findChildren<QObject*>();
  for (QObject* child : children) {
    // Actions are written under Caption and Hint keys rather than their property names;
    // IsTextComponent keeps them out of the property pass.
    if (auto* action = qobject_cast<QAction*>(child)) {
      if (action->objectName().isEmpty()) continue;
      WriteIfNotEmpty(section, PropertyKey(*action, "Caption"), action->text());
      WriteIfNotEmpty(section, PropertyKey(*action, "Hint"), action->toolTip());
    }
  }
  for (QObject* child : children) {
    if (IsTextComponent(*child)) GatherComponent(*child, section);
  }
}

// Lines of an override for a string list: carriage returns plus one, after
// trailing white space is cut off.
int OverrideLineCount(const QString& text) {
  QString trimmed = text;
  while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
  // The lines a and b, stored as a CR LF b CR LF, trim to a CR LF b: one carriage return, so two
  // lines.
  return static_cast<int>(trimmed.count(QLatin1Char('\r'))) + 1;
}

void ApplyTextOverride(QObject& object, const QMetaProperty& property, const QString& override) {
  // A property that is empty now stays empty, so an override never gives text to a control that
  // shows none.
  if (override.isEmpty() || property.read(&object).toString().isEmpty()) return;
  property.write(&object, override);
}

void ApplyLinesOverride(QObject& object, const QMetaProperty& property, const QString& override) {
  const QStringList current = property.read(&object).toStringList();
  // Applied only when the line counts match; a two-line list ignores a three-line override.
  if (current.isEmpty() || OverrideLineCount(override) != current.size()) return;
  QString trimmed = override;
  while (!trimmed.isEmpty() && trimmed.back().isSpace()) trimmed.chop(1);
  // Trailing white space is cut before splitting, so the final CR LF does not add an empty line.
  property.write(&object, trimmed.split(QLatin1String("\r\n")));
}

void ApplyComponentOverrides(QObject& object, TOptionsList& section) {
  // Setting the lines of a list may move its selection: keep it.
  const QVariant itemIndex = object.property("currentIndex");
  const QMetaObject* meta = object.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    const TextKind kind = KindOf(property);
    if (kind == TextKind::None) continue;
    const QString override = Override(section, PropertyKey(object, property.name()));
    if (kind == TextKind::Text) {
      ApplyTextOverride(object, property, override);
    } else {
      ApplyLinesOverride(object, property, override);
    }
  }
  if (itemIndex.isValid()) object.setProperty("currentIndex", itemIndex);
}

void ApplyFormOverrides(QWidget& form, TOptionsList& section) {
  const QString caption = Override(section, kCaption);
  if (!caption.isEmpty()) form.setWindowTitle(caption);
  const QList<QObject*> children = form.findChildren<QObject*>();
  for (QObject* child : children) {
    auto* action = qobject_cast<QAction*>(child);
    if (!action || action->objectName().isEmpty()) continue;
    const QString text = Override(section, PropertyKey(*action, "Caption"));
    // As with other texts, an action with no text or tooltip keeps it empty.
    if (!action->text().isEmpty() && !text.isEmpty()) action->setText(text);
    const QString hint = Override(section, PropertyKey(*action, "Hint"));
    if (!action->toolTip().isEmpty() && !hint.isEmpty()) action->setToolTip(hint);
  }
  for (QObject* child : children) {
    if (IsTextComponent(*child)) ApplyComponentOverrides(*child, section);
  }
}

}  // namespace

QString DecodeMessageValue(const std::string& stored) {
  // Escapes are undone first, then the UTF-8 text is decoded.
  return QString::fromStdU16String(DecodeUtf8Text(UnescapeOptionValue(stored)));
}

// Replaces the whole built-in General section with the given text.
void TLocalizator::LoadMessages(const std::string& text) { builtIn_.GetSection(kGeneral)->SetText(text); }

QString TLocalizator::Message(const std::string& key) {
  QString result;
  if (TOptionsList* section = overrides_.FindSection(kGeneral)) result = DecodeMessageValue(section->Value(key));
  // An empty override counts as missing, so it falls back to the built-in text; a key found in
  // neither section gives an empty string.
  if (result.isEmpty()) {
    if (TOptionsList* section = builtIn_.FindSection(kGeneral)) result = DecodeMessageValue(section->Value(key));
  }
  return result;
}

void TLocalizator::LocalizeForm(QWidget* form, bool gather) {
  if (!form) return;
  const std::string name = form->objectName().toStdString();
  TOptionsList* builtIn = builtIn_.GetSection(name);
  // Gathering runs before the overrides, so it records the texts the form has at that moment,
  // before this call translates them.
  if (gather) GatherForm(*form, *builtIn);
  if (TOptionsList* overrides = overrides_.FindSection(name)) ApplyFormOverrides(*form, *overrides);
}

void CreateLocalizator() {
  // A second call keeps the existing instance.
  if (!Instance()) Instance() = std::make_unique<TLocalizator>();
}

void FreeLocalizator() { Instance().reset(); }

TLocalizator* Localizator() { return Instance().get(); }

QString GetMessage(const std::string& key) {
  TLocalizator* localizator = Localizator();
  return localizator ? localizator->Message(key) : QString();
}

std::string ReadMessagesResource() {
  QFile file(QStringLiteral(":/STR_MESSAGES"));
  // A missing or unreadable resource gives an empty string.
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace qm
