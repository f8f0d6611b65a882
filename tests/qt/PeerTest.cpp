// The Qt peers on the offscreen platform: every widget sits at its control's bounds, forms count
// their frame, and each kind of control shows what its model holds.

#include "QtBackend.h"
#include "QtPrinters.h"

#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

// Builds controls on a shown form and compares each model with the Qt widget behind it, by
// geometry, by widget state and by grabbed pixels. The fixture brings up the backend and the form,
// Add places a control, and WidgetOf reaches its widget through the peer. Changes are followed
// both ways: setters on a control must show in the widget, while scrolling, typing, clicking and
// resizing on the Qt side must come back to the model. Expected numbers follow from the form's
// outer size of 800 x 597 and its client area of 792 x 563.
QWidget* WidgetOf(const TControl* control) {
  return QtPeer::Of(control)->Widget();
}

QRect Bounds(const TControl* control) {
  return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// Converts because the channel orders differ: QRgb keeps blue in the low byte, TColor keeps red
// there. A pixel of red FF, green FF, blue D2 comes back as 0xD2FFFF.
TColor PixelAt(const QImage& image, int x, int y) {
  return PixelToRGB(image.pixel(x, y));
}

// A shown form of the stored window's outer size, with the application's backend installed.
class PeerTest : public ::testing::Test {
protected:
  PeerTest() {
    form.SetBounds(189, 130, 800, 597);
    form.Show();
  }

  template <class T>
  T* Add(TWinControl* parent, int32_t left, int32_t top, int32_t width, int32_t height) {
    // The form is the owner whatever the parent is, so a control inside a panel or scroll box
    // still belongs to the form. Its bounds are given before it joins the parent.
    auto* control = new T(&form);
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
  }

  // Declared before the form so that it is built first and destroyed last; the form's widgets need
  // the backend throughout their life.
  QtBackend backend;
  TForm form{nullptr};
};

TEST_F(PeerTest, FormIsATopLevelWindowWhoseClientAreaExcludesTheFrame) {
  form.SetCaption("Test window");
  form.SetColor(0xD2FFFF);
  QWidget* window = WidgetOf(&form);
  EXPECT_TRUE(window->isWindow());
  // The frame takes 8 pixels of the width (800 - 792) and 34 of the height (597 - 563).
  EXPECT_EQ(window->size(), QSize(792, 563));
  EXPECT_EQ(window->windowTitle(), "Test window");
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xD2));
  EXPECT_EQ(window->font().pixelSize(), 11);
}

TEST_F(PeerTest, ScreenCentredFormOpensInTheMiddle) {
  TForm centred(nullptr);
  centred.SetBounds(189, 130, 400, 300);
  centred.SetPosition(TPosition::poScreenCenter);
  centred.Show();
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The outer size is centred, not the client area, and the result replaces the stored 189, 130 in
  // the model. A screen 800 wide would give (800 - 400) / 2 = 200.
  EXPECT_EQ(centred.Left(), (screen.width() - 400) / 2);
  EXPECT_EQ(centred.Top(), (screen.height() - 300) / 2);
  EXPECT_EQ(WidgetOf(&centred)->pos(), QPoint(centred.Left(), centred.Top()));
}

