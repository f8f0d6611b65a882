// The plan view as a program and a user meet it: plans refused and shown, the rows, selection by
// keys and clicks, signals, tooltips, zoom, the accessible list and the drawing itself.

#include "planview/PlanSamples.h"
#include "planview/PlanViewFixture.h"
#include "planview/RowChecks.h"

#include "support/Png.h"

#include <RodDisplay/plan/PlanFigures.h>
#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanPainting.h>
#include <RodDisplay/planfigure/PlanScene.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace RodDisplay;

namespace {

void Press(PlanView& view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // sendEvent delivers at once and straight to the view, so neither focus nor the event queue
  // matters and the effect can be checked on return.
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&view, &press);
}

void Click(PlanView& view, QPoint at) {
  // A scroll area gets its mouse events through the viewport, so the event goes there, in viewport
  // coordinates. No release follows: the tests expect selection and click signals from the press
  // itself.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at),
                    view.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &press);
}

std::string Save(const QImage& image, const std::string& name) {
  const std::string path = std::string(ROD_TEST_OUTPUT_DIR) + "/" + name + ".png";
  image.save(QString::fromStdString(path));
  return path;
}

TEST(PlanView, AnInvalidPlanIsRefusedAndTheShownOneKept) {
  ShownView shown(SamplePlan());
  // Five patterns, of which the first and third are identical and share a row.
  ASSERT_EQ(shown.view->rowCount(), 4);
  QSignalSpy errors(shown.view.get(), &PlanView::errorOccurred);
  CutPlan bad = SamplePlan();
  // Two patterns are broken at once, to show that one refusal reports both, a line each, in a
  // single signal. The second needs 5 * 1203 + 4 * 3 + 5 = 6032: the cuts between the pieces and
  // the trim count, a kerf after the last piece does not.
  bad.patterns[1].repeat = 0;
  bad.patterns[2].pieces.assign(5, {1203, "", {}});
  EXPECT_FALSE(shown.view->setPlan(bad));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0][0].toString(),
            "Pattern 2: the repeat is 0; it must be at least 1\n"
            "Pattern 3: the pieces and cuts need 6032 mm, the stock is 6000 mm");
  EXPECT_EQ(shown.view->lastError(), errors[0][0].toString());
  EXPECT_EQ(shown.view->rowCount(), 4);
  // The refused plan had 0 here, so a 1 proves that the old plan is still the one held.
  EXPECT_EQ(shown.view->plan()->patterns[1].repeat, 1);
  // A null plan is refused by the return value, not by a crash.
  EXPECT_FALSE(shown.view->setPlan(std::shared_ptr<const CutPlan>()));
}

TEST(PlanView, IdenticalPatternsShareARowUnlessAskedNotTo) {
  ShownView shown(SamplePlan());
  EXPECT_EQ(shown.view->rowDescription(0),
            "Pattern 1, 6000 mm stock, cut 4 times: pieces 1203, 1203, 1450; offcut 2130 mm; "
            "6 rods");
  EXPECT_EQ(shown.view->rowOfPattern(2), 0);
  EXPECT_EQ(shown.view->rowPattern(2), 3);
  for (int row = 0; row < shown.view->rowCount(); ++row)
    EXPECT_EQ(shown.view->rowOfPattern(shown.view->rowPattern(row)), row);
  EXPECT_EQ(shown.view->rowOfPattern(5), -1);
  shown.view->setGroupIdentical(false);
  EXPECT_EQ(shown.view->rowCount(), 5);
  for (int pattern = 0; pattern < 5; ++pattern)
    EXPECT_EQ(shown.view->rowOfPattern(pattern), pattern);
  EXPECT_EQ(shown.view->rowLayout(0)->badge, "x 4");
}

