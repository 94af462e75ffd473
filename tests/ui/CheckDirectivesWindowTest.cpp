// Directives in comments, as the window's checker honours them: what they
// silence is neither counted nor underlined, also after an edit.
#include "MainWindowFixture.h"
#include "engine/SpellCheckPlugin.h"
#include "ui/MainWindow.h"
#include "ui/SynEditWidget.h"

#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

class CheckDirectivesWindowTest : public test::TMainWindowFixture {
protected:
  TfrmMain& ShowSample(const std::string& text) {
    test::WriteFile(sample_, text);
    TfrmMain& window = OpenSample();
    window.resize(800, 600);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
  }

  // The red pixels in the lowest three pixel rows under a word of three
  // letters at column 4 of line, where the wave is drawn, with the first
  // line at the top (opening scrolls to the first misprint).
  static int RedUnder(TSynEditWidget& editor, int line) {
    editor.SetTopRow(1);
    const QImage image = editor.viewport()->grab().toImage();
    const TPoint pixel = editor.BufferToPixel({4, line});
    EXPECT_GE(pixel.Y, 0);
    const int left = pixel.X - editor.GutterWidth();
    int red = 0;
    for (int x = left; x <= left + editor.TextWidth(u"teh"); ++x)
      for (int y = pixel.Y + editor.LineHeight() - 3; y < pixel.Y + editor.LineHeight(); ++y) {
        const QRgb rgb = image.pixel(x, y);
        red += qRed(rgb) > 200 && qGreen(rgb) < 60 && qBlue(rgb) < 60;
      }
    return red;
  }
};

TEST_F(CheckDirectivesWindowTest, SilencedWordsAreNeitherCountedNorUnderlined) {
  TfrmMain& window = ShowSample("// quillon: disable-next-line\n// teh start\n// teh end\n");
  TSynEditWidget& editor = *window.SynEdit();
  EXPECT_EQ(window.StatusText(), QString("1 misprint(s)"));
  EXPECT_EQ(RedUnder(editor, 2), 0);
  EXPECT_GT(RedUnder(editor, 3), editor.TextWidth(u"teh") / 2);

  // A directive typed in takes effect with the re-check after the edit.
  editor.ReplaceRange({1, 1}, {1, 1}, u"// quillon: ignore teh\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.StatusText() == QString("0 misprint(s)"); }, 5000));
  EXPECT_EQ(RedUnder(editor, 4), 0);
}

}  // namespace
}  // namespace qm
