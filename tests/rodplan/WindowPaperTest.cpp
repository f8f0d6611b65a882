// rodplan's window in this process (offscreen): its File menu saves the cutting sheets and prints
// the labels, through its real dialogs answered as a user would, on a printer set to write a
// PDF so that no real printer is asked.

#include <viewer/PlanWindow.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString Examples = QStringLiteral(PLAN_EXAMPLES_DIR);

QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Accepts each dialog the window opens: the label layout as offered, the file name as `file`,
// the printer as set up.
class DialogAnswers {
public:
  explicit DialogAnswers(const QString& file) : file_(file) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        // As a user types it into the name's field.
        if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
          name->setText(file_);
        answered_ << files->windowTitle();
        static_cast<QDialog*>(files)->accept();
      } else if (qobject_cast<QInputDialog*>(modal) || qobject_cast<QPrintDialog*>(modal)) {
        answered_ << modal->windowTitle();
        static_cast<QDialog*>(modal)->accept();
      }
    });
    timer_.start(50);
  }
  QStringList answered() const { return answered_; }

private:
  QString file_;
  QTimer timer_;
  QStringList answered_;
};

QAction* FileAction(RodPlan::PlanWindow& window, const char* name) {
  QMenu* file = window.menuBar()->actions().front()->menu();
  for (QAction* action : file->actions())
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

TEST(PlanWindowPaper, TheFileMenuSavesSheetsAndPrintsLabels) {
  QTemporaryDir folder;
  RodPlan::PlanWindow window;
  window.show();
  ASSERT_TRUE(window.openPlan(Examples + "/workshop.json"));
  for (const char* name : {"saveSheets", "saveLabels", "printSheets", "printLabels"})
    ASSERT_NE(FileAction(window, name), nullptr) << name;

  const QString sheets = folder.filePath("sheets.pdf");
  {
    DialogAnswers answers(sheets);
    FileAction(window, "saveSheets")->trigger();
    EXPECT_EQ(answers.answered(), QStringList({"Save sheets as PDF"}));
  }
  const QString text = RunTool(QStringLiteral("pdftotext"), {sheets, QStringLiteral("-")});
  EXPECT_TRUE(text.contains("Rod 1 of 22")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("Rod 22 of 22"));

  const QString labels = folder.filePath("labels.pdf");
  window.printer().setOutputFormat(QPrinter::PdfFormat);
  window.printer().setOutputFileName(labels);
  {
    DialogAnswers answers(labels);
    FileAction(window, "printLabels")->trigger();
    EXPECT_EQ(answers.answered(), QStringList({"Label layout", "Print labels"}));
  }
  // The default layout, 24 stickers a sheet, for the plan's 114 pieces.
  EXPECT_TRUE(
      RunTool(QStringLiteral("pdfinfo"), {labels}).contains(QRegularExpression("Pages:\\s+5\\n")));
}

} // namespace