TEST(PlanView, KeysMoveTheSelectionAndSignalIt) {
  CutPlan plan = SamplePlan();
  // Forty rows of different lengths, so they do not merge and the list is much longer than the 400
  // pixel view. Paging and scrolling need that.
  for (int i = 0; i < 40; ++i)
    plan.patterns.push_back({2, {{100 + i, "", {}}}, 1});
  ShownView shown(plan, {700, 400});
  QSignalSpy changes(shown.view.get(), &PlanView::selectionChanged);
  const int rows = shown.view->rowCount();
  struct Step {
    int key;
    int row;
  };
  // Nothing is selected in a new view, so the first Down selects row 0 and does not step past it.
  Press(*shown.view, Qt::Key_Down);
  EXPECT_EQ(shown.view->currentRow(), 0);
  // Down on the last row and Up on the first stay where they are.
  for (Step step : {Step{Qt::Key_Down, 1}, Step{Qt::Key_Down, 2}, Step{Qt::Key_Up, 1},
                    Step{Qt::Key_End, rows - 1}, Step{Qt::Key_Down, rows - 1},
                    Step{Qt::Key_Home, 0}, Step{Qt::Key_Up, 0}}) {
    Press(*shown.view, step.key);
    EXPECT_EQ(shown.view->currentRow(), step.row) << step.key;
    // The selected row is in view.
    EXPECT_TRUE(shown.view->viewport()->rect().intersects(shown.view->rowRect(step.row)));
  }
  Press(*shown.view, Qt::Key_PageDown);
  const int page = shown.view->currentRow();
  // A page must be more than one step, yet stop short of the end, or it could not be told from
  // Down or End.
  EXPECT_GT(page, 1);
  EXPECT_LT(page, rows - 1);
  EXPECT_TRUE(shown.view->viewport()->rect().contains(shown.view->rowRect(page).topLeft()));
  Press(*shown.view, Qt::Key_PageUp);
  EXPECT_EQ(shown.view->currentRow(), 0);
  // Ten keys were pressed, but Down at the end and Up at the start changed nothing and must not
  // signal.
  EXPECT_EQ(changes.size(), 8);
  EXPECT_EQ(changes.back()[0].toInt(), 0);
}

TEST(PlanView, AClickOnEveryPieceNamesItsPatternAndPiece) {
  ShownView shown(SamplePlan(), {1200, 900});
  QSignalSpy patterns(shown.view.get(), &PlanView::patternClicked);
  QSignalSpy pieces(shown.view.get(), &PlanView::pieceClicked);
  for (int row = 0; row < 3; ++row) {
    const RowLayout layout = *shown.view->rowLayout(row);
    const int pattern = shown.view->rowPattern(row);
    const double y = (layout.bodyTop + layout.bodyBottom) / 2.0;
    for (size_t piece = 0; piece < layout.pieceFrom.size(); ++piece) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", piece " << piece);
      pieces.clear();
      // On the rod, and on its label.
      Click(*shown.view, shown.at(row, (layout.pieceFrom[piece] + layout.pieceTo[piece]) / 2, y));
      ASSERT_EQ(pieces.size(), 1);
      EXPECT_EQ(pieces[0][0].toInt(), pattern);
      EXPECT_EQ(pieces[0][1].toInt(), int(piece));
      EXPECT_EQ(shown.view->currentRow(), row);
    }
    // A label names its piece, a run's label the run's first.
    for (const PlanLabel& label : layout.labels) {
      if (label.piece < 0) continue;
      pieces.clear();
      Click(*shown.view, shown.at(row, label.box.center().x(), label.box.center().y()));
      ASSERT_EQ(pieces.size(), 1);
      EXPECT_EQ(pieces[0][1].toInt(), label.piece);
    }
    EXPECT_EQ(patterns.back()[0].toInt(), pattern);
  }
  // The heading selects the row and names no piece.
  pieces.clear();
  Click(*shown.view, shown.at(1, 30, 5));
  EXPECT_EQ(shown.view->currentRow(), 1);
  EXPECT_EQ(pieces.size(), 0);
}

TEST(PlanView, TooltipsNamePartLengthAndPlace) {
  ShownView shown(SamplePlan(), {1200, 900});
  const RowLayout layout = *shown.view->rowLayout(0);
  const double y = (layout.bodyTop + layout.bodyBottom) / 2.0;
  // The second piece starts after the trim, the first piece and its kerf, 5 + 1203 + 3 = 1211, and
  // ends 1203 further on. The kerf belongs to neither piece's range.
  EXPECT_EQ(shown.view->toolTipAt(shown.at(0, (layout.pieceFrom[1] + layout.pieceTo[1]) / 2, y)),
            "Piece 2 of 3: Sill, 1203 mm, from 1211 to 2414 mm");
  EXPECT_EQ(shown.view->toolTipAt(shown.at(0, (layout.offcutFrom + layout.offcutTo) / 2, y)),
            "Offcut: 2130 mm, from 3870 to 6000 mm");
  // A point in the row's corner lies on no piece and no offcut and has no tooltip.
  EXPECT_EQ(shown.view->toolTipAt(shown.at(0, 3, 3)), "");
  // The first clip (12 mm) is narrower than the end face and still has its place and tooltip.
  const RowLayout clips = *shown.view->rowLayout(2);
  EXPECT_LT(clips.pieceTo[0] - clips.pieceFrom[0], 3);
  const double clipY = (clips.bodyTop + clips.bodyBottom) / 2.0;
  // Points at the piece's left edge, as there is hardly any width to aim at. In the plan it runs
  // from the trim's 5 to 5 + 12 = 17.
  EXPECT_EQ(shown.view->toolTipAt(shown.at(2, clips.pieceFrom[0], clipY)),
            "Piece 1 of 3: Clip, 12 mm, from 5 to 17 mm");
  // Its label is wider than the piece itself, so it cannot stand over it and needs a leader.
  EXPECT_TRUE(clips.labels[0].leader);
}

