// What the widgets offer besides their picture on the screen: pictures in files and on the
// clipboard, the context menu by mouse and keyboard, focus, tooltips and accessibility.

#include "WidgetFixture.h"

#include "support/PictureCompare.h"
#include "support/Png.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

struct ShownPattern : ::testing::Test {
  ShownPattern() {
    auto* column = new QVBoxLayout(&window);
    column->addWidget(before);
    column->addWidget(pattern);
    EXPECT_TRUE(pattern->showPattern({3, 5, 8, 12, 19}, "Pattern 3", "Cut 17 of these"));
    window.resize(560, 200);
    window.show();
    // Focus and keys go to the active window.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QString Output(const QString& name) const {
    QDir().mkpath(ROD_TEST_OUTPUT_DIR);
    return QString(ROD_TEST_OUTPUT_DIR) + "/" + name;
  }

  QWidget window;
  QPushButton* before = new QPushButton("Before");
  PatternView* pattern = new PatternView;
};

TEST_F(ShownPattern, SavedPicturesAreWhatTheScreenShows) {
  const QString png = Output("pattern-view.png");
  ASSERT_TRUE(pattern->savePicture(png));
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), Shown(*pattern));
  const QString twice = Output("pattern-view-2x.png");
  ASSERT_TRUE(pattern->savePicture(twice, 2));
  EXPECT_EQ(QImage(twice).size(), pattern->size() * 2);
  for (const QString name : {"pattern-view.svg", "pattern-view.pdf", "rod-view.svg"}) {
    const QString path = Output(name);
    QFile::remove(path);
    ASSERT_TRUE(name.startsWith("rod") ? pattern->rod()->savePicture(path)
                                       : pattern->savePicture(path));
    EXPECT_GT(QFileInfo(path).size(), 1000) << name.toStdString();
  }
  ASSERT_TRUE(pattern->copy());
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
            pattern->size() * pattern->devicePixelRatioF());
}

TEST(VectorBound, ADrawingBeyondItsItemsIsRefusedBeforeAFileIsMade) {
  PatternView pattern;
  pattern.resize(400, 120);
  ASSERT_TRUE(pattern.showPattern({3, 5}, QString(40'000'000, 'x'), "Cut 1"));
  QSignalSpy errors(&pattern, &PatternView::errorOccurred);
  const QString path = QString(ROD_TEST_OUTPUT_DIR) + "/too-many-items.svg";
  QFile::remove(path);
  EXPECT_FALSE(pattern.savePicture(path));
  ASSERT_EQ(errors.size(), 1);
  const std::string message = errors[0].at(0).toString().toStdString();
  EXPECT_NE(message.find(": the drawing would hold 40000"), std::string::npos) << message;
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ShownPattern, RenderPaintsThePictureIntoAnyRectangle) {
  QImage image(pattern->size() * 3, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  pattern->render(painter, QRectF(QPointF(0, 0), QSizeF(pattern->size() * 3)));
  painter.end();
  // The panel's colour at its middle, and the rod drawn where the rod is, three times larger.
  EXPECT_EQ(image.pixelColor(image.width() / 2, 9), pattern->backColor());
  const QRect rod = pattern->rod()->geometry();
  const tRod& model = *pattern->rod()->rod();
  const QPoint inBody =
      rod.topLeft() + pattern->rod()->pictureRect().topLeft() +
      QPoint((model.CutX[3] + model.CutX[4]) / 2, (model.RodTop + model.RodBottom) / 2);
  EXPECT_EQ(image.pixelColor(inBody * 3), pattern->rodColor());
}

// Runs `open`, and reads the menu it opens before closing it.
QStringList MenuOpenedBy(const std::function<void()>& open) {
  QStringList texts;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      for (QAction* action : menu->actions())
        texts << action->text();
      menu->close();
    }
  });
  open();
  return texts;
}

