// The scroll box mirrors its model instead of managing geometry itself: a framed widget holds a
// viewport and a vertical scroll bar whose range and value follow the model. In the viewport a
// content widget holds the children's widgets at their places in the unscrolled content and is
// itself moved up by the scroll position, so that scrolling costs one move however many children
// there are. A scroll by the user goes to the model.
//
// Only the children in the model's peer band have widgets. When the view has moved, the band is
// moved once the current handler is done: the request waits at high priority among the posted
// events, ahead of the paint that the move has asked for at low priority, so a child that comes
// into view is shown from its model in the very paint that shows it.

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/ScrollBox.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace RodDisplay {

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

// Wheel turns over the viewport or the content scroll as the bar would.
class WheelToBar : public QWidget {
public:
  WheelToBar(QWidget* parent, QScrollBar& bar) : QWidget(parent), bar_(bar) {}

protected:
  void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(&bar_, event); }

private:
  QScrollBar& bar_;
};

class Viewport final : public WheelToBar {
public:
  Viewport(TScrollBox& box, QWidget* parent, QScrollBar& bar)
      : WheelToBar(parent, bar), box_(box) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).fillRect(event->rect(), ToQColor(box_.Color()));
  }

private:
  TScrollBox& box_;
};

// Moves the box's peer band when the event loop next takes a posted event; a run of requests
// before then moves it once.
class PeerBandMover final : public QObject {
public:
  explicit PeerBandMover(TScrollBox& box) : box_(box) {}

  void Request() {
    if (pending_) return;
    pending_ = true;
    QCoreApplication::postEvent(this, new QEvent(Type), Qt::HighEventPriority);
  }

protected:
  void customEvent(QEvent* event) override {
    if (event->type() != Type) return;
    pending_ = false;
    Application().Dispatch([this] { box_.MovePeerBand(); });
  }

private:
  static inline const QEvent::Type Type = static_cast<QEvent::Type>(QEvent::registerEventType());
  TScrollBox& box_;
  bool pending_ = false;
};

class ScrollBoxPeer final : public QtPeer {
public:
  explicit ScrollBoxPeer(TScrollBox& box)
      : QtPeer(box, new FrameWidget), box_(box), bandMover_(box) {
    // The children that get their widgets along with this one are those near the view now.
    box_.MovePeerBand();
    bar_ = new QScrollBar(Qt::Vertical, Widget());
    viewport_ = new Viewport(box, Widget(), *bar_);
    content_ = new WheelToBar(viewport_, *bar_);
    QObject::connect(bar_, &QScrollBar::valueChanged, [this](int value) {
      if (!following_)
        Application().Dispatch([this, value] { box_.VertScrollBar.SetPosition(value); });
    });
  }

  QWidget* ClientWidget() const override { return content_; }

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
    content_->setGeometry(0, -model.Position(), box_.ClientWidth(),
                          std::max(model.Range(), box_.ClientHeight()));
    following_ = true;
    bar_->setGeometry(border + box_.ClientWidth(), border, TScrollBox::ScrollBarWidth,
                      box_.ClientHeight());
    bar_->setRange(0, model.MaxPosition());
    bar_->setPageStep(std::max(1, box_.ClientHeight()));
    bar_->setSingleStep(8);
    bar_->setValue(model.Position());
    bar_->setVisible(model.Shown());
    following_ = false;
    bandMover_.Request();
  }

  TScrollBox& box_;
  PeerBandMover bandMover_;
  QScrollBar* bar_;
  Viewport* viewport_;
  QWidget* content_;
  bool following_ = false;
};

} // namespace

std::unique_ptr<QtPeer> MakeScrollBoxPeer(TScrollBox& box) {
  return std::make_unique<ScrollBoxPeer>(box);
}

} // namespace RodDisplay