TEST_F(PeerTest, WidgetsSitAtTheirModelBoundsInTheirParentsClientWidget) {
  auto* panel = Add<TPanel>(&form, 16, 192, 185, 33);
  auto* button = Add<TButton>(panel, 16, 8, 129, 17);
  auto* box = Add<TScrollBox>(&form, 240, 96, 537, 401);
  auto* child = Add<TPanel>(box, 0, 0, 513, 121);
  for (TControl* control : std::initializer_list<TControl*>{panel, button, box, child})
    EXPECT_EQ(WidgetOf(control)->geometry(), Bounds(control));
  EXPECT_EQ(WidgetOf(panel)->parentWidget(), WidgetOf(&form));
  EXPECT_EQ(WidgetOf(button)->parentWidget(), WidgetOf(panel));
  EXPECT_EQ(WidgetOf(child)->parentWidget(), QtPeer::Of(box)->ClientWidget());
  // The children sit in a content widget that fills the viewport inside the border.
  EXPECT_EQ(QtPeer::Of(box)->ClientWidget()->parentWidget()->geometry(), QRect(2, 2, 533, 397));
  // The one child is 121 high and fits, so the content is exactly as large as the viewport: 537 -
  // 4 by 401 - 4, after a border of 2 on each side.
  EXPECT_EQ(QtPeer::Of(box)->ClientWidget()->geometry(), QRect(0, 0, 533, 397));

  button->SetBounds(20, 4, 100, 21);
  EXPECT_EQ(WidgetOf(button)->geometry(), QRect(20, 4, 100, 21));
  // Qt hides a widget when its parent changes, so the peer has to show it again after the move.
  button->SetParent(&form);
  EXPECT_EQ(WidgetOf(button)->parentWidget(), WidgetOf(&form));
  EXPECT_TRUE(WidgetOf(button)->isVisible());
  child->SetVisible(false);
  EXPECT_TRUE(WidgetOf(child)->isHidden());
}

// Positions are held between -QWIDGETSIZE_MAX and QWIDGETSIZE_MAX, sizes between 0 and
// QWIDGETSIZE_MAX, each value by itself. The first panel's bottom edge, INT32_MAX - 100 + 121,
// would overflow 32 bits by 21 if it were added up unclamped.
TEST_F(PeerTest, PlacesBeyondQtsRangeAreClamped) {
  auto* far = Add<TPanel>(&form, 0, INT32_MAX - 100, 513, 121);
  EXPECT_EQ(WidgetOf(far)->geometry(), QRect(0, QWIDGETSIZE_MAX, 513, 121));
  far->SetBounds(INT32_MIN, INT32_MIN, INT32_MAX, -5);
  EXPECT_EQ(WidgetOf(far)->geometry(),
            QRect(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, 0));
}

// Qt paints later entries of children() above earlier ones, so this list is the stacking order
// from the bottom up. The label goes to the bottom although it is added last.
TEST_F(PeerTest, StackingFollowsTheModelsOrderOfChildren) {
  auto* button = Add<TButton>(&form, 0, 0, 50, 50);
  auto* panel = Add<TPanel>(&form, 0, 0, 50, 50);
  auto* label = Add<TLabel>(&form, 0, 0, 50, 50); // lists before the windowed controls
  QObjectList order = WidgetOf(&form)->children();
  EXPECT_LT(order.indexOf(WidgetOf(label)), order.indexOf(WidgetOf(button)));
  EXPECT_LT(order.indexOf(WidgetOf(button)), order.indexOf(WidgetOf(panel)));
}

TEST_F(PeerTest, PanelPaintsItsColourInsideARaisedBevelWithItsCaptionCentred) {
  auto* panel = Add<TPanel>(&form, 16, 192, 185, 33);
  panel->SetColor(0xD2FFFF);
  panel->SetCaption("I");
  QImage pixels = WidgetOf(panel)->grab().toImage();
  QPalette palette = WidgetOf(panel)->palette();
  // Light along the top and left, dark along the bottom and right, corners included.
  const QRgb light = palette.color(QPalette::Light).rgb(),
             dark = palette.color(QPalette::Dark).rgb();
  // The last column is 184 and the last row 32. The dark lines own both ends they share with the
  // light ones, so light stops at x = 183 and y = 31.
  EXPECT_EQ(pixels.pixel(0, 0), light);
  EXPECT_EQ(pixels.pixel(183, 0), light);
  EXPECT_EQ(pixels.pixel(0, 31), light);
  EXPECT_EQ(pixels.pixel(184, 0), dark);
  EXPECT_EQ(pixels.pixel(184, 32), dark);
  EXPECT_EQ(pixels.pixel(0, 32), dark);
  EXPECT_EQ(PixelAt(pixels, 1, 1), 0xD2FFFFu);
  EXPECT_EQ(PixelAt(pixels, 183, 31), 0xD2FFFFu);
  // Starts as an empty range, left beyond right, so that a panel without ink fails the check
  // below. The search skips the one-pixel bevel, which also differs from the fill.
  int left = pixels.width(), right = -1;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 1; x < pixels.width() - 1; ++x)
      if (PixelAt(pixels, x, y) != 0xD2FFFFu && y > 0 && y < pixels.height() - 1) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, left) << "the caption is drawn";
  // The middle of columns 0 to 184 is 92; the tolerance allows for uneven space around the glyph.
  EXPECT_NEAR((left + right) / 2.0, 92, 2) << "the caption is centred";
}

