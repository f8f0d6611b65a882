// A result screen: a few cutting patterns, each a PatternView, in a QScrollArea; the rods follow
// the window's width. "Dark palette" switches the application's palette, and the views follow
// it; "Save as PDF..." writes every pattern to A4 pages, as a program would print them.
//
//   pattern_window [--dark] [--grab FILE] [--save FILE]
//
// --dark starts in the dark palette; --grab FILE saves the window as a PNG once shown and ends;
// --save FILE writes the PDF without asking and ends (1 when it cannot be written).

#include "DarkPalette.h"

#include <RodDisplay/widgets/PatternView.h>

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

using RodDisplay::PatternView;

namespace {

struct Pattern {
  QList<int> lengths;
  int count;
  QColor rodColor;
};

// The patterns one below the other down A4 pages, each whole on one page, at 96 pixels to the
// inch: the same code prints on a QPrinter.
bool SavePatterns(const QList<PatternView*>& patterns, const QString& path) {
  QPdfWriter pdf(path);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&pdf)) return false;
  const double scale = pdf.resolution() / 96.0;
  const QRectF page(0, 0, pdf.width() / scale, pdf.height() / scale);
  double y = 0;
  for (PatternView* pattern : patterns) {
    // As wide as the page, as high as that width asks for.
    QRectF box(0, y, page.width(), pattern->heightForWidth(static_cast<int>(page.width())));
    if (box.bottom() > page.height() && y > 0) {
      if (!pdf.newPage()) return false;
      box.moveTop(0);
    }
    painter.save();
    painter.scale(scale, scale);
    pattern->render(painter, box);
    painter.restore();
    y = box.bottom() + 8;
  }
  return painter.end();
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // One style on every desktop, so that the palette decides every colour.
  application.setStyle(QStyleFactory::create("Fusion"));
  QCommandLineParser options;
  options.addOption({"dark", "Start in the dark palette."});
  options.addOption({"grab", "Save the window as a PNG once shown, then end.", "file"});
  options.addOption({"save", "Write the patterns to a PDF, then end.", "file"});
  options.process(application);
  const QPalette light = application.palette();

  QWidget window;
  window.setWindowTitle("Cutting patterns");
  auto* column = new QVBoxLayout(&window);
  auto* controls = new QHBoxLayout;
  auto* dark = new QCheckBox("Dark palette");
  auto* save = new QPushButton("Save as PDF...");
  controls->addWidget(dark);
  controls->addStretch();
  controls->addWidget(save);
  column->addLayout(controls);

  auto* patternsBox = new QWidget;
  auto* patternColumn = new QVBoxLayout(patternsBox);
  const Pattern patterns[] = {{{2, 7, 9, 15, 20}, 12, QColor()},
                              {{3, 5, 8, 12, 19}, 4, QColor(0xD0, 0x40, 0x40)},
                              {{6, 6, 6, 11}, 1, QColor(0x40, 0xA0, 0xD0)},
                              {{1200, 800, 800, 450, 150}, 7, QColor()}};
  QList<PatternView*> views;
  int number = 1;
  for (const Pattern& pattern : patterns) {
    auto* view = new PatternView;
    if (pattern.rodColor.isValid()) view->setRodColor(pattern.rodColor);
    view->showPattern(pattern.lengths, QString("Pattern %1").arg(number++),
                      QString("Cut %1 of these").arg(pattern.count));
    patternColumn->addWidget(view);
    views << view;
  }
  patternColumn->addStretch();
  auto* scroll = new QScrollArea;
  scroll->setWidget(patternsBox);
  scroll->setWidgetResizable(true);
  column->addWidget(scroll);

  QObject::connect(dark, &QCheckBox::toggled,
                   [&](bool on) { application.setPalette(on ? DarkPalette() : light); });
  QObject::connect(save, &QPushButton::clicked, [&] {
    const QString path = QFileDialog::getSaveFileName(&window, "Save patterns as PDF",
                                                      "patterns.pdf", "PDF document (*.pdf)");
    if (!path.isEmpty() && !SavePatterns(views, path))
      QMessageBox::warning(&window, "Cutting patterns", "Cannot write " + path);
  });
  dark->setChecked(options.isSet("dark"));
  window.resize(640, 520);
  window.show();

  if (options.isSet("save")) return SavePatterns(views, options.value("save")) ? 0 : 1;
  if (options.isSet("grab")) {
    const QString path = options.value("grab");
    QTimer::singleShot(0, &window, [&window, &application, path] {
      application.exit(window.grab().save(path) ? 0 : 1);
    });
  }
  return application.exec();
}
