// rodplan's window in this process (offscreen): a plan opened from a file fills it in the user's
// colours, light or dark, and a file that does not read leaves the plan and its picture as they
// were. The pictures are kept under the build's test output to be looked at.

#include <viewer/PlanWindow.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>

#include <string>

namespace {

const QString Examples = QStringLiteral(PLAN_EXAMPLES_DIR);

QPalette Dark() {
  QPalette palette;
  palette.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
  palette.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  palette.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
  palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3A));
  palette.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
  palette.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));
  palette.setColor(QPalette::Highlight, QColor(0x3D, 0x8E, 0xE0));
  return palette;
}

QImage Picture(RodPlan::PlanWindow& window, const std::string& name) {
  QApplication::processEvents();
  const QImage picture = window.grab().toImage();
  const QString folder = QStringLiteral(ROD_TEST_OUTPUT_DIR "/rodplan-window");
  QDir().mkpath(folder);
  picture.save(folder + "/" + QString::fromStdString(name) + ".png");
  return picture;
}

// The colour of the view's top left corner, where the summary's margin is.
QColor Corner(RodPlan::PlanWindow& window, const QImage& picture) {
  const QPoint corner =
      window.view()->viewport()->mapTo(&window, QPoint(3, 3)) * picture.devicePixelRatio();
  return picture.pixelColor(corner);
}

TEST(PlanWindowPicture, ThePlanFollowsTheUsersColours) {
  const QPalette light = QApplication::palette();
  for (const auto& [name, palette] : {std::pair{"light", light}, std::pair{"dark", Dark()}}) {
    SCOPED_TRACE(name);
    QApplication::setPalette(palette);
    RodPlan::PlanWindow window;
    window.resize(1000, 620);
    window.show();
    ASSERT_TRUE(window.openPlan(Examples + "/workshop.json"));
    EXPECT_EQ(window.windowTitle(), "workshop.json - rodplan");
    const QImage picture = Picture(window, std::string("workshop-") + name);
    EXPECT_EQ(Corner(window, picture), palette.color(QPalette::Base));
  }
  QApplication::setPalette(light);
}

TEST(PlanWindowPicture, AFileThatDoesNotReadLeavesThePlanShown) {
  RodPlan::PlanWindow window;
  window.resize(800, 500);
  window.show();
  ASSERT_TRUE(window.openPlan(Examples + "/inches.csv"));
  const QImage before = Picture(window, "before-broken");
  QStringList problems;
  QObject::connect(&window, &RodPlan::PlanWindow::planOpened,
                   [&problems](const QString&, const QStringList& lines) { problems = lines; });
  // The dialog that lists the problems is answered as soon as it shows, after the file is read.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget)) box->accept();
  });
  answer.start(0);
  EXPECT_FALSE(window.openPlan(Examples + "/does-not-fit.csv"));
  EXPECT_EQ(problems.size(), 2);
  EXPECT_TRUE(problems.value(0).endsWith(
      "does-not-fit.csv:7:1: Pattern 2: the pieces and cuts need 6011 mm, the stock is 6000 mm"));
  EXPECT_EQ(window.windowTitle(), "inches.csv - rodplan");
  EXPECT_EQ(Picture(window, "after-broken"), before);
}

} // namespace
