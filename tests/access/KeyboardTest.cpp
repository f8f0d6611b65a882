// The keyboard on the test window: Tab and Shift+Tab in the stored order, out of the memo as
// well, Enter and Space on buttons and on the credit line.

#include "ShownWindow.h"

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Form.h>

#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

#include <string>
#include <vector>

namespace {

// A key pressed and released on the widget that has the focus.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  // The target is kept for both events: when the press moves the focus, as Tab does, the release
  // still goes to the widget that got the press.
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "nothing has the focus";
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  // sendEvent delivers before it returns, so callers can check the effect at once without running
  // the event loop.
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

class Keyboard : public ShownWindow {
protected:
  void Focus(const TControl* control) {
    WidgetOf(control)->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(control));
  }
  // Where each press of the key takes the focus, starting at `from`.
  std::vector<QWidget*> Walk(const TControl* from, int key, Qt::KeyboardModifiers modifiers,
                             size_t steps) {
    // The start is not part of the result: the list begins with the widget reached by the first
    // key, and a full circle ends on the start.
    Focus(from);
    std::vector<QWidget*> visited;
    for (size_t i = 0; i < steps; ++i) {
      // Tab carries its character as a real key press does, which lets a memo that wants tabs type
      // it; other keys are sent without text.
      Key(key, modifiers, key == Qt::Key_Tab ? "\t" : "");
      visited.push_back(QApplication::focusWidget());
    }
    return visited;
  }
};

TEST_F(Keyboard, TabVisitsTheStoredOrderAndShiftTabGoesBack) {
  std::vector<QWidget*> order;
  for (const TControl* control : std::initializer_list<const TControl*>{
           form->StockDisplayBtn, form->ClearBtn, form->ChooseColorBtn, form->Memo1,
           form->StaticText1, form->DrawRodsBtn})
    order.push_back(WidgetOf(control));
  // The expected order begins after DrawRodsBtn and ends on it, so six steps also prove that Tab
  // wraps round.
  EXPECT_EQ(Walk(form->DrawRodsBtn, Qt::Key_Tab, Qt::NoModifier, order.size()), order);

  // Leaves out DrawRodsBtn, which is last in the forward order, and reverses the rest:
  // StaticText1, Memo1, ChooseColorBtn, ClearBtn, StockDisplayBtn. The start is then added again
  // as the end of the circle.
  std::vector<QWidget*> back(order.rbegin() + 1, order.rend());
  back.push_back(WidgetOf(form->DrawRodsBtn));
  EXPECT_EQ(Walk(form->DrawRodsBtn, Qt::Key_Backtab, Qt::ShiftModifier, back.size()), back);
}

TEST_F(Keyboard, TabAndShiftTabLeaveTheMemoWithoutTypingUnlessItWantsTabs) {
  const std::vector<std::string> lines = form->Memo1->Lines();
  EXPECT_EQ(Walk(form->Memo1, Qt::Key_Tab, Qt::NoModifier, 1).back(), WidgetOf(form->StaticText1));
  EXPECT_EQ(Walk(form->Memo1, Qt::Key_Backtab, Qt::ShiftModifier, 1).back(),
            WidgetOf(form->ChooseColorBtn));
  EXPECT_EQ(form->Memo1->Lines(), lines);

  // The counterpart: with tabs wanted, the same key keeps the focus in the memo and changes its
  // text.
  form->Memo1->SetWantTabs(true);
  EXPECT_EQ(Walk(form->Memo1, Qt::Key_Tab, Qt::NoModifier, 1).back(), WidgetOf(form->Memo1));
  EXPECT_NE(form->Memo1->Lines(), lines);
}

TEST_F(Keyboard, EnterAndSpaceClickTheFocusedButton) {
  Focus(form->StockDisplayBtn);
  Key(Qt::Key_Return);
  // The exact count after each key also catches a key that clicks twice. Return and the keypad's
  // Enter are different keys in Qt, so each has its own step.
  EXPECT_EQ(TForm1Probe::Patterns(*form).Length(), 1);
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(TForm1Probe::Patterns(*form).Length(), 2);
  Key(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(TForm1Probe::Patterns(*form).Length(), 3);
}

TEST_F(Keyboard, TheCreditLineShowsItsFocusAndFollowsEnterAndSpace) {
  int clicks = 0;
  form->StaticText1->OnClick = [&](TObject*) { ++clicks; };
  QWidget* line = WidgetOf(form->StaticText1);
  // Taken before the focus arrives, as the reference for both comparisons: the focused picture
  // must differ from it, and the one after the focus has left must equal it pixel for pixel.
  const QImage unfocused = line->grab().toImage();
  Focus(form->StaticText1);
  const QImage focused = line->grab().toImage();
  EXPECT_NE(focused, unfocused);
  focused.save(QString::fromStdString(std::string(ROD_TEST_OUTPUT_DIR) + "/credit-focused.png"));
  Key(Qt::Key_Return);
  Key(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(clicks, 2);
  Focus(form->Memo1);
  EXPECT_EQ(line->grab().toImage(), unfocused);
}

// A window whose controls were made in another order than the one Tab takes.
TEST_F(Keyboard, TabFollowsTabOrderNotTheOrderOfCreation) {
  TForm other(nullptr);
  other.SetBounds(0, 0, 300, 200);
  std::vector<TButton*> buttons;
  // buttons[0] asks for place 2, buttons[1] for 0 and buttons[2] for 1, so Tab from buttons[1] has
  // to reach buttons[2], then buttons[0], then buttons[1] again. Creation order would give
  // buttons[2], buttons[0], buttons[1] too, so the opening focus on buttons[1] is what tells the
  // two apart.
  for (int32_t tabOrder : {2, 0, 1}) {
    auto* button = new TButton(&other);
    button->SetParent(&other);
    button->SetTabOrder(tabOrder);
    buttons.push_back(button);
  }
  ShowActive(other);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf(buttons[1])) << "the window opens on the first";
  EXPECT_EQ(
      Walk(buttons[1], Qt::Key_Tab, Qt::NoModifier, 3),
      (std::vector<QWidget*>{WidgetOf(buttons[2]), WidgetOf(buttons[0]), WidgetOf(buttons[1])}));
}

} // namespace
