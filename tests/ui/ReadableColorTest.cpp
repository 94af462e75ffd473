// Syntax colours stay readable on the editor's background, light or dark.
#include "ui/ReadableColor.h"

#include "lexers/LexerSet.h"
#include "lexers/SynCppSyn.h"
#include "lexers/SynMultiSyn.h"
#include "streams/MemoryStream.h"
#include "ui/BlockCharMap.h"
#include "ui/LexerHighlighter.h"
#include "ui/SynEditWidget.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

struct TEditorColors {
  const char* Name;
  QColor Text;
  QColor Base;
};

// Light pages (the built-in skins and most desktops) and dark ones (the
// "System" skin on dark desktops: a plain dark grey, Breeze, Adwaita).
const TEditorColors kPalettes[] = {
    {"white", Qt::black, Qt::white},
    {"light grey", QColor(0x1A, 0x1A, 0x1A), QColor(0xF0, 0xF0, 0xF0)},
    {"dark grey", QColor(0xEE, 0xEE, 0xEE), QColor(0x20, 0x20, 0x20)},
    {"Breeze dark", QColor(0xFC, 0xFC, 0xFC), QColor(0x23, 0x26, 0x29)},
    {"Adwaita dark", QColor(0xFF, 0xFF, 0xFF), QColor(0x2D, 0x2D, 0x2D)},
    {"mid grey", Qt::white, QColor(0x60, 0x60, 0x60)},
};

TEST(ReadableColorTest, ContrastIsMeasuredAsTheGuidelinesDo) {
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(0, 0, 0x80), QColor(0x2D, 0x2D, 0x2D)), 1.2, 0.1);  // navy on dark grey
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::red), 1.0);
}

TEST(ReadableColorTest, AColourIsChangedOnlyAsMuchAsItsBackgroundNeeds) {
  // Readable already: kept.
  EXPECT_EQ(ReadableOn(QColor(0, 0, 0x80), Qt::white), QColor(0, 0, 0x80));
  // Navy and maroon on dark grey are lightened and keep their hue.
  for (const QColor& color : {QColor(0, 0, 0x80), QColor(0x80, 0, 0), QColor(0, 0x80, 0)}) {
    const QColor background(0x2D, 0x2D, 0x2D);
    const QColor readable = ReadableOn(color, background);
    SCOPED_TRACE(readable.name().toStdString());
    EXPECT_GE(ContrastRatio(readable, background), kReadableContrast);
    EXPECT_LT(ContrastRatio(readable, background), kReadableContrast + 0.2) << "no lighter than needed";
    EXPECT_EQ(readable.hue(), color.hue());
    EXPECT_NE(readable, QColor(Qt::white));
  }
  // Yellow on white is darkened.
  const QColor olive = ReadableOn(Qt::yellow, Qt::white);
  EXPECT_GE(ContrastRatio(olive, Qt::white), kReadableContrast);
  EXPECT_LT(olive.lightness(), QColor(Qt::yellow).lightness());
  // Any background, even mid grey, lets some colour reach the minimum.
  for (int grey = 0; grey <= 255; grey += 5) {
    const QColor background(grey, grey, grey);
    EXPECT_GE(ContrastRatio(ReadableOn(QColor(grey, grey, grey), background), background), kReadableContrast) << grey;
  }
}

// Every attribute of every lexer (the multi-lexer's scheme markers too), as
// the editor paints it, against the background it is painted on.
TEST(ReadableColorTest, EveryAttributeOfEveryLexerIsReadableUnderLightAndDarkPalettes) {
  const TLexerSet lexers;
  std::vector<std::pair<std::string, const TSynHighlighterAttributes*>> attributes;
  for (int i = 0; i < lexers.Count(); ++i) {
    const TSynCustomHighlighter* lexer = lexers.At(i);
    for (int a = 0; a < lexer->AttributeCount(); ++a)
      attributes.emplace_back(lexer->LanguageName(), lexer->AttributeAt(a));
  }
  for (int s = 0; s < lexers.Multi()->Schemes().Count(); ++s)
    attributes.emplace_back("scheme marker", &lexers.Multi()->Schemes()[s].MarkerAttri());
  ASSERT_GT(attributes.size(), 200u);

  QTextDocument document;
  const TBlockCharMap chars;
  TLexerHighlighter highlighter(&document, chars);
  int coloured = 0;
  for (const TEditorColors& palette : kPalettes) {
    highlighter.SetDefaultColors(palette.Text, palette.Base);
    for (const auto& [language, attribute] : attributes) {
      const TLexerHighlighter::TTokenColors colors = highlighter.AttributeColors(*attribute);
      const QColor foreground = colors.Foreground.isValid() ? colors.Foreground : palette.Text;
      const QColor background = colors.Background.isValid() ? colors.Background : palette.Base;
      coloured += colors.Foreground.isValid();
      EXPECT_GE(ContrastRatio(foreground, background), kReadableContrast)
          << palette.Name << ": " << language << " " << attribute->Name() << " " << foreground.name().toStdString()
          << " on " << background.name().toStdString();
    }
  }
  EXPECT_GT(coloured, 100);
}

class ReadableEditorTest : public testing::Test {
protected:
  ReadableEditorTest() {
    editor.resize(500, 300);
    editor.setEnabled(true);
    editor.show();
  }

  void Load(const std::string& bytes) {
    TMemoryStream stream;
    stream.WriteString(bytes);
    stream.SetPosition(0, soBeginning);
    editor.LoadFromStream(stream);
    QApplication::processEvents();
  }

  QColor ForegroundAt(int line, int column) {
    const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (range.start <= column - 1 && column - 1 < range.start + range.length)
        return range.format.foreground().color();
    return {};
  }

  static QPalette EditorPalette(const QColor& text, const QColor& base) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, base);
    return palette;
  }

  TSynEditWidget editor;
};

// The strings and numbers of a C file were navy and maroon on dark grey;
// they follow the palette when it turns dark and back.
TEST_F(ReadableEditorTest, StringsAndNumbersAreReadableOnADarkEditorAndBackOnALightOne) {
  TSynCppSyn lexer;
  editor.SetHighlighter(&lexer);
  Load("char* s = \"text\"; int n = 42;\n");
  for (const TEditorColors& palette : {kPalettes[2], kPalettes[0], kPalettes[4]}) {
    editor.setPalette(EditorPalette(palette.Text, palette.Base));
    QApplication::processEvents();
    editor.Repaint();
    SCOPED_TRACE(palette.Name);
    for (const int column : {12, 28}) {  // "text", 42
      const QColor foreground = ForegroundAt(1, column);
      ASSERT_TRUE(foreground.isValid()) << column;
      EXPECT_GE(ContrastRatio(foreground, palette.Base), kReadableContrast) << column;
    }
  }
}

}  // namespace
}  // namespace qm
