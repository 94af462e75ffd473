/*
 * Checks the message table: the embedded resource against the shipped messages file, the exact
 * text for every shipped key, lookups that ignore case and give empty on a miss, how LoadMessages
 * unescapes and decodes values, the global table's lifetime, and how LocalizeForm gathers a form's
 * texts into BuiltIn and replaces them from Overrides. Most tests use their own TLocalizator. The
 * global table made by CreateLocalizator is created and freed within its single test. Override
 * sections are named "General" for messages and after the form's object name for forms, and hold
 * name=value lines.
 */
#include "ui/Localizator.h"

#include "persistence/OptionsStore.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

// A component with a list-of-lines text, as some controls have.
class TLinesHolder : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList lines READ lines WRITE setLines)

public:
  using QObject::QObject;
  // READ accessor of the lines property. LocalizeForm reaches it only through the meta-object, so
  // the class needs Q_OBJECT and the moc include at the end of the file.
  QStringList lines() const { return lines_; }
  void setLines(const QStringList& lines) { lines_ = lines; }

private:
  QStringList lines_;
};

namespace qm {
namespace {

// Reads the shipped messages file in binary mode, so CR LF pairs stay as they are for the
// byte-for-byte comparison. A missing file gives an empty string, which then fails to match the
// non-empty resource.
std::string ShippedMessages() {
  std::ifstream in(std::string(QM_TESTS_DIR) + "/../resources/messages.txt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MessagesTest : public testing::Test {
protected:
  // Each test starts with a fresh table holding only the embedded messages.
  void SetUp() override { table.LoadMessages(ReadMessagesResource()); }
  TLocalizator table;
};

// The resource must equal the file exactly, end without a line break and contain no '[' at all, so
// LoadMessages reads the whole text as one section of name=value lines.
TEST_F(MessagesTest, TheEmbeddedResourceIsTheShippedTextEndingWithoutLineBreak) {
  const std::string text = ReadMessagesResource();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text, ShippedMessages());
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find('['), std::string::npos) << "the whole text is one section";
}

// Each pair maps a shipped key to the text Message must return. QString::fromUtf16 builds the
// expected string, and the key is streamed on failure to name the failing entry.
TEST_F(MessagesTest, EveryKeyGivesItsExactText) {
  // clang-format off
  const std::pair<const char*, const char16_t*> messages[] = {
      {"msgInfoDialogCaption", u"Information"},
      {"msgErrorDialogCaption", u"Error"},
      {"msgConfirmDialogCaption", u"Confirm"},
      {"Yes", u"Yes"},
      {"YesToAll", u"Yes To All"},
      {"No", u"No"},
      {"OK", u"OK"},
      {"Cancel", u"Cancel"},
      {"Save", u"Save"},
      {"Discard", u"Discard"},
      {"Continue", u"Continue"},
      {"msgAbout", u"About"},
      {"msgAboutVersion", u"Version: %s (Build %s)"},
      {"msgEmptyBugDescription", u"Please enter the message text"},
      {"capPrefGeneral", u"Configure the program's view and appearance."},
      {"capPrefChecker", u"Configure the spell checker settings."},
      {"capPrefDictionaries", u"Specify the dictionaries that QuillonMini should use to check the spelling."},
      {"capPrefInternet", u"Configure how QuillonMini connects to the Internet. These settings will be used by "
                          u"the \"Send Feedback\" feature."},
      {"msgFindText", u"Find Text"},
      {"msgStringNotFound", u"Search string \"%s\" not found"},
      {"msgConfirmReplace", u"Confirm Replace"},
      {"msgReplaceOccurence", u"Replace this occurrence of \"%s\"?"},
      {"msgHintFeedback", u"Sending the feedback messages. Right-click this icon for the additional options..."},
      {"msgFileModified", u"This file has been modified. Do you wish to save it?"},
      {"msgFeedbackComplete", u"Thank you! Your message has been sent"},
      {"msgFeedbackFailed", u"Error sending the message. Please check the connection settings and try again"},
      {"msgFileIsTooBig", u"This file is too big"},
      {"msgCannotOpenFile", u"Cannot open file \"%s\". %s"},
      {"msgCannotSaveFile", u"Cannot save file \"%s\". %s"},
      {"msgNotEnoughMemory", u"There is not enough memory."},
      {"msgBinaryFile", u"File \"%s\" is a binary file and was not opened."},
  };
  // clang-format on
  for (const auto& [key, text] : messages) EXPECT_EQ(table.Message(key), QString::fromUtf16(text)) << key;
}

// Lookup ignores case in both directions. A key that names no line gives an empty string: an
// unknown key, the empty key, a comment line's text with or without its slashes, and a section
// name all find nothing.
TEST_F(MessagesTest, KeysIgnoreCaseAndUnknownOrCommentKeysGiveEmpty) {
  EXPECT_EQ(table.Message("msgfilemodified"), table.Message("msgFileModified"));
  EXPECT_EQ(table.Message("MSGABOUT"), QString("About"));
  for (const char* key : {"msgNoSuchKey", "", "// Dialog captions", "Dialog captions", "General"}) {
    EXPECT_TRUE(table.Message(key).isEmpty()) << key;
  }
}

// Each line shows one rule. %0D%0A becomes CR LF. A lone % or one before non-hex characters stays
// literal, and %25 becomes %. Spaces around a value are kept. Escaped UTF-8 bytes are decoded, and
// a byte that is not valid UTF-8 gives the same text as its UTF-8 form. A later key in any case
// replaces an earlier one. An empty value stays empty, only the first '=' splits, and the last
// line needs no line break.
TEST(LoadMessagesTest, ValuesAreUnescapedAndReadAsUtf8) {
  TLocalizator table;
  table.LoadMessages(
      "two=first%0D%0Asecond\r\n"
      "percent=100%\r\n"
      "literal=50%25 and %s and %zz\r\n"
      "spaces= padded \r\n"
      "utf8=caf%C3%A9\r\n"
      "ansi=caf%E9\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "empty=\r\n"
      "equals=a=b\r\n"
      "last=no line break");
  // Both the "utf8" and "ansi" lines are expected to give this same decoded string.
  const std::pair<const char*, QString> cases[] = {
      {"two", "first\r\nsecond"},
      {"percent", "100%"},
      {"literal", "50% and %s and %zz"},
      {"spaces", " padded "},
      {"utf8", QString::fromUtf8("caf\xC3\xA9")},
      {"ansi", QString::fromUtf8("caf\xC3\xA9")},
      {"dup", "second"},
      {"empty", ""},
      {"equals", "a=b"},
      {"last", "no line break"},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(table.Message(key), text) << key;
}

// GetMessage goes through the one global table. It gives empty with no table and with a table that
// has not been loaded. A second LoadMessages replaces every line, so "Gone" is no longer found and
// BuiltIn counts 1 after the reload.
TEST(LoadMessagesTest, LookupsBeforeLoadingOrWithoutTableAreEmptyAndReloadReplacesTheLines) {
  // Frees any global table left from before, so the first lookup runs with none.
  FreeLocalizator();
  EXPECT_TRUE(GetMessage("OK").isEmpty());
  CreateLocalizator();
  EXPECT_TRUE(GetMessage("OK").isEmpty());
  Localizator()->LoadMessages("OK=Fine\r\nGone=here");
  EXPECT_EQ(GetMessage("OK"), QString("Fine"));
  Localizator()->LoadMessages("OK=Right");
  EXPECT_EQ(GetMessage("OK"), QString("Right"));
  EXPECT_TRUE(GetMessage("Gone").isEmpty());
  EXPECT_EQ(Localizator()->BuiltIn().Count(), 1);
  FreeLocalizator();
  // After freeing, lookups again give empty rather than the last loaded text.
  EXPECT_TRUE(GetMessage("OK").isEmpty());
}

// A General override is found whatever the case of its key ("ok" matches "OK"). An override with
// an empty value falls back to the built-in text.
TEST(LoadMessagesTest, AnOverrideWinsUnlessItIsEmpty) {
  TLocalizator table;
  table.LoadMessages("OK=OK\r\nCancel=Cancel");
  // On a fresh table GetSection returns a usable section. The last test shows that FindSection
  // alone never creates one.
  TOptionsList* general = table.Overrides().GetSection("General");
  general->Add("ok=D'accord");
  general->Add("Cancel=");
  EXPECT_EQ(table.Message("OK"), QString("D'accord"));
  EXPECT_EQ(table.Message("Cancel"), QString("Cancel"));
}

// A small form: a label, an action, an unnamed label, a combo box and a
// holder of lines.
class LocalizeFormTest : public testing::Test {
protected:
  // Builds a form with a window title, a named label, a named action with a tool tip, an unnamed
  // label, a combo box whose second item is current, and a lines holder. Every child is parented
  // to form and is deleted with it.
  LocalizeFormTest() {
    form.setObjectName("dlgFeedback");
    form.setWindowTitle("Send Feedback");
    label = new QLabel("Your message:", &form);
    label->setObjectName("lMessage");
    action = new QAction("Send", &form);
    action->setObjectName("actSend");
    action->setToolTip("Send the message");
    new QLabel("unnamed", &form);
    combo = new QComboBox(&form);
    combo->setObjectName("cbKind");
    combo->addItems({"Bug", "Idea"});
    combo->setCurrentIndex(1);
    holder = new TLinesHolder(&form);
    holder->setObjectName("Holder");
    holder->setLines({"one", "two"});
  }

  // Override section named after the form's object name. GetSection makes it on first use, so
  // LocalizeForm finds it.
  TOptionsList& Overrides() { return *table.Overrides().GetSection("dlgFeedback"); }

  TLocalizator table;
  QWidget form;
  QLabel* label;
  QAction* action;
  QComboBox* combo;
  TLinesHolder* holder;
};

// With gather true, the form's texts are written into BuiltIn under the form's name. The window
// title becomes Caption, an action's text and tool tip become Caption and Hint, and other
// properties become name.property. objectName and empty texts get no line. Gathering changes no
// text or selection on the form.
TEST_F(LocalizeFormTest, GatheringWritesTheFormsTextsAndChangesNothing) {
  table.LocalizeForm(&form, true);
  TOptionsList* gathered = table.BuiltIn().FindSection("dlgFeedback");
  ASSERT_NE(gathered, nullptr);
  EXPECT_EQ(ReadOptionString(*gathered, "Caption"), "Send Feedback");
  EXPECT_EQ(ReadOptionString(*gathered, "actSend.Caption"), "Send");
  EXPECT_EQ(ReadOptionString(*gathered, "actSend.Hint"), "Send the message");
  EXPECT_EQ(ReadOptionString(*gathered, "lMessage.text"), "Your message:");
  // Each list line, the last included, is followed by CR LF.
  EXPECT_EQ(ReadOptionString(*gathered, "Holder.lines"), "one\r\ntwo\r\n");
  EXPECT_EQ(gathered->IndexOfName("lMessage.objectName"), -1);
  EXPECT_EQ(gathered->IndexOfName("lMessage.toolTip"), -1) << "empty texts leave no line";
  EXPECT_EQ(form.windowTitle(), QString("Send Feedback"));
  EXPECT_EQ(label->text(), QString("Your message:"));
  EXPECT_EQ(combo->currentIndex(), 1);
}

// Non-empty overrides replace titles, texts and captions. An empty Hint keeps the tool tip. An
// override for the label's empty toolTip is not applied, and a currentText override leaves the
// combo's selection alone.
TEST_F(LocalizeFormTest, OverridesReplaceNonEmptyTexts) {
  WriteOptionString(Overrides(), "Caption", "Envoyer");
  WriteOptionString(Overrides(), "actSend.Caption", "Envoyer");
  WriteOptionString(Overrides(), "actSend.Hint", "");
  WriteOptionString(Overrides(), "lMessage.text", "Votre message\xC2\xA0:");
  WriteOptionString(Overrides(), "lMessage.toolTip", "not set: the label has no tool tip");
  WriteOptionString(Overrides(), "cbKind.currentText", "Bug");
  table.LocalizeForm(&form, false);
  EXPECT_EQ(form.windowTitle(), QString("Envoyer"));
  EXPECT_EQ(action->text(), QString("Envoyer"));
  EXPECT_EQ(action->toolTip(), QString("Send the message"));
  EXPECT_EQ(label->text(), QString::fromUtf8("Votre message\xC2\xA0:"));
  EXPECT_TRUE(label->toolTip().isEmpty());
  EXPECT_EQ(combo->currentIndex(), 1) << "the selection is kept";
  // Without gather, the dlgFeedback section exists in BuiltIn (it is dereferenced) but holds no
  // lines.
  EXPECT_EQ(table.BuiltIn().FindSection("dlgFeedback")->Count(), 0) << "without gather nothing is written";
}

// Holder.lines is applied only when it gives as many lines as the holder has. Three lines against
// two are ignored. "un\r\ndeux\r\n  " counts as two, since the trailing whitespace-only piece is
// not taken as a line.
TEST_F(LocalizeFormTest, ALinesOverrideNeedsTheSameNumberOfLines) {
  WriteOptionString(Overrides(), "Holder.lines", "un\r\ndeux\r\ntrois");
  table.LocalizeForm(&form, false);
  EXPECT_EQ(holder->lines(), QStringList({"one", "two"}));
  WriteOptionString(Overrides(), "Holder.lines", "un\r\ndeux\r\n  ");
  table.LocalizeForm(&form, false);
  EXPECT_EQ(holder->lines(), QStringList({"un", "deux"}));
}

// A null form does nothing even when gathering. A form with no override section keeps its texts,
// and Overrides gains no section for it.
TEST_F(LocalizeFormTest, NoFormOrNoOverrideSectionDoesNothing) {
  table.LocalizeForm(nullptr, true);
  EXPECT_EQ(table.BuiltIn().Count(), 0);
  table.LocalizeForm(&form, false);
  EXPECT_EQ(table.Overrides().FindSection("dlgFeedback"), nullptr) << "looked up, never created";
  EXPECT_EQ(form.windowTitle(), QString("Send Feedback"));
}

}  // namespace
}  // namespace qm

#include "MessagesTest.moc"
