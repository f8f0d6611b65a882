#include <RodDisplay/widgets/RodView.h>

#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>

#include <exception>

namespace RodDisplay {

RodView::RodView(QWidget* parent) : QWidget(parent), place_(std::make_unique<TImage>(nullptr)) {}

RodView::~RodView() = default;

void RodView::setLengths(const TRodLengths& lengths) {
  Redraw(lengths);
  lengths_ = lengths;
}

void RodView::setRodColor(TColor color) {
  rodColor_ = color;
  RedrawShown();
}

void RodView::setBackColor(TColor color) {
  backColor_ = color;
  RedrawShown();
}

void RodView::setViewFromLeft(bool fromLeft) {
  viewFromLeft_ = fromLeft;
  RedrawShown();
}

void RodView::setShowLengths(bool show) {
  showLengths_ = show;
  RedrawShown();
}

void RodView::RedrawShown() {
  update();
  if (!lengths_.Empty()) Redraw(lengths_);
}

void RodView::Redraw(const TRodLengths& lengths) {
  // A rod's picture keeps the size it was made with, so every size gets a rod of its own.
  place_->SetBounds(0, 0, width(), height());
  auto rod = std::make_unique<tRod>(place_.get(), rodColor_, backColor_);
  rod->ShowLengths = showLengths_;
  rod->ViewFromLeft = viewFromLeft_;
  rod->LoadLengths(lengths);
  rod->DrawRod();
  rod_ = std::move(rod);
  update();
}

void RodView::resizeEvent(QResizeEvent*) {
  // Lengths that drew at the old size can still fail at the new one (mixed signs whose cuts leave
  // the 32-bit range). No error may cross Qt's event loop, and this is where the resize enters
  // our code from it: the view shows no rod and says why.
  try {
    RedrawShown();
  } catch (const std::exception& error) {
    rod_.reset();
    qWarning("RodView: no rod at %dx%d: %s", width(), height(), error.what());
  }
}

void RodView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TBitmap* picture = rod_ ? rod_->Picture() : nullptr;
  if (!picture || picture->Width() == 0 || picture->Height() == 0) {
    painter.fillRect(event->rect(), ToQColor(backColor_));
    return;
  }
  painter_.Paint(painter, *rod_, event->rect());
}

} // namespace RodDisplay
