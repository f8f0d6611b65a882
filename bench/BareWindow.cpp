// The reference for the test program's start-up: a bare Qt window with as many widgets of the
// same kinds, at the same places, holding the same amount of text: the frame, two rod pictures
// over two images, labels, buttons, a scroll area with a hidden panel of three, a panel holding a
// button, a memo of twenty lines and the credit line.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>

namespace {

template <class W> W* Place(W* widget, QWidget* parent, int x, int y, int width, int height) {
  widget->setParent(parent);
  widget->setGeometry(x, y, width, height);
  return widget;
}

void Picture(QWidget* parent, int x, int y, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  Place(new QLabel, parent, x, y, width, height)->setPixmap(QPixmap::fromImage(image));
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  window.resize(792, 563);

  Picture(&window, 416, 8, 361, 65);
  Picture(&window, 16, 8, 241, 49);
  Picture(&window, 416, 8, 361, 65);
  Picture(&window, 16, 8, 241, 49);
  Place(new QLabel("(Multiple clicks ==> multiple rods displayed in the scroll box a right)"),
        &window, 16, 152, 185, 33)
      ->setWordWrap(true);
  Place(new QLabel("Allocated memory: 123456"), &window, 248, 512, 150, 13);
  Place(new QPushButton("Draw 2 random rods"), &window, 264, 24, 137, 25);
  Place(new QPushButton("Test \"Kerfplan\" results display"), &window, 16, 120, 185, 25);

  auto* scrollArea = Place(new QScrollArea, &window, 240, 96, 537, 401);
  auto* content = new QWidget;
  content->resize(513, 121);
  auto* prototype = Place(new QFrame, content, 0, 0, 513, 121);
  Picture(prototype, 24, 24, 481, 65);
  Place(new QLabel("Pattern # 1"), prototype, 24, 8, 53, 13);
  Place(new QLabel("Number to cut"), prototype, 24, 96, 67, 13);
  prototype->hide();
  scrollArea->setWidget(content);

  Place(new QPushButton("Clear  display"), &window, 16, 232, 185, 25);
  auto* swatch = Place(new QFrame, &window, 16, 192, 185, 33);
  Place(new QPushButton("Set next pattern color"), swatch, 16, 8, 129, 17);
  QString lines;
  for (int line = 0; line < 20; ++line)
    lines += "This is a line of the explanatory text, about forty long \n";
  Place(new QTextEdit(lines), &window, 8, 272, 217, 257);
  Place(new QLabel("Credit line of the test window"), &window, 0, 546, 792, 17)
      ->setAlignment(Qt::AlignCenter);

  window.show();
  return application.exec();
}
