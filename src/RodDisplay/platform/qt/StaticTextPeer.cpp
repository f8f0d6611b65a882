// A static text paints its caption on one line, centred or from the left, in its own font, and
// runs the model's Click when the mouse is released over it.

#include <RodDisplay/platform/graphics/QtConvert.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/Peers.h>

#include <RodDisplay/platform/controls/StaticText.h>

#include <QMouseEvent>
#include <QPainter>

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
    painter.drawText(rect(), align | Qt::AlignTop | Qt::TextSingleLine, ToQString(text_.Caption()));
  }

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