TEST(PlanView, ZoomWidensTheRowsAndFitsBack) {
  ShownView shown(SamplePlan());
  QSignalSpy zooms(shown.view.get(), &PlanView::zoomChanged);
  const int width = shown.view->rowRect(0).width();
  Press(*shown.view, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(shown.view->zoom(), 1.25);
  EXPECT_GT(shown.view->rowRect(0).width(), width);
  // Rows wider than the viewport must become reachable by scrolling.
  EXPECT_GT(shown.view->horizontalScrollBar()->maximum(), 0);
  // An angle of 120 is one notch of an ordinary wheel, and with Ctrl it zooms by the same factor
  // as the key.
  QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(shown.view->viewport(), &wheel);
  EXPECT_DOUBLE_EQ(shown.view->zoom(), 1.25 * 1.25);
  // Takes the zoom back to 1.25, not 1, so the fit that follows still has something to change and
  // to signal.
  Press(*shown.view, Qt::Key_Minus, Qt::ControlModifier);
  shown.view->fitToWidth();
  EXPECT_DOUBLE_EQ(shown.view->zoom(), 1);
  EXPECT_EQ(shown.view->rowRect(0).width(), width);
  // One signal each for the plus key, the wheel, the minus key and the fit.
  EXPECT_EQ(zooms.size(), 4);
}

TEST(PlanView, TheAccessibleListHasAnItemARow) {
  ShownView shown(SamplePlan());
  shown.view->setCurrentRow(1);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.view.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 4);
  for (int row = 0; row < 4; ++row) {
    QAccessibleInterface* item = list->child(row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), shown.view->rowDescription(row));
    EXPECT_EQ(item->state().selected, row == 1);
    EXPECT_EQ(list->indexOfChild(item), row);
    EXPECT_EQ(item->parent(), list);
    // The item under a point in the row's middle, in screen coordinates.
    const QPoint middle = shown.view->viewport()->mapToGlobal(shown.view->rowRect(row).center());
    EXPECT_EQ(list->childAt(middle.x(), middle.y()), item);
  }
  const QPoint header = shown.view->viewport()->mapToGlobal(QPoint(5, 2));
  EXPECT_EQ(list->childAt(header.x(), header.y()), nullptr);
  EXPECT_EQ(list->child(1)->text(QAccessible::Name),
            "Pattern 2, 12000 mm stock, cut 4 times: pieces 5000, 5000, 950; offcut 1036 mm");
  EXPECT_EQ(list->focusChild(), list->child(1));
  // A new plan makes new items.
  CutPlan one = SamplePlan();
  one.patterns.resize(1);
  shown.view->setPlan(one);
  EXPECT_EQ(list->childCount(), 1);
}

