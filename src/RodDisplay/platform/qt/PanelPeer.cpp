// A panel paints its colour, a raised bevel one pixel wide and its caption centred.

#include <RodDisplay/platform/graphics/QtConvert.h>
#include <RodDisplay/platform/qt/Peers.h>

#include <RodDisplay/platform/controls/Panel.h>

#include <QPainter>

namespace RodDisplay {

namespace {

class PanelWidget final : public QWidget {
public:
  explicit PanelWidget(TPanel& panel) : panel_(panel) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(panel_.Color()));
    QRect edge = rect();
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
    if (panel_.Caption().empty()) return;
    painter.setFont(ToQFont(panel_.Font()));
    painter.setPen(ToQColor(panel_.Font().Color));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, ToQString(panel_.Caption()));
  }

private:
  TPanel& panel_;
};

} // namespace

std::unique_ptr<QtPeer> MakePanelPeer(TPanel& panel) {
  return std::make_unique<QtPeer>(panel, new PanelWidget(panel));
}

} // namespace RodDisplay
