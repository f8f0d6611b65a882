// What the widgets tell their program: the piece under the pointer and the piece clicked, the
// properties and their notifications, and refused values, which return false, emit the reason
// and leave the picture as it was. No exception leaves a public function.

#include "WidgetFixture.h"

#include "support/Lengths.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace {

// The piece's bounds on the rod's middle row, seen from the left: the cuts bulge to the right
// by a fifth of the thickness there, the left end's outline to the left.
std::pair<int, int> PieceOnMiddleRow(const tRod& rod, int index) {
  // Integer division, so a rod 48 thick bulges by 9. A piece between cuts at 100 and 150 then runs
  // from 109 to 159 on the middle row, and its middle is 134 rather than 125.
  const int bulge = rod.RodDiameter / 5;
  return {index == 0 ? rod.RodLeft - bulge : rod.CutX[index - 1] + bulge, rod.CutX[index] + bulge};
}

// The rod's coordinates count from the corner of its picture, so the picture's own offset in the
// view is added to get a point that events and pieceAt() can use. Ask again after a change of
// lengths or size, as both move the cuts.
QPoint PieceMiddle(const RodView& view, int index) {
  const tRod& rod = *view.rod();
  const auto [left, right] = PieceOnMiddleRow(rod, index);
  return view.pictureRect().topLeft() +
         QPoint((left + right) / 2, (rod.RodTop + rod.RodBottom) / 2);
}