// The rod's top outline, found in the picture: the first and last dark pixel on its row.
std::pair<int, int> DarkRun(const QImage& image, int y) {
  // Both stay at -1 on a line with no dark pixel, so such a row gives a length of 0 and fails
  // against its expected length.
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    if (qGray(image.pixel(x, y)) < 60) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

TEST(PlanView, DrawnRodsAreProportionalToTheirStockWithinAPixel) {
  CutPlan plan;
  plan.stocks = {{3000, "", {}}, {6000, "", {}}, {12000, "", {}}, {4500, "", {}}, {11999, "", {}}};
  for (size_t k = 0; k < plan.stocks.size(); ++k)
    plan.patterns.push_back({k, {{1000, "", {}}}, 1});
  for (int width : {481, 1000, 1600}) {
    ShownView shown(plan, {width, 1200});
    // Without the cut lists the rows are lower, which helps the five of them fit the picture; a
    // row outside it could not be measured.
    shown.view->setShowCutPositions(false);
    const QImage image = shown.picture();
    double room = 0;
    std::vector<double> offsets;
    for (int row = 0; row < 5; ++row) {
      const RowLayout& layout = *shown.view->rowLayout(row);
      // Every rod starts where the first does; its length in pixels, less the outline's ends.
      const auto [first, last] = DarkRun(image, shown.view->rowRect(row).top() + layout.bodyTop);
      // Row 2 has the longest stock, 12000, and is the measure for the others.
      if (row == 2) room = last - first;
      offsets.push_back(last - first);
    }
    // The outline adds a few pixels at the rod's ends that do not grow with its length. They are
    // taken off before scaling and put back after, so 3000 is expected at a quarter of the longest
    // rod's length plus these ends.
    const double ends = offsets[2] - shown.view->rowLayout(2)->rodLength;
    for (int row = 0; row < 5; ++row) {
      const double expected =
          double(plan.stocks[size_t(row)].length) / 12000 * (room - ends) + ends;
      EXPECT_LE(std::abs(offsets[size_t(row)] - expected), 1.0)
          << "width " << width << ", row " << row;
    }
  }
}

// The rows of real orders in the view's own font, wide and narrow: within the tiers, nothing
// overlapping, every piece named; the summary wrapped to a narrow window with the yield kept.
TEST(PlanView, RealOrdersStayLowAndNamedInTheViewsFont) {
  const CutPlan plan = RealOrdersPlan();
  for (const QSize size : {QSize(500, 600), QSize(1100, 600)}) {
    ShownView shown(plan, size);
    const QFontMetrics font(shown.view->font());
    const PlanMetrics m(font.height(),
                        [&](const QString& text) { return font.horizontalAdvance(text); });
    for (int row = 0; row < shown.view->rowCount(); ++row) {
      SCOPED_TRACE(testing::Message() << size.width() << " wide, row " << row);
      const size_t pattern = size_t(shown.view->rowPattern(row));
      const RowLayout& layout = *shown.view->rowLayout(row);
      EXPECT_TRUE(SoundRow(plan, pattern, layout, shown.view->rowRect(row).width(), m));
      EXPECT_TRUE(RunsLabelledOnce(plan, pattern, layout));
    }
    const PlanScene scene(
        plan, PlanStyle::FromPalette(shown.view->palette(), shown.view->font()),
        PlanSceneOptions{size.width(), size.width(), PlanScale::Common, true, false, true});
    QString summary;
    for (const QString& line : scene.header().lines) {
      EXPECT_LE(m.textWidth(line), size.width() - 2 * m.margin) << line.toStdString();
      summary += line + ' ';
    }
    EXPECT_TRUE(
        summary.contains("yield " + PlanString(FormatTenths(plan.summary().yieldTenths)) + " %"))
        << summary.toStdString();
  }
}

// A selected row is framed; its pieces keep the legend's colours.
TEST(PlanView, ASelectedRowIsFramedAndKeepsItsColours) {
  ShownView shown(SamplePlan());
  const QImage before = shown.picture();
  shown.view->setCurrentRow(0);
  const QImage after = shown.picture();
  const RowLayout& row = *shown.view->rowLayout(0);
  const QPoint at = shown.view->rowRect(0).topLeft();
  int inside = 0, changed = 0;
  for (size_t piece = 0; piece < row.pieceFrom.size(); ++piece)
    for (int y = row.bodyTop + 2; y < row.bodyBottom - 2; ++y) {
      const QPoint p = at + QPoint(int((row.pieceFrom[piece] + row.pieceTo[piece]) / 2), y);
      ++inside;
      changed += before.pixel(p) != after.pixel(p);
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(changed, 0);
  // The frame: the highlight's colour at the row's left edge.
  const QColor highlight = shown.view->palette().color(QPalette::Highlight);
  EXPECT_EQ(after.pixel(at + QPoint(1, row.bodyTop)), highlight.rgb());
  EXPECT_NE(before.pixel(at + QPoint(1, row.bodyTop)), highlight.rgb());
}

TEST(PlanView, TheOffcutIsHatchedAndLabelled) {
  ShownView shown(SamplePlan(), {1200, 900});
  const QImage image = shown.picture();
  Save(image, "plan-view-offcut");
  const RowLayout& layout = *shown.view->rowLayout(0);
  const int top = shown.view->rowRect(0).top();
  // Inside the offcut's body both the hatch's dark lines and the rod's silver show; inside a
  // piece, no hatch.
  auto count = [&](double from, double to, auto test) {
    int n = 0;
    // The inset keeps the body's outline and the curved ends out of the count; their dark pixels
    // would pass for hatching.
    for (int y = layout.bodyTop + 3; y < layout.bodyBottom - 2; ++y)
      for (int x = int(from) + 6; x < int(to) - 6; ++x)
        n += test(image.pixel(x, top + y));
    return n;
  };
  auto dark = [](QRgb p) { return qGray(p) < 90; };
  // The silver is matched exactly, so shading, labels and blended edges do not count.
  auto silver = [](QRgb p) { return qRed(p) == 0xC0 && qGreen(p) == 0xC0 && qBlue(p) == 0xC0; };
  EXPECT_GT(count(layout.offcutFrom, layout.offcutTo, dark), 20);
  EXPECT_GT(count(layout.offcutFrom, layout.offcutTo, silver), 20);
  // The offcut's neighbour, the last piece. One dark pixel in it would mean that the hatch runs
  // over the cut.
  EXPECT_EQ(count(layout.pieceFrom[2], layout.pieceTo[2], dark), 0);
  EXPECT_EQ(layout.labels.back().text, "offcut 2130 mm");
  EXPECT_EQ(layout.labels.back().piece, -1);
}

// The hatch is set straight into a picture's pixels where it can be, and drawn as lines by the
// painter elsewhere (a clip, a PDF): both show the same lines within a pixel, at every scale.
TEST(PlanView, TheHatchOnPixelsIsTheHatchOfLines) {
  // The ends lie between pixels on purpose, because rounding is where the two ways of drawing
  // could part.
  const double from = 20.4, to = 171.7;
  const int top = 10, bottom = 58;
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    auto hatch = [&](bool clipped) {
      QImage image(int(200 * scale), int(70 * scale), QImage::Format_RGB32);
      // From here the painter works in logical units, 200 by 70 at any scale, while the image has
      // scale times as many pixels.
      image.setDevicePixelRatio(scale);
      image.fill(Qt::white);
      QPainter painter(&image);
      // The clip covers the whole picture and cuts nothing off. It is there to make PaintHatch
      // draw lines instead of setting pixels.
      if (clipped) painter.setClipRect(QRect(0, 0, 200, 70));
      PaintHatch(painter, from, to, top, bottom, 9, Qt::black);
      return image;
    };
    const QImage pixels = hatch(false), lines = hatch(true);
    // One logical unit in whole pixels, rounded up: 1 at scale 1, and 2 at 1.25, 1.5 and 2.
    const int pixel = int(std::ceil(scale));
    // Where a curved end meets the body's edge the painter leaves specks of line ends: a line
    // that only grazes the corner is still drawn, a square cap long.
    auto atCorner = [&](int x, int y) {
      // Goes from the pixel's centre back to logical units, in which the hatch's edges are given.
      const double u = (x + 0.5) / scale, v = (y + 0.5) / scale;
      return (std::abs(u - from) < 2 || std::abs(u - to) < 2) &&
             (std::abs(v - top) < 2 || std::abs(v - bottom) < 2);
    };
    // The dark pixels of `a`, and how many of them (away from the corners) have no dark pixel
    // of `b` within `near` pixels.
    auto covered = [&](const QImage& a, const QImage& b, int near) {
      int dark = 0, alone = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          if (a.pixel(x, y) != qRgb(0, 0, 0)) continue;
          ++dark;
          // A corner pixel counts as matched from the start, but it still adds to the dark total.
          bool found = atCorner(x, y);
          // The search window is cut to the picture, as reading a pixel outside a QImage is not
          // valid.
          for (int v = std::max(0, y - near); v <= std::min(b.height() - 1, y + near); ++v)
            for (int u = std::max(0, x - near); u <= std::min(b.width() - 1, x + near); ++u)
              found = found || b.pixel(u, v) == qRgb(0, 0, 0);
          alone += !found;
        }
      return std::pair(dark, alone);
    };
    // The painter's line ends, rounded to pixels, reach up to a pixel further past the curves.
    const auto [fromPixels, pixelsAlone] = covered(pixels, lines, pixel);
    // Both directions are needed: the first finds lines only the pixel way has, this one finds
    // lines it lacks.
    const auto [fromLines, linesAlone] = covered(lines, pixels, pixel + 1);
    // Two empty pictures would match perfectly, so there must be some hatch.
    EXPECT_GT(fromLines, 0) << scale;
    EXPECT_EQ(pixelsAlone, 0) << scale;
    EXPECT_EQ(linesAlone, 0) << scale;
    // With the slack allowed above, thicker or doubled lines could still count as covered. Totals
    // within a tenth of each other rule that out.
    EXPECT_NEAR(fromPixels, fromLines, fromLines * 0.1) << scale;
  }
}

