// rodplan's window in this process (offscreen): a plan opened from a file fills it in the user's
// colours, light or dark, and a file that does not read leaves the plan and its picture as they
// were; a large file is read while the window's event loop keeps turning, and opening another
// file drops the read. The pictures are kept under the build's test output to be looked at.

#include <viewer/PlanWindow.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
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
  for (const std::string plan : {"workshop", "short-runs"})
    for (const auto& [name, palette] : {std::pair{"light", light}, std::pair{"dark", Dark()}}) {
      SCOPED_TRACE(plan + " " + name);
      QApplication::setPalette(palette);
      RodPlan::PlanWindow window;
      window.resize(1000, 700);
      window.show();
      const QString file = QString::fromStdString(plan) + ".json";
      ASSERT_TRUE(window.openPlan(Examples + "/" + file));
      EXPECT_EQ(window.windowTitle(), file + " - rodplan");
      const QImage picture = Picture(window, plan + "-" + name);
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

// The dialog of the next problems: its text and whether it fits the screen, read as it shows.
struct ShownDialog {
  QString text;
  bool fits = false;
};

void AnswerTheNextDialog(ShownDialog& shown) {
  // The dialog shows once the file is read on its worker thread: looked for until it is there.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [&shown, timer] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        const auto* list = box->findChild<QPlainTextEdit*>();
        shown.text = list ? list->toPlainText() : box->text();
        shown.fits = box->screen()->availableGeometry().contains(box->frameGeometry());
        box->accept();
        timer->deleteLater();
        timer->stop();
        return;
      }
  });
  timer->start(0);
}

// A file of 20,000 problems, each with a control character in its part name: the dialog lists
// the first hundred, escaped, and how many more, and stays on the screen.
TEST(PlanWindowPicture, ManyProblemsShowAShortDialog) {
  QTemporaryDir folder;
  const QString path = folder.filePath("many.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"unit": "mm", "decimals": 0, "stocks": [{"label": "Bar", "length": 6000}],
  "patterns": [)");
  for (int i = 0; i < 20'000; ++i)
    file.write(
        QByteArray(i ? "," : "") +
        R"({"stock": "Bar", "repeat": 0, "pieces": [{"length": 100, "part": "\u001b[2J"}]})");
  file.write("]}");
  file.close();
  RodPlan::PlanWindow window;
  window.show();
  ShownDialog shown;
  AnswerTheNextDialog(shown);
  EXPECT_FALSE(window.openPlan(path));
  const QStringList lines = shown.text.split('\n');
  ASSERT_EQ(lines.size(), 101);
  EXPECT_EQ(lines.back(), "... and 19900 more");
  EXPECT_FALSE(shown.text.contains(QChar(0x1b)));
  EXPECT_TRUE(shown.fits);
}

// Reload reads again the file last asked for, though it did not open: once mended, it opens.
TEST(PlanWindowPicture, ReloadAfterAFailedOpenOpensTheMendedFile) {
  QTemporaryDir folder;
  const QString path = folder.filePath("plan.csv");
  ASSERT_TRUE(QFile::copy(Examples + "/does-not-fit.csv", path));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  RodPlan::PlanWindow window;
  window.show();
  ShownDialog shown;
  AnswerTheNextDialog(shown);
  EXPECT_FALSE(window.openPlan(path));
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::copy(Examples + "/inches.csv", path));
  window.reload();
  // The file is read again on its worker thread.
  while (window.isReading())
    QApplication::processEvents();
  EXPECT_EQ(window.planPath(), QFileInfo(path).absoluteFilePath());
}

// The generated plan of 10,000 patterns takes the reader long enough for a timer of no interval
// to fire many times, but only if the window's event loop turns while it reads.
TEST(PlanWindowPicture, ALargeFileIsReadWhileTheWindowKeepsAnswering) {
  const QString large = QStringLiteral(GENERATED_PLANS_DIR "/large.json");
  RodPlan::PlanWindow window;
  window.resize(800, 500);
  window.show();
  int firedWhileReading = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout,
                   [&] { firedWhileReading += window.isReading() && !window.view()->plan(); });
  timer.start(0);
  ASSERT_TRUE(window.openPlan(large));
  EXPECT_GT(firedWhileReading, 0);
  EXPECT_EQ(window.view()->plan()->patterns.size(), 10000u);

  // Another file opened while the large one is read takes its place; the read is dropped.
  QStringList opened;
  QObject::connect(&window, &RodPlan::PlanWindow::planOpened,
                   [&opened](const QString& path, const QStringList&) { opened << path; });
  window.startOpening(large);
  ASSERT_TRUE(window.openPlan(Examples + "/workshop.json"));
  for (int turn = 0; turn < 50 || window.isReading(); ++turn)
    QApplication::processEvents();
  EXPECT_EQ(opened, QStringList{Examples + "/workshop.json"});
  EXPECT_EQ(window.windowTitle(), "workshop.json - rodplan");
}

} // namespace
