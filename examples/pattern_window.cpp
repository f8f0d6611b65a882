// A window with a few cutting patterns, each a PatternView in a vertical layout; the rods follow
// the window's width. With --grab FILE the window is saved as a PNG once shown, and the program
// ends.

#include <RodDisplay/widgets/PatternView.h>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

using namespace RodDisplay;

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Cutting patterns");
  auto* column = new QVBoxLayout(&window);

  struct Pattern {
    TRodLengths lengths;
    int count;
    TColor rodColor;
  };
  const Pattern patterns[] = {
      {{2, 7, 9, 15, 20}, 12, clSilver}, {{3, 5, 8, 12, 19}, 4, clRed}, {{6, 6, 6, 11}, 1, clAqua}};
  int number = 1;
  for (const Pattern& pattern : patterns) {
    auto* view = new PatternView;
    view->rod()->setRodColor(pattern.rodColor);
    view->showPattern(pattern.lengths, QString("Pattern %1").arg(number++),
                      QString("Cut %1 of these").arg(pattern.count));
    column->addWidget(view);
  }
  window.show();

  if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
    const QString path = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(0, &window, [&window, &application, path] {
      window.grab().save(path);
      application.quit();
    });
  }
  return application.exec();
}
