// A panel paints its colour, a raised bevel one pixel wide and its caption centred.

#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/qt/QtPeer.h>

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
    PaintPanel(painter, panel_, palette());
  }

private:
  TPanel& panel_;
};

} // namespace

std::unique_ptr<QtPeer> MakePanelPeer(TPanel& panel) {
  return std::make_unique<QtPeer>(panel, new PanelWidget(panel));
}

} // namespace RodDisplay
