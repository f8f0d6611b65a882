#include <RodDisplay/widgets/PatternView.h>

#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QLabel>

#include <algorithm>

namespace RodDisplay {

namespace {

// The prototype panel is 513 x 121 with its rod at (24, 24), 481 x 65, the pattern caption at
// (24, 8) and the number caption at (24, 96): these are the distances from its edges.
constexpr int PartsLeft = 24;
constexpr int PatternTop = 8;
constexpr int RodTop = 24;
constexpr int RodRightMargin = 8;
constexpr int RodBottomMargin = 32;
constexpr int NumberBottomMargin = 25;

} // namespace

PatternView::PatternView(QWidget* parent)
    : QFrame(parent), patternLabel_(new QLabel(this)), numberLabel_(new QLabel(this)),
      rod_(new RodView(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
  setColor(color_);
  resize(sizeHint());
}

void PatternView::showPattern(const TRodLengths& lengths, const QString& patternText,
                              const QString& numberText) {
  patternLabel_->setText(patternText);
  numberLabel_->setText(numberText);
  PlaceParts();
  rod_->setLengths(lengths);
}

void PatternView::setColor(TColor color) {
  color_ = color;
  QPalette colors = palette();
  colors.setColor(QPalette::Window, ToQColor(color));
  setPalette(colors);
  rod_->setBackColor(color);
}

void PatternView::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceParts();
}

void PatternView::PlaceParts() {
  patternLabel_->move(PartsLeft, PatternTop);
  patternLabel_->adjustSize();
  rod_->setGeometry(PartsLeft, RodTop, std::max(0, width() - PartsLeft - RodRightMargin),
                    std::max(0, height() - RodTop - RodBottomMargin));
  numberLabel_->move(PartsLeft, height() - NumberBottomMargin);
  numberLabel_->adjustSize();
}

} // namespace RodDisplay
