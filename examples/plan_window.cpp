// An optimiser's result screen: a cutting plan of thirty patterns over two stock kinds in a
// PlanView, with Save as PDF and Print. Options for pictures taken without a person:
//   --dark            a dark palette
//   --select N        selects the N-th row (from 1)
//   --grab FILE       saves the window as a PNG once shown, then ends
//   --pdf FILE        writes the plan as a PDF, then ends

#include <RodDisplay/widgets/PlanView.h>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPalette>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

using namespace RodDisplay;

namespace {

// Frames for windows and doors: four parts of each frame, cut from 6 m and 12 m bars with a 3 mm
// blade, 5 mm trimmed off each bar's sawn end.
CutPlan FramesPlan() {
  CutPlan plan;
  plan.title = "Window frames, order 2024-117";
  plan.kerf = 3;
  plan.trim = 5;
  // Patterns name a stock by its position here: 0 is the 6 m bar, 1 the 12 m bar. Lengths are in
  // millimetres.
  plan.stocks = {{6000, "Bar 6 m", 80}, {12000, "Bar 12 m", {}}};
  struct Part {
    const char* name;
    int32_t length;
  };
  // The patterns below refer to parts by index, 0 (Sill) to 7 (Door jamb), so reordering this
  // table changes every pattern.
  const Part parts[] = {{"Sill", 1203},   {"Head", 1180}, {"Jamb", 1450}, {"Mullion", 950},
                        {"Transom", 640}, {"Bead", 150},  {"Clip", 22},   {"Door jamb", 2105}};
  auto piece = [&](int part) { return PlanPiece{parts[part].length, parts[part].name, {}}; };
  // Appends one pattern to plan, which it captures by reference, turning each part index into a
  // piece with its own length and name.
  auto pattern = [&](size_t stock, std::initializer_list<int> pieces, int32_t repeat) {
    PlanPattern p{stock, {}, repeat};
    for (int part : pieces)
      p.pieces.push_back(piece(part));
    plan.patterns.push_back(p);
  };
  pattern(0, {0, 0, 2, 2}, 6);
  pattern(0, {1, 1, 1, 1, 1}, 3);
  pattern(1, {7, 7, 7, 7, 2, 2}, 2);
  pattern(0, {3, 3, 3, 3, 3, 3}, 4);
  // Same stock and pieces as the first pattern but not next to it, so the plan holds identical
  // patterns for the view's grouping.
  pattern(0, {0, 0, 2, 2}, 2);
  pattern(1, {0, 0, 0, 1, 1, 1, 2, 2, 3, 4}, 1);
  // Built by hand because pattern() takes a list written out in the call. The 39 beads take 5850
  // mm, which leaves 150 mm for blade and trim; a 40th would use all 6000 mm and leave none.
  PlanPattern beads{0, {}, 2};
  for (int i = 0; i < 39; ++i)
    beads.pieces.push_back(piece(5));
  plan.patterns.push_back(beads);
  pattern(0, {2, 2, 2, 4, 4, 6, 6, 6, 6}, 1);
  pattern(0, {4, 4, 4, 4, 4, 4, 4, 4, 4}, 2);
  pattern(1, {7, 7, 7, 7, 7}, 1);
  pattern(0, {0, 1, 2, 3, 4, 6}, 3);
  pattern(0, {1, 1, 1, 1, 1}, 1);
  // The remaining frames, each a mix the optimiser found for what was left; a mix too long for
  // its bar is not one.
  for (int i = 0; plan.patterns.size() < 30; ++i) {
    // a and b stay within the first five parts, while c reaches all eight. For i = 3 they are 3, 0
    // and 7, on the 12 m bar because 3 % 4 is 3: 950 + 1203 + 2105 + 950 = 5208 mm before cuts,
    // repeated once.
    const int a = i % 5, b = (i * 3 + 1) % 5, c = (i * 7 + 2) % 8;
    const size_t stock = i % 4 == 3 ? 1 : 0;
    pattern(stock, {a, b, c, a}, 1 + i % 3);
    // needed() takes an index into the plan, so the mix is appended first and removed again if it
    // does not fit. The counter i moves on either way, so a dropped mix is followed by a different
    // one.
    if (plan.needed(plan.patterns.size() - 1) > plan.stocks[stock].length) plan.patterns.pop_back();
  }
  return plan;
}

// Each setColor() call without a colour group sets the active, inactive and disabled colours
// alike. Roles not named here keep the values of the default palette.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2E));
  dark.setColor(QPalette::WindowText, QColor(0xE8, 0xE8, 0xE8));
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x21));
  dark.setColor(QPalette::AlternateBase, QColor(0x2B, 0x2B, 0x2E));
  dark.setColor(QPalette::Text, QColor(0xEC, 0xEC, 0xEC));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x38));
  dark.setColor(QPalette::ButtonText, QColor(0xE8, 0xE8, 0xE8));
  dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x66));
  dark.setColor(QPalette::Highlight, QColor(0x4A, 0x8A, 0xD8));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x38));
  dark.setColor(QPalette::ToolTipText, QColor(0xE8, 0xE8, 0xE8));
  return dark;
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QCommandLineParser options;
  options.addHelpOption();
  options.addOption({QStringLiteral("dark"), QStringLiteral("A dark palette.")});
  // The third string makes the option take a value; without it, as with --dark, it is a plain
  // switch.
  options.addOption({QStringLiteral("select"), QStringLiteral("Selects row N."), "N"});
  options.addOption({QStringLiteral("grab"), QStringLiteral("Saves the window as PNG."), "FILE"});
  options.addOption({QStringLiteral("pdf"), QStringLiteral("Writes the plan as PDF."), "FILE"});
  // Ends the program itself after --help or on an unknown option, so nothing below runs then.
  options.process(application);
  if (options.isSet(QStringLiteral("dark"))) application.setPalette(DarkPalette());

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Cutting plan"));
  auto* view = new PlanView;
  // The window takes ownership of the view and deletes it, so the view needs no delete here.
  window.setCentralWidget(view);
  // Connected before setPlan(), so an error signalled while the plan is being set also reaches
  // this handler.
  QObject::connect(view, &PlanView::errorOccurred, &window, [&window](const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    QMessageBox::warning(&window, QStringLiteral("Cutting plan"), message);
  });
  // The signal counts from 0 and the message from 1: pattern 0, piece 2 reads "Pattern 1, piece 3:
  // Jamb 1450 mm".
  QObject::connect(view, &PlanView::pieceClicked, &window, [&window, view](int pattern, int piece) {
    const PlanPiece& p =
        view->plan()->patterns[static_cast<size_t>(pattern)].pieces[static_cast<size_t>(piece)];
    window.statusBar()->showMessage(QStringLiteral("Pattern %1, piece %2: %3 %4 mm")
                                        .arg(pattern + 1)
                                        .arg(piece + 1)
                                        .arg(QString::fromStdString(p.part))
                                        .arg(p.length));
  });
  if (!view->setPlan(FramesPlan())) return 1;

  QToolBar* tools = window.addToolBar(QStringLiteral("Plan"));
  tools->addAction(QStringLiteral("Save as PDF..."), view, [&window, view] {
    const QString path = QFileDialog::getSaveFileName(&window, QStringLiteral("Save as PDF"),
                                                      QString(), QStringLiteral("PDF (*.pdf)"));
    // A cancelled dialog gives an empty path, and then savePlan() is not called.
    if (!path.isEmpty() && view->savePlan(path))
      window.statusBar()->showMessage(QStringLiteral("Saved %1").arg(path));
  });
  tools->addAction(QStringLiteral("Print..."), view, &PlanView::printWithDialog);
  tools->addSeparator();
  tools->addAction(QStringLiteral("Zoom in"), view, &PlanView::zoomIn);
  tools->addAction(QStringLiteral("Zoom out"), view, &PlanView::zoomOut);
  tools->addAction(QStringLiteral("Fit to width"), view, &PlanView::fitToWidth);
  QAction* group = tools->addAction(QStringLiteral("Group identical"));
  group->setCheckable(true);
  // Set before toggled is connected, so taking over the view's present state does not call
  // setGroupIdentical().
  group->setChecked(view->groupIdentical());
  QObject::connect(group, &QAction::toggled, view, &PlanView::setGroupIdentical);

  window.resize(1000, 760);
  if (options.isSet(QStringLiteral("select")))
    view->setCurrentRow(options.value(QStringLiteral("select")).toInt() - 1);
  // Returns before the window is shown or the event loop starts, so --grab has no effect together
  // with --pdf.
  if (options.isSet(QStringLiteral("pdf"))) {
    const bool saved = view->savePlan(options.value(QStringLiteral("pdf")));
    if (!saved) std::fprintf(stderr, "%s\n", qPrintable(view->lastError()));
    return saved ? 0 : 1;
  }
  window.show();
  view->setFocus();
  if (options.isSet(QStringLiteral("grab"))) {
    const QString path = options.value(QStringLiteral("grab"));
    // The timer fires only once exec() runs, leaving the window 200 ms to appear and paint. The
    // path is captured by value because the local variable is gone by then; window and application
    // outlive the loop.
    QTimer::singleShot(200, &window, [&window, &application, path] {
      window.grab().save(path);
      application.quit();
    });
  }
  return application.exec();
}
