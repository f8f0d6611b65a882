// Shows one rod in a layout and checks that it was drawn at the size the layout gave it.

#include <RodDisplay/widgets/RodView.h>

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  auto* rod = new RodDisplay::RodView;
  (new QVBoxLayout(&window))->addWidget(rod);
  rod->setLengths({3, 5, 8, 12, 19});
  window.resize(600, 120);
  window.show();
  QApplication::processEvents();
  const RodDisplay::TBitmap* picture = rod->rod()->Picture();
  if (picture->Width() != rod->width() || picture->Height() != rod->height()) {
    std::fprintf(stderr, "rod drawn at %dx%d in a view of %dx%d\n", picture->Width(),
                 picture->Height(), rod->width(), rod->height());
    return 1;
  }
  return 0;
}
