// A static text paints its caption on one line, centred or from the left, in its own font, and
// runs the model's Click when the mouse is released over it. One that is a tab stop takes the
// focus, shows it with a dotted frame round its caption, and is clicked by Enter or Space.

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/StaticText.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace RodDisplay {

namespace {

class StaticTextWidget final : public QWidget {
public:
  explicit StaticTextWidget(TStaticText& text) : text_(text) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(text_.Color()));
    int align = text_.Alignment() == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.setFont(ToQFont(text_.Font()));
    painter.setPen(ToQColor(text_.Font().Color));
    QRect drawn;
    painter.drawText(rect(), align | Qt::AlignTop | Qt::TextSingleLine, ToQString(text_.Caption()),
                     &drawn);
    if (!hasFocus()) return;
    // A dotted frame just round the caption, in the caption's colour.
    painter.setPen(QPen(ToQColor(text_.Font().Color), 1, Qt::DotLine));
    painter.drawRect((drawn.adjusted(-2, 0, 1, 0) & rect()).adjusted(0, 0, -1, -1));
  }

  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
      QWidget::keyPressEvent(event);
      return;
    }
    if (!event->isAutoRepeat()) Application().Dispatch([this] { text_.Click(); });
  }

  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    Application().Dispatch([this] { text_.Click(); });
  }

private:
  TStaticText& text_;
};

} // namespace

std::unique_ptr<QtPeer> MakeStaticTextPeer(TStaticText& text) {
  return std::make_unique<QtPeer>(text, new StaticTextWidget(text));
}

} // namespace RodDisplay
