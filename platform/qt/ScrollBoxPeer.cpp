// The scroll box mirrors its model instead of managing geometry itself: a framed widget holds a
// viewport, in which the children's widgets sit at their model bounds (tops already measured from
// the visible top), and a vertical scroll bar whose range and value follow the model. A scroll by
// the user goes to the model, which moves the children.

#include "qt/Application.h"
#include "qt/Peers.h"
#include "graphics/QtConvert.h"

#include "controls/ScrollBox.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// The single border: a sunken edge two pixels wide.
class FrameWidget final : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QRect outer = rect();
    QRect inner = outer.adjusted(1, 1, -1, -1);
    DrawEdge(painter, outer, palette().color(QPalette::Dark), palette().color(QPalette::Light));
    DrawEdge(painter, inner, palette().color(QPalette::Shadow),
             palette().color(QPalette::Midlight));
  }

private:
  static void DrawEdge(QPainter& painter, const QRect& box, const QColor& topLeft,
                       const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
  }
};

class Viewport final : public QWidget {
public:
  Viewport(TScrollBox& box, QWidget* parent, QScrollBar& bar)
      : QWidget(parent), box_(box), bar_(bar) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), ToQColor(box_.Color()));
  }

  // Wheel turns over the content scroll it as the bar would.
  void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(&bar_, event); }

private:
  TScrollBox& box_;
  QScrollBar& bar_;
};

class ScrollBoxPeer final : public QtPeer {
public:
  explicit ScrollBoxPeer(TScrollBox& box) : QtPeer(box, new FrameWidget), box_(box) {
    bar_ = new QScrollBar(Qt::Vertical, Widget());
    viewport_ = new Viewport(box, Widget(), *bar_);
    QObject::connect(bar_, &QScrollBar::valueChanged, [this](int value) {
      if (!following_)
        Application().Dispatch([this, value] { box_.VertScrollBar.SetPosition(value); });
    });
  }

  QWidget* ClientWidget() const override { return viewport_; }

protected:
  void Place() override {
    QtPeer::Place();
    Follow();
  }

  void Refresh(Change what) override {
    if (what == Change::Scroll) {
      Follow();
      return;
    }
    Widget()->update();
    viewport_->update();
  }

private:
  // Brings the viewport and the bar up to date with the model.
  void Follow() {
    const int32_t border = TScrollBox::BorderWidth;
    viewport_->setGeometry(border, border, box_.ClientWidth(), box_.ClientHeight());
    const TScrollBox::TScrollBar& model = box_.VertScrollBar;
    following_ = true;
    bar_->setGeometry(border + box_.ClientWidth(), border, TScrollBox::ScrollBarWidth,
                      box_.ClientHeight());
    bar_->setRange(0, model.MaxPosition());
    bar_->setPageStep(std::max(1, box_.ClientHeight()));
    bar_->setSingleStep(8);
    bar_->setValue(model.Position());
    bar_->setVisible(model.Shown());
    following_ = false;
  }

  TScrollBox& box_;
  QScrollBar* bar_;
  Viewport* viewport_;
  bool following_ = false;
};

} // namespace

std::unique_ptr<QtPeer> MakeScrollBoxPeer(TScrollBox& box) {
  return std::make_unique<ScrollBoxPeer>(box);
}