TEST_F(PeerTest, ImageShowsItsPictureAndRepaintsWhenDrawnOn) {
  auto* image = Add<TImage>(&form, 416, 8, 20, 10);
  form.SetColor(clRed);
  QImage before = WidgetOf(&form)->grab().toImage();
  EXPECT_EQ(PixelAt(before, 420, 12), clRed) << "without a picture the form shows through";

  TCanvas& canvas = image->Canvas();
  canvas.Brush.Color = clBlue;
  // The right and bottom edges are exclusive: the fill covers x 5 to 9 and y 2 to 5, so (5, 2)
  // turns blue and (10, 6) stays white.
  canvas.FillRect({5, 2, 10, 6});
  QImage drawn = WidgetOf(image)->grab().toImage();
  EXPECT_EQ(PixelAt(drawn, 0, 0), clWhite) << "a new picture is blank white";
  EXPECT_EQ(PixelAt(drawn, 5, 2), clBlue);
  EXPECT_EQ(PixelAt(drawn, 10, 6), clWhite);

  // The drawing must reach the window itself, not only a fresh grab of the widget.
  Application().ProcessMessages();
  // Repaints are queued, so messages are processed before the window is read. The sampled point is
  // (7, 3) within the image, inside the blue rectangle.
  QImage window =
      WidgetOf(&form)->windowHandle()->screen()->grabWindow(WidgetOf(&form)->winId()).toImage();
  EXPECT_EQ(PixelAt(window, 416 + 7, 8 + 3), clBlue);
  canvas.Brush.Color = clAqua;
  // Draws again through the same canvas reference, to show that later drawing also triggers a
  // repaint once the picture exists.
  canvas.FillRect({0, 0, 20, 10});
  Application().ProcessMessages();
  window =
      WidgetOf(&form)->windowHandle()->screen()->grabWindow(WidgetOf(&form)->winId()).toImage();
  EXPECT_EQ(PixelAt(window, 416 + 7, 8 + 3), clAqua);
}

TEST_F(PeerTest, LabelSizesItselfToItsCaptionAndPaintsOnItsParentsColour) {
  auto* panel = Add<TPanel>(&form, 10, 10, 300, 100);
  panel->SetColor(0xD2FFFF);
  auto* label = Add<TLabel>(panel, 24, 8, 53, 13);
  label->SetCaption("Allocated memory: 123456");
  // The given 53 x 13 gives way to the measured size of the caption, while the left and top stay.
  TSize size = Fonts().Measure(label->Font(), label->Caption());
  EXPECT_EQ(WidgetOf(label)->geometry(), QRect(24, 8, size.Width, size.Height));

  QImage pixels = WidgetOf(label)->grab().toImage();
  EXPECT_EQ(PixelAt(pixels, size.Width - 1, 0), 0xD2FFFFu);
  bool inked = false;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      inked = inked || PixelAt(pixels, x, y) == clBlack;
  EXPECT_TRUE(inked) << "the caption is drawn in the window text colour";
}

