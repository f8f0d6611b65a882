// Shows one rod in a layout and checks that it was drawn across the width the layout gave it.

#include <RodDisplay/widgets/RodView.h>

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  auto* rod = new RodDisplay::RodView;
  (new QVBoxLayout(&window))->addWidget(rod);
  if (!rod->setLengths({3, 5, 8, 12, 19})) return 1;
  window.resize(600, 120);
  window.show();
  QApplication::processEvents();
  const QRect picture = rod->pictureRect();
  if (picture.width() != rod->width() || picture.height() != rod->heightForWidth(rod->width())) {
    std::fprintf(stderr, "rod drawn at %dx%d in a view of %dx%d\n", picture.width(),
                 picture.height(), rod->width(), rod->height());
    return 1;
  }
  return 0;
}