// A scroll moves the pixels in view and paints only what comes into view: after every move, the
// window shows what a paint of the whole viewport shows, the selected row's frame included.
TEST(PlanView, ScrolledPixelsAreWhatAWholePaintShows) {
  CutPlan plan = SamplePlan();
  for (int i = 0; i < 12; ++i)
    plan.patterns.push_back({size_t(i % 3), {{700 + 9 * i, "Rail", {}}, {333 + i, "", {}}}, 1});
  ShownView shown(plan, {700, 320});
  PlanView& view = *shown.view;
  // Selects the first row, whose tint then moves along with the scrolled pixels.
  Press(view, Qt::Key_Down);
  QScrollBar& down = *view.verticalScrollBar();
  QScrollBar& across = *view.horizontalScrollBar();
  // The grab below takes the whole window, so the viewport's place in it is needed to cut out the
  // right part.
  const QPoint origin = view.viewport()->mapTo(view.window(), QPoint());
  auto expectWhole = [&](const char* step) {
    // Setting a scroll bar only asks for a repaint; this lets it happen before the window is read.
    QApplication::processEvents();
    const QImage window = view.screen()
                              ->grabWindow(view.window()->winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage inWindow = window.copy(QRect(origin, view.viewport()->size()));
    // Painted afresh from the view's state, with no pixels carried over from earlier moves.
    const QImage whole = shown.picture();
    // In a lambda this ends only the lambda, and it must come before the loops, which read both
    // pictures by the same coordinates.
    ASSERT_EQ(inWindow.size(), whole.size()) << step;
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        differing += inWindow.pixel(x, y) != whole.pixel(x, y);
    if (differing) Save(inWindow, std::string("plan-view-scrolled-") + step);
    EXPECT_EQ(differing, 0) << step;
  };
  expectWhole("shown");
  // Small and large moves, back and forth. The two huge ones are clamped by the scroll bar and
  // land at the end and at the start, moving by more than can be reused or by an odd remainder.
  for (const int by : {37, 150, -80, 1, 999999, -45, -999999}) {
    down.setValue(down.value() + by);
    expectWhole(("down " + std::to_string(by)).c_str());
  }
  // Two steps make the rows about 1.56 times as wide, enough to scroll sideways.
  view.zoomIn();
  view.zoomIn();
  ASSERT_GT(across.maximum(), 0);
  // Both bars move before events are processed, so the painting has to cope with a diagonal move.
  for (const int by : {53, 200, -20}) {
    across.setValue(across.value() + by);
    down.setValue(down.value() + by);
    expectWhole(("across " + std::to_string(by)).c_str());
  }
}

TEST(PlanView, PaletteAndFontAreFollowed) {
  ShownView shown(SamplePlan());
  const int light = shown.view->rowRect(1).top();
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x21));
  dark.setColor(QPalette::Text, QColor(0xEC, 0xEC, 0xEC));
  shown.view->setPalette(dark);
  const QImage image = shown.picture();
  Save(image, "plan-view-dark");
  // A pixel just above the bottom left corner shows the bare background, which must be the
  // palette's base colour exactly.
  EXPECT_EQ(image.pixel(2, image.height() - 2), QColor(0x1E, 0x1E, 0x21).rgb());
  // The labels are drawn in the text colour: some of their pixels are near it.
  const RowLayout& layout = *shown.view->rowLayout(0);
  // Layout boxes are relative to their row, so the box is moved to where the row stands in the
  // picture.
  const QRect box = layout.labels[0].box.translated(shown.view->rowRect(0).topLeft());
  int bright = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      bright += qGray(image.pixel(x, y)) > 200;
  // The text's grey is 236 and the background's about 30. Smoothing leaves few pixels at full
  // brightness, so a handful above 200 is enough.
  EXPECT_GT(bright, 5);
  QFont large = shown.view->font();
  large.setPixelSize(24);
  shown.view->setFont(large);
  // A larger font makes the first row higher, so the second must start lower than it did, which
  // shows that the rows were laid out again.
  EXPECT_GT(shown.view->rowRect(1).top(), light);
}

} // namespace