TEST_F(PeerTest, WrappingLabelBreaksItsCaptionWithinItsBox) {
  auto* label = new TLabel(&form);
  // Switched off before the caption is set, because an automatic size would replace the box of 185
  // x 33 that the text must wrap in.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetBounds(16, 152, 185, 33);
  label->SetParent(&form);
  label->SetCaption("(Multiple clicks ==> multiple rods displayed in the scroll box a right)");
  EXPECT_EQ(WidgetOf(label)->size(), QSize(185, 33));
  QImage pixels = WidgetOf(label)->grab().toImage();
  auto rowInked = [&](int y) {
    for (int x = 0; x < pixels.width(); ++x)
      if (PixelAt(pixels, x, y) != ColorToRGB(clBtnFace)) return true;
    return false;
  };
  bool secondLine = false;
  // Rows from 18 down are taken to lie below the first line, so ink there comes from a wrapped
  // one.
  for (int y = 18; y < 33; ++y)
    secondLine = secondLine || rowInked(y);
  EXPECT_TRUE(secondLine) << "the caption goes on below its first line";
}

TEST_F(PeerTest, ScrollBoxBarFollowsTheModelAndUserScrollsGoBack) {
  auto* box = Add<TScrollBox>(&form, 240, 96, 537, 401);
  box->HorzScrollBar.SetVisible(false);
  std::vector<TPanel*> panels;
  // The panels are 121 high with gaps of 5. The third ends at 252 + 121 = 373, within the
  // viewport's 397, so no bar is needed.
  for (int32_t i = 0; i < 3; ++i)
    panels.push_back(Add<TPanel>(box, 0, i * 126, 513, 121));
  auto* bar = WidgetOf(box)->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isHidden()) << "three panels fit";

  panels.push_back(Add<TPanel>(box, 0, 378, 513, 121));
  EXPECT_FALSE(bar->isHidden());
  // The bar takes 17 of the 533 pixels inside the border, which leaves 516 for the content. The
  // fourth panel ends at 378 + 121 = 499, so the scroll range is 499 - 397 = 102.
  EXPECT_EQ(bar->geometry(), QRect(2 + 516, 2, 17, 397));
  EXPECT_EQ(QtPeer::Of(box)->ClientWidget()->width(), 516);
  EXPECT_EQ(bar->maximum(), 102);

  // Where a child shows: its place in the viewport, which the content scrolls through.
  QWidget* viewport = QtPeer::Of(box)->ClientWidget()->parentWidget();
  auto shownAt = [&](TControl* control) { return WidgetOf(control)->mapTo(viewport, QPoint()); };

  // Scrolls just far enough for the panel's bottom to meet the viewport's: its top shows at 378 -
  // 102 = 276, and 276 + 121 = 397.
  box->ScrollInView(panels[3]);
  EXPECT_EQ(bar->value(), 102);
  EXPECT_EQ(shownAt(panels[3]), QPoint(0, 276));
  EXPECT_EQ(WidgetOf(panels[3])->size(), QSize(513, 121));

  // Steps the bar as a user would, by 8 pixels, and the model must follow: 102 - 8 = 94.
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(box->VertScrollBar.Position(), 94);
  EXPECT_EQ(shownAt(panels[0]), QPoint(0, -94));

  // An angle of 120 is one notch of a common wheel, positive for turning away from the user, which
  // scrolls up from 94 to 70.
  QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(),
                    QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(QtPeer::Of(box)->ClientWidget(), &wheel);
  EXPECT_EQ(box->VertScrollBar.Position(), 94 - 3 * 8) << "a wheel turn scrolls three steps";

  // Without the fourth panel the rest fits again, so the range shrinks to nothing and the offset
  // of 70 must return to 0.
  delete panels[3];
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(shownAt(panels[0]), QPoint(0, 0));
}