TEST_F(ShownPattern, TheMenuOpensByRightClickAndByTheMenuKey) {
  const QStringList offered = {"Copy picture", "Save picture as..."};
  // Tab reaches the panel; a click the rod.
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_TRUE(pattern->hasFocus());
  QTest::mouseClick(pattern->rod(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(pattern->rod()->hasFocus());
  // A right click through the window, where Qt makes the context menu event of a click.
  QWindow* shown = window.windowHandle();
  const QPoint onPanel = pattern->mapTo(&window, QPoint(5, 5));
  EXPECT_EQ(MenuOpenedBy([&] { QTest::mouseClick(shown, Qt::RightButton, {}, onPanel); }), offered);
  // The Menu key: the desktop's platform (xcb) turns it into a context menu event for the
  // focused widget; this one has none to do it.
  EXPECT_EQ(MenuOpenedBy([&] {
              QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      pattern->mapToGlobal(QPoint(5, 5)));
              QApplication::sendEvent(pattern, &byKey);
            }),
            offered);
}

// The menu's "Save picture as...", answered in Qt's own file dialog: the type chosen and the
// name typed, and the picture written under that name.
struct SaveChoice {
  const char* filter;
  const char* typed;
  const char* written;
  QByteArray start;
};

TEST_F(ShownPattern, SavePictureAsWritesTheChosenTypeUnderTheTypedName) {
  const SaveChoice choices[] = {
      {"PNG picture (*.png)", "as-png", "as-png.png", "\x89PNG"},
      {"SVG drawing (*.svg)", "as-svg", "as-svg.svg", "<?xml"},
      {"PDF document (*.pdf)", "as-pdf", "as-pdf.pdf", "%PDF"},
      // A name's own extension decides the type.
      {"PNG picture (*.png)", "typed.pdf", "typed.pdf", "%PDF"},
  };
  for (const SaveChoice& choice : choices) {
    const QString written = Output(choice.written);
    QFile::remove(written);
    QString offered;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      // The dialog opens within the action; it is answered once it is up.
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        offered = dialog->nameFilters().join(";;");
        dialog->selectNameFilter(choice.filter);
        dialog->selectFile(Output(choice.typed));
        // Through QDialog, where accept() is public; QFileDialog checks the name in it.
        static_cast<QDialog*>(dialog)->accept();
      });
      for (QAction* action : menu->actions())
        if (action->text() == "Save picture as...") action->trigger();
      menu->close();
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            pattern->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pattern, &click);
    EXPECT_TRUE(offered.contains("at the screen's scale, 1x")) << offered.toStdString();
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << choice.written;
    EXPECT_TRUE(file.read(16).startsWith(choice.start)) << choice.written;
  }
  EXPECT_EQ(QImage(Output("as-png.png")).size(), pattern->size());
}

TEST_F(ShownPattern, TooltipsNameThePieceUnderThePointer) {
  RodView* view = pattern->rod();
  const tRod& rod = *view->rod();
  const QPoint last = view->pictureRect().topLeft() +
                      QPoint((rod.CutX[3] + rod.CutX[4]) / 2, (rod.RodTop + rod.RodBottom) / 2);
  QHelpEvent over(QEvent::ToolTip, last, view->mapToGlobal(last));
  QApplication::sendEvent(view, &over);
  EXPECT_EQ(QToolTip::text(), "Piece 5 of 5: 19 (40 %)");
  QHelpEvent off(QEvent::ToolTip, QPoint(1, 1), view->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(view, &off);
  EXPECT_FALSE(off.isAccepted());
}

TEST_F(ShownPattern, AssistiveTechnologyReadsRolesNamesAndDescriptions) {
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(pattern);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->role(), QAccessible::Grouping);
  EXPECT_EQ(panel->text(QAccessible::Name), "Pattern 3");
  EXPECT_EQ(panel->text(QAccessible::Description),
            "Cut 17 of these; 5 pieces: 3, 5, 8, 12, 19; total 47");
  QAccessibleInterface* rod = QAccessible::queryAccessibleInterface(pattern->rod());
  ASSERT_NE(rod, nullptr);
  EXPECT_EQ(rod->role(), QAccessible::Graphic);
  EXPECT_EQ(rod->text(QAccessible::Name), "Rod");
  EXPECT_EQ(rod->text(QAccessible::Description), "5 pieces: 3, 5, 8, 12, 19; total 47");
  EXPECT_EQ(panel->indexOfChild(rod), 0);
  // A program's own name comes first.
  pattern->rod()->setAccessibleName("Stock rod");
  EXPECT_EQ(rod->text(QAccessible::Name), "Stock rod");
  ASSERT_TRUE(pattern->setLengths({4, 6}));
  EXPECT_EQ(panel->text(QAccessible::Description), "Cut 17 of these; 2 pieces: 4, 6; total 10");
}

} // namespace
