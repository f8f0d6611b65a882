// The reference for the test program's start-up: a bare Qt window built from the same Qt classes
// in the same numbers as the test window (StartupBench checks both censuses before timing), at
// the same places, painting what the test window's widgets paint: the two rods' pictures from
// images made at start-up, texts and panels on filled backgrounds, three buttons and a fourth on a
// panel, a scroll box (frame, viewport, content, a hidden panel of a picture and two texts, a
// hidden scroll bar) and a memo of twenty lines, in the test window's font.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <utility>

namespace {

template <class W> W* Place(W* widget, QWidget* parent, int x, int y, int width, int height) {
  widget->setParent(parent);
  widget->setGeometry(x, y, width, height);
  return widget;
}

// A picture, made blank at start-up and painted where it is dirty; or none yet (0 x 0), like an
// image control nothing has drawn on.
class Picture final : public QWidget {
public:
  Picture(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect dirty = event->rect() & image_.rect();
    if (dirty.isEmpty()) return;
    QPainter(this).drawImage(dirty, image_, dirty);
  }

private:
  QImage image_;
};

// A text on a filled background, on one line or wrapped.
class Text final : public QWidget {
public:
  Text(QString text, int flags) : text_(std::move(text)), flags_(flags) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), flags_, text_);
  }

private:
  QString text_;
  int flags_;
};

// A filled panel with a raised edge.
class Panel final : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect edge = rect();
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  }
};

constexpr int OneLine = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  window.resize(792, 563);
  // The test window's font: DejaVu Sans of 11 pixels, fully hinted.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setHintingPreference(QFont::PreferFullHinting);
  window.setFont(font);

  // Each rod, which has its picture from the start, lies over the image whose place it took,
  // which has none.
  Place(new Picture(0, 0), &window, 416, 8, 361, 65);
  Place(new Picture(0, 0), &window, 16, 8, 241, 49);
  Place(new Picture(361, 65), &window, 416, 8, 361, 65);
  Place(new Picture(241, 49), &window, 16, 8, 241, 49);
  Place(new Text("(Multiple clicks ==> multiple rods displayed in the scroll box a right)",
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap),
        &window, 16, 152, 185, 33);
  Place(new Text("Allocated memory: 123456", OneLine), &window, 248, 512, 153, 13);
  Place(new QPushButton("Draw 2 random rods"), &window, 264, 24, 137, 25);
  Place(new QPushButton("Test \"Kerfplan\" results display"), &window, 16, 120, 185, 25);

  auto* frame = Place(new Panel, &window, 240, 96, 537, 401);
  auto* viewport = Place(new QWidget, frame, 2, 2, 533, 397);
  auto* content = Place(new QWidget, viewport, 0, 0, 533, 397);
  auto* prototype = Place(new Panel, content, 0, 0, 513, 121);
  Place(new Picture(0, 0), prototype, 24, 24, 481, 65);
  Place(new Text("Pattern # 1", OneLine), prototype, 24, 8, 65, 13);
  Place(new Text("Number to cut", OneLine), prototype, 24, 96, 81, 13);
  prototype->hide();
  Place(new QScrollBar(Qt::Vertical), frame, 535, 2, 17, 397)->hide();

  Place(new QPushButton("Clear  display"), &window, 16, 232, 185, 25);
  auto* swatch = Place(new Panel, &window, 16, 192, 185, 33);
  Place(new QPushButton("Set next pattern color"), swatch, 16, 8, 129, 17);
  QString lines;
  for (int line = 0; line < 20; ++line)
    lines += "This is a line of the explanatory text, about forty long \n";
  Place(new QTextEdit(lines), &window, 8, 272, 217, 257);
  Place(new Text("Credit line of the test window", Qt::AlignHCenter | Qt::AlignTop), &window, 0,
        546, 792, 17);

  window.show();
  return application.exec();
}