TEST_F(PeerTest, MemoShowsItsLinesExactlyAndWritesEditsBack) {
  auto* memo = Add<TMemo>(&form, 8, 272, 217, 257);
  // Trailing spaces, an empty line and a lone space would be lost by a widget that trimmed or
  // collapsed its text.
  std::vector<std::string> lines{"used in an upcoming \"Kerfplan\" ", "", "most economical  ", " "};
  memo->SetLines(lines);
  auto* editor = static_cast<QTextEdit*>(WidgetOf(memo));
  EXPECT_EQ(editor->toPlainText(), "used in an upcoming \"Kerfplan\" \n\nmost economical  \n ");
  // Filling the editor changes its text too, and that change must not be written back as if the
  // user had typed it.
  EXPECT_EQ(memo->Lines(), lines) << "showing the lines is no edit";
  EXPECT_EQ(editor->lineWrapMode(), QTextEdit::WidgetWidth);
  EXPECT_FALSE(editor->isReadOnly());

  editor->moveCursor(QTextCursor::End);
  // The cursor stands after the lone space of the last line, so the x joins it as \" x\" and the
  // line break starts a new entry.
  editor->insertPlainText("x\nlast");
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"used in an upcoming \"Kerfplan\" ", "",
                                                     "most economical  ", " x", "last"}));
  // A line the user starts keeps the spacing of the stored ones.
  const QTextBlockFormat first = editor->document()->firstBlock().blockFormat();
  const QTextBlockFormat last = editor->document()->lastBlock().blockFormat();
  EXPECT_EQ(first.lineHeightType(), QTextBlockFormat::FixedHeight);
  EXPECT_EQ(last.lineHeight(), first.lineHeight());
  EXPECT_EQ(last.lineHeightType(), first.lineHeightType());
}

TEST_F(PeerTest, StaticTextIsAnUnderlinedClickableStrip) {
  auto* text = Add<TStaticText>(&form, 0, 0, 792, 17);
  text->SetAlign(TAlign::alBottom);
  text->SetAlignment(TAlignment::taCenter);
  text->SetCursor(TCursor::crHandPoint);
  TFont font;
  font.Color = clBlue;
  font.Underline = true;
  text->SetFont(font);
  text->SetCaption("Credits");
  int clicks = 0;
  text->OnClick = [&](TObject*) { ++clicks; };

  QWidget* widget = WidgetOf(text);
  // Bottom alignment overrides the given top: 563 - 17 = 546.
  EXPECT_EQ(widget->geometry(), QRect(0, 546, 792, 17));
  EXPECT_EQ(widget->cursor().shape(), Qt::PointingHandCursor);
  // A click takes both events. The release lists no button as held, since the left one has just
  // gone up.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(400, 8), widget->mapToGlobal(QPointF(400, 8)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(400, 8),
                      widget->mapToGlobal(QPointF(400, 8)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
  EXPECT_EQ(clicks, 1);

  QImage pixels = widget->grab().toImage();
  int blueColumns = 0;
  for (int x = 0; x < pixels.width(); ++x) {
    bool blue = false;
    for (int y = 0; y < pixels.height(); ++y)
      blue = blue || PixelAt(pixels, x, y) == clBlue;
    blueColumns += blue;
  }
  EXPECT_GT(blueColumns, 0);
  EXPECT_EQ(PixelAt(pixels, 5, 8), ColorToRGB(clBtnFace)) << "the caption is centred";

  // Resized as by the user: the model learns the new size and the strip follows the bottom edge.
  WidgetOf(&form)->resize(600, 400);
  // Qt's resize sets the size without the frame, so the model adds the 34 pixels back for a height
  // of 434. The strip moves to 400 - 17 = 383 and takes the new width.
  EXPECT_EQ(form.ClientWidth(), 600);
  EXPECT_EQ(form.Height(), 400 + TForm::CaptionHeight + TForm::FrameWidth);
  EXPECT_EQ(widget->geometry(), QRect(0, 383, 600, 17));
}

TEST_F(PeerTest, ButtonShowsItsCaptionAndSystemColoursComeFromThePalette) {
  auto* button = Add<TButton>(&form, 264, 24, 137, 25);
  button->SetCaption("Draw 2 random rods");
  EXPECT_EQ(static_cast<QPushButton*>(WidgetOf(button))->text(), "Draw 2 random rods");
  // These constants name a role, not a fixed colour, so they are resolved through the
  // application's palette and follow its theme.
  EXPECT_EQ(ToQColor(clBtnFace), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(ToQColor(clWindowText), QApplication::palette().color(QPalette::WindowText));
}

} // namespace
