// The test window with thousands of pattern displays on the Qt backend (offscreen): however far
// the box is scrolled, by its bar, the wheel or the keys, the window shows every display in view
// with its own rod picture and its labels' widgets at their places in the model, while only the
// displays near the view have widgets.

#include "FormFixture.h"
#include "ShownDisplay.h"
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

constexpr int32_t Displays = 5000;
constexpr int32_t Step = 126; // a display's height and the gap below it

// One window with its stack built once for the whole suite: building 5,000 displays is the
// expensive part, and every test here only scrolls.
class ScrollingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Application().Initialize();
    SetDialogService(&Dialogs());
    Form() = std::make_unique<TForm1>(nullptr);
    Form()->Show();
    for (int32_t k = 0; k < Displays; ++k)
      Form()->StockDisplayBtn->Click();
    Application().ProcessMessages();
  }
  static void TearDownTestSuite() {
    Form().reset();
    SetDialogService(nullptr);
  }

  static ScriptedDialogs& Dialogs() {
    static ScriptedDialogs dialogs;
    return dialogs;
  }
  static std::unique_ptr<TForm1>& Form() {
    static std::unique_ptr<TForm1> form;
    return form;
  }

  TScrollBox& Box() const { return *Form()->ScrollBox1; }
  QScrollBar* Bar() const { return QtPeer::Of(&Box())->Widget()->findChild<QScrollBar*>(); }
  QWidget* Content() const { return QtPeer::Of(&Box())->ClientWidget(); }
  TDisplayPattern* Display(int32_t k) const {
    return dynamic_cast<TDisplayPattern*>(Box().Controls(k + 1));
  }

  static QImage Screen() {
    QWidget* window = QtPeer::Of(Form().get())->Widget();
    return window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
  }

  // The indices of the displays that overlap the view.
  std::vector<int32_t> InView() const {
    std::vector<int32_t> shown;
    for (const TDisplayPattern* display : DisplaysInView(Box()))
      shown.push_back(display->ContentTop() / Step);
    return shown;
  }

  // Every display in view shows itself, and exactly the displays within one visible height of
  // the view have widgets: a bounded handful, however many displays there are.
  void ExpectViewShown() const {
    Application().ProcessMessages();
    const QImage shot = Screen();
    const QPoint view =
        Content()->parentWidget()->mapTo(QtPeer::Of(Form().get())->Widget(), QPoint());
    const std::vector<const TDisplayPattern*> shown = DisplaysInView(Box());
    ASSERT_FALSE(shown.empty());
    for (const TDisplayPattern* display : shown)
      EXPECT_TRUE(ShowsItself(shot, view, Box(), *display));
    const int32_t height = Box().ClientHeight();
    int32_t withWidgets = 0;
    for (int32_t k = 0; k < Displays; ++k) {
      const TDisplayPattern* display = Display(k);
      const bool near = display->Top() < 2 * height && display->Top() + display->Height() > -height;
      EXPECT_EQ(display->Peer() != nullptr, near) << "display " << k;
      withWidgets += display->Peer() != nullptr;
    }
    EXPECT_LE(withWidgets, 3 * height / Step + 2);
    EXPECT_LE(QtPeer::Of(&Box())->Widget()->findChildren<QWidget*>().size(), 60);
  }

  // Turns the wheel over the content by whole notches, downward for a positive count.
  void Wheel(int32_t notches) const {
    const QPointF at(10, 10);
    for (int32_t n = 0; n < std::abs(notches); ++n) {
      QWheelEvent wheel(at, Content()->mapToGlobal(at), QPoint(),
                        QPoint(0, notches > 0 ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(Content(), &wheel);
    }
  }

  void Key(Qt::Key key) const {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(Bar(), &press);
  }
};

TEST_F(ScrollingTest, TheNewestDisplayIsInViewWithFewWidgetsBehindTheStack) {
  EXPECT_EQ(Box().VertScrollBar.Position(), Box().VertScrollBar.MaxPosition());
  EXPECT_EQ(Display(Displays - 1)->PatternLabel->Caption(), "Pattern 4999");
  ExpectViewShown();
}

TEST_F(ScrollingTest, TheBarScrolledToTheTopShowsPatternZeroAndItsRod) {
  Bar()->triggerAction(QAbstractSlider::SliderToMinimum);
  ASSERT_EQ(Box().VertScrollBar.Position(), 0);
  ASSERT_EQ(InView(), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Display(0)->PatternLabel->Caption(), "Pattern 0");
  ExpectViewShown();
  Screen().save(QString::fromStdString(std::string(ROD_TEST_OUTPUT_DIR) + "/scrolled-top.png"));

  // Back to the bottom by dragging the bar's handle all the way.
  Bar()->setSliderPosition(Bar()->maximum());
  EXPECT_EQ(Box().VertScrollBar.Position(), Box().VertScrollBar.MaxPosition());
  ExpectViewShown();
}

TEST_F(ScrollingTest, WheelAndKeysShowTheDisplaysTheyScrollTo) {
  const int32_t page = Box().ClientHeight();
  const int32_t last = Box().VertScrollBar.MaxPosition();
  struct Case {
    const char* name;
    std::function<void()> scroll;
    int32_t position;
  };
  const std::vector<Case> cases = {
      {"Home", [&] { Key(Qt::Key_Home); }, 0},
      {"wheel down 10 notches", [&] { Wheel(10); }, 10 * 3 * 8},
      {"Page Down", [&] { Key(Qt::Key_PageDown); }, 240 + page},
      {"arrow down", [&] { Key(Qt::Key_Down); }, 240 + page + 8},
      {"wheel up 2 notches", [&] { Wheel(-2); }, 240 + page + 8 - 48},
      {"End", [&] { Key(Qt::Key_End); }, last},
      {"Page Up", [&] { Key(Qt::Key_PageUp); }, last - page},
      {"wheel up 40 notches", [&] { Wheel(-40); }, last - page - 40 * 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.scroll();
    EXPECT_EQ(Box().VertScrollBar.Position(), c.position);
    ExpectViewShown();
  }
}

TEST_F(ScrollingTest, ADisplayStraddlingTheVisibleEdgeIsDrawnInBothParts) {
  constexpr int32_t k = 2500;
  const int32_t height = Box().ClientHeight();
  // Its top 60 rows peep in at the bottom of the view, then its last 60 rows at the top.
  for (int32_t position : {k * Step + 60 - height, k * Step + 121 - 60}) {
    SCOPED_TRACE(position);
    Box().VertScrollBar.SetPosition(position);
    ASSERT_EQ(Box().VertScrollBar.Position(), position);
    const std::vector<int32_t> shown = InView();
    ASSERT_TRUE(shown.front() == k || shown.back() == k);
    ExpectViewShown();
  }
}

// Children that overlap, far down a long box, get their widgets only when the view comes near
// them; their widgets still stack in the order of the box's list, whichever came first.
TEST(ScrollBoxWidgets, OverlappingChildrenComingIntoViewStackInTheOrderOfTheList) {
  Application().Initialize();
  TForm form(nullptr);
  form.SetBounds(0, 0, 800, 600);
  form.Show();
  auto* box = new TScrollBox(&form);
  box->SetBounds(0, 0, 537, 401);
  box->SetParent(&form);
  std::vector<TPanel*> panels;
  for (int32_t i = 0; i < 5; ++i) {
    auto* panel = new TPanel(&form);
    panel->SetBounds(0, 10000 + 10 * i, 513, 121);
    panel->SetParent(box);
    panels.push_back(panel);
  }
  auto* label = new TLabel(&form); // a non-windowed child lists before the panels
  label->SetBounds(0, 10000, 50, 13);
  label->SetParent(box);
  auto* below = new TPanel(&form); // room to scroll past them
  below->SetBounds(0, 20000, 513, 121);
  below->SetParent(box);
  Application().ProcessMessages();
  ASSERT_EQ(QtPeer::Of(panels[0]), nullptr);

  // From one visible height above the view, the band reaches all panels but the first; then
  // the view comes back to take in the first panel and the label.
  box->VertScrollBar.SetPosition(10125 + 397);
  Application().ProcessMessages();
  ASSERT_EQ(QtPeer::Of(panels[0]), nullptr);
  ASSERT_NE(QtPeer::Of(panels[1]), nullptr);
  ASSERT_EQ(QtPeer::Of(label), nullptr);
  box->VertScrollBar.SetPosition(10000);
  Application().ProcessMessages();
  const QObjectList stacking = QtPeer::Of(box)->ClientWidget()->children();
  std::vector<qsizetype> places;
  places.push_back(stacking.indexOf(QtPeer::Of(label)->Widget()));
  for (TPanel* panel : panels)
    places.push_back(stacking.indexOf(QtPeer::Of(panel)->Widget()));
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
  EXPECT_EQ(places.front(), 0);
}

} // namespace
