// A label paints its caption in its font on its colour (normally its parent's): on one line when
// it sizes itself, broken at word boundaries within its box when it does not and wraps.

#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <RodDisplay/platform/controls/Label.h>

#include <QPainter>

namespace RodDisplay {

namespace {

class LabelWidget final : public QWidget {
public:
  explicit LabelWidget(TLabel& label) : label_(label) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PaintLabel(painter, label_);
  }

private:
  TLabel& label_;
};

} // namespace

std::unique_ptr<QtPeer> MakeLabelPeer(TLabel& label) {
  return std::make_unique<QtPeer>(label, new LabelWidget(label));
}

} // namespace RodDisplay