// Events go to the inner RodView while the spies listen on the PatternView, so a pass also shows
// that the panel passes its rod's signals on.
TEST(PieceSignals, HoverAndClickNameThePieceUnderThePointer) {
  PatternView pattern;
  pattern.resize(700, pattern.heightForWidth(700));
  pattern.show();
  RodView& view = *pattern.rod();
  QSignalSpy hovered(&pattern, &PatternView::pieceHovered);
  QSignalSpy clicked(&pattern, &PatternView::pieceClicked);
  for (const QList<int>& lengths : Layouts()) {
    ASSERT_TRUE(pattern.setLengths(lengths));
    // Pending layout and paint events are handled first, so that the positions read below belong
    // to the new lengths.
    QApplication::processEvents();
    for (int i = 0; i < lengths.size(); ++i) {
      const QPoint at = PieceMiddle(view, i);
      // A piece narrower than a few pixels has no middle to rest on.
      const auto [left, right] = PieceOnMiddleRow(*view.rod(), i);
      if (right - left < 6) continue;
      EXPECT_EQ(view.pieceAt(at), i);
      // Drops whatever earlier steps emitted, so that the count of 1 below belongs to this move
      // alone.
      hovered.clear();
      QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(&view, &move);
      ASSERT_EQ(hovered.size(), 1) << lengths.size() << " pieces, piece " << i;
      EXPECT_EQ(hovered.takeFirst().at(0).toInt(), i);
      QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
      ASSERT_EQ(clicked.size(), 1);
      // Taking the signal out also empties the spy, which nothing else clears: the next piece's
      // count starts from 0 again, and so does the check for a click off the rod.
      EXPECT_EQ(clicked.takeFirst().at(0).toInt(), i);
    }
    // Off the rod: none.
    QMouseEvent away(QEvent::MouseMove, QPoint(1, 1), view.mapToGlobal(QPoint(1, 1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    hovered.clear();
    QApplication::sendEvent(&view, &away);
    ASSERT_EQ(hovered.size(), 1);
    // Leaving the rod is reported once as piece -1, whereas a click there emits nothing at all.
    EXPECT_EQ(hovered.takeFirst().at(0).toInt(), -1);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(clicked.size(), 0);
  }
}

struct Refused {
  const char* what;
  QList<int> lengths;
  const char* message;
};

// Each case goes through showPattern() with new captions as well, so a refusal must hold back the
// texts together with the lengths. Lengths, caption, pixels and the model's description are each
// compared with the state before.
TEST(RefusedLengths, ReturnFalseEmitTheMessageAndKeepThePicture) {
  // The messages also fix which check answers first: {0, 0} is refused for its total although its
  // first piece is 0 too. {-100, 200} has a valid total of 100, so only the check of single pieces
  // catches it. Two pieces of 2000000000 make 4000000000, above the 32-bit limit of 2147483647,
  // and {INT_MAX, 1} passes that limit by 1.
  const Refused cases[] = {
      {"an empty list", {}, "Range check error"},
      {"a zero total", {0, 0}, "Floating point division by zero"},
      {"a total beyond 32 bits", {2000000000, 2000000000}, "Integer overflow"},
      {"a negative piece", {-100, 200}, "Piece 1 of 2 is -100 long: a piece must be longer than 0"},
      {"a piece of 0", {4, 0, 5}, "Piece 2 of 3 is 0 long: a piece must be longer than 0"},
      {"one piece too long", {INT_MAX, 1}, "Integer overflow"},
  };
  PatternView pattern;
  pattern.resize(600, pattern.heightForWidth(600));
  pattern.show();
  ASSERT_TRUE(pattern.showPattern({3, 5, 8, 12, 19}, "Pattern 1", "Cut 2 of these"));
  QApplication::processEvents();
  const QImage before = Shown(pattern);
  const std::string description = pattern.rod()->rod()->AccessibleDescription();
  QSignalSpy errors(&pattern, &PatternView::errorOccurred);
  QSignalSpy changed(&pattern, &PatternView::lengthsChanged);
  for (const Refused& refused : cases) {
    // Starts as true so that a call that throws, and so never assigns it, fails the check for
    // false too.
    bool result = true;
    EXPECT_NO_THROW(result = pattern.showPattern(refused.lengths, "Pattern 9", "Cut 9 of these"))
        << refused.what;
    EXPECT_FALSE(result) << refused.what;
    ASSERT_EQ(errors.size(), 1) << refused.what;
    EXPECT_EQ(errors.takeFirst().at(0).toString().toStdString(), refused.message) << refused.what;
    EXPECT_EQ(pattern.lengths(), QList<int>({3, 5, 8, 12, 19})) << refused.what;
    EXPECT_EQ(pattern.patternText(), "Pattern 1") << refused.what;
    // Gives a repaint caused by the refused call its chance to happen before the pixels are
    // compared.
    QApplication::processEvents();
    EXPECT_EQ(Shown(pattern), before) << refused.what;
    EXPECT_EQ(pattern.rod()->rod()->AccessibleDescription(), description) << refused.what;
    EXPECT_FALSE(pattern.rod()->setLengths(refused.lengths)) << refused.what;
    // The direct call on the inner rod may have been reported through the panel as well; without
    // this the next case could count more than one error.
    errors.clear();
  }
  EXPECT_EQ(changed.size(), 0);
}

TEST(RefusedValues, NothingThrowsOutOfAPublicFunction) {
  RodView view;
  QSignalSpy errors(&view, &RodView::errorOccurred);
  EXPECT_NO_THROW({
    EXPECT_FALSE(view.setRodColor(QColor()));
    EXPECT_FALSE(view.setBackColor(QColor()));
    EXPECT_FALSE(view.savePicture("/nonexistent-folder/rod.png"));
    EXPECT_FALSE(view.savePicture("rod.gif"));
    EXPECT_FALSE(view.savePicture("rod.png", 0));
    EXPECT_TRUE(view.setLengths({3, 5}));
    // A picture beyond the platform's limit of pixels (a hidden widget takes the size at once).
    view.resize(3000000, 100);
    EXPECT_FALSE(view.setLengths({3, 5, 8}));
    EXPECT_EQ(view.lengths(), QList<int>({3, 5}));
    view.resize(400, 60);
    EXPECT_TRUE(view.setLengths({3, 5, 8}));
    EXPECT_FALSE(view.pictureRect().isEmpty());
    EXPECT_TRUE(view.copy());
    // A painter that has not begun paints nothing.
    QPainter idle;
    EXPECT_FALSE(view.render(idle));
    PatternView pattern;
    EXPECT_FALSE(pattern.render(idle));
  });
  // Two invalid colours, three refused files and one oversized picture make 6. Painting on an idle
  // painter returns false without a message, and the pattern in the block has no spy on it.
  ASSERT_EQ(errors.size(), 6);
  auto message = [&](int i) { return errors[i].at(0).toString().toStdString(); };
  EXPECT_EQ(message(0), "The colour is not valid");
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the message and leaves its ending open.
  EXPECT_EQ(message(2).rfind("Cannot write /nonexistent-folder/rod.png", 0), 0u) << message(2);
  EXPECT_EQ(message(3), "Cannot write rod.gif: the name must end in .png, .svg or .pdf");
  EXPECT_EQ(message(4), "Cannot write rod.png: scale 0 is not above 0");
  EXPECT_EQ(message(5).rfind("Picture too large: 3000000 x ", 0), 0u) << message(5);
}

TEST(Lengths, ASpanOfARodsLengthsShowsWhatItsListShows) {
  const TRodLengths pieces = ToLengths({2, 7, 9, 15, 20});
  PatternView fromSpan, fromList;
  // Both views need the same size, since their whole images are compared below.
  for (PatternView* view : {&fromSpan, &fromList})
    view->resize(500, view->heightForWidth(500));
  ASSERT_TRUE(
      fromSpan.showPattern(std::span(pieces.begin(), pieces.Length()), "Pattern 1", "Cut 2"));
  ASSERT_TRUE(fromList.showPattern({2, 7, 9, 15, 20}, "Pattern 1", "Cut 2"));
  EXPECT_EQ(fromSpan.lengths(), fromList.lengths());
  const QImage shown = Shown(fromSpan);
  EXPECT_EQ(shown, Shown(fromList));
  const QPoint middle = fromSpan.rod()->geometry().center();
  // Two blank pictures would be equal too; a pixel in the middle of the rod that differs from the
  // background shows that something was drawn.
  EXPECT_NE(shown.pixel(middle), fromSpan.backColor().rgb());
  // A refused span is refused as its list is.
  const int32_t negative[] = {5, -1};
  EXPECT_FALSE(fromSpan.rod()->setLengths(std::span<const int32_t>(negative)));
  EXPECT_EQ(fromSpan.lengths(), fromList.lengths());
}

TEST(Properties, ReadWriteAndNotifyThroughTheMetaObject) {
  PatternView pattern;
  QSignalSpy lengths(&pattern, &PatternView::lengthsChanged);
  QSignalSpy colour(&pattern, &PatternView::rodColorChanged);
  QSignalSpy caption(&pattern, &PatternView::patternTextChanged);
  QSignalSpy side(&pattern, &PatternView::viewFromLeftChanged);
  QSignalSpy labels(&pattern, &PatternView::showLengthsChanged);
  // setProperty() returns true only for a declared property that accepts the value; an unknown
  // name would become a dynamic property and return false.
  EXPECT_TRUE(pattern.setProperty("lengths", QVariant::fromValue(QList<int>{4, 6})));
  EXPECT_TRUE(pattern.setProperty("rodColor", QColor(Qt::red)));
  EXPECT_TRUE(pattern.setProperty("patternText", QString("Pattern 4")));
  EXPECT_TRUE(pattern.setProperty("viewFromLeft", false));
  EXPECT_TRUE(pattern.setProperty("showLengths", false));
  EXPECT_EQ(pattern.property("lengths").value<QList<int>>(), QList<int>({4, 6}));
  // TColor keeps red in its lowest byte, so Qt's red, 0xFF0000 as RGB, arrives here as 0x0000FF.
  EXPECT_EQ(pattern.rod()->rod()->RodColor, 0x0000FFu);
  EXPECT_FALSE(pattern.rod()->rod()->ViewFromLeft);
  EXPECT_EQ(pattern.property("patternText").toString(), "Pattern 4");
  EXPECT_EQ(lengths.size(), 1);
  EXPECT_EQ(colour.size(), 1);
  EXPECT_EQ(caption.size(), 1);
  EXPECT_EQ(side.size(), 1);
  EXPECT_EQ(labels.size(), 1);
  // A reset returns to the palette's colour and says so.
  const QMetaObject& meta = *pattern.metaObject();
  meta.property(meta.indexOfProperty("rodColor")).reset(&pattern);
  EXPECT_EQ(pattern.rodColor(), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(colour.size(), 2);
  for (const char* name : {"lengths", "patternText", "numberText", "rodColor", "backColor",
                           "textColor", "lineColor", "viewFromLeft", "showLengths"}) {
    // An unknown name has index -1, which yields an invalid property, so a missing one fails here
    // under its name.
    const QMetaProperty property = meta.property(meta.indexOfProperty(name));
    EXPECT_TRUE(property.isValid() && property.hasNotifySignal()) << name;
  }
}

// Each colour, set or reset on either view, says so through its own notify signal and no other's,
// with the colour it now shows.
TEST(Properties, EachColourNotifiesThroughItsOwnSignalAlone) {
  RodView rod;
  PatternView pattern;
  const QColor set(0x12, 0x34, 0x56);
  const char* const colours[] = {"rodColor", "backColor", "textColor", "lineColor"};
  for (QWidget* view : std::initializer_list<QWidget*>{&rod, &pattern}) {
    const QMetaObject& meta = *view->metaObject();
    for (const char* changed : colours) {
      // New spies for each colour under test, so that the counts start from 0 and hold one write
      // and one reset.
      std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
      for (const char* name : colours)
        spies[name] = std::make_unique<QSignalSpy>(
            view, meta.property(meta.indexOfProperty(name)).notifySignal());
      const QMetaProperty property = meta.property(meta.indexOfProperty(changed));
      ASSERT_TRUE(property.write(view, set)) << meta.className() << " " << changed;
      property.reset(view);
      for (const auto& [name, spy] : spies) {
        const std::string where = std::string(meta.className()) + " " + changed + ": " + name;
        if (name != changed) {
          EXPECT_EQ(spy->size(), 0) << where;
          continue;
        }
        ASSERT_EQ(spy->size(), 2) << where;
        EXPECT_EQ(spy->at(0).at(0).value<QColor>(), set) << where;
        // Nothing has changed since the reset, so the value read now is the one its signal should
        // have carried.
        EXPECT_EQ(spy->at(1).at(0).value<QColor>(), property.read(view).value<QColor>()) << where;
      }
    }
  }
}

} // namespace
