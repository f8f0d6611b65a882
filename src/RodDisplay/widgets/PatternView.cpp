/*
 * Shows a rod in a bevelled panel with one caption above it and one below. The panel itself stores
 * just the two captions; lengths, colours and view options live in the child RodView, so their
 * setters forward to it and its signals return through the constructor's connections. Places are
 * computed on each call from the widget's size, font and captions, so Place must run again after a
 * change of size or font to move the rod. Screen and pictures share PaintPanel, while ViewShared
 * handles rendering, saving, copying and the menu.
 */
#include <RodDisplay/widgets/PatternView.h>

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/qtdraw/TextPainter.h>
#include <RodDisplay/widgets/ViewShared.h>
#include <RodDisplay/widgets/WidgetAccessibility.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>

#include <algorithm>

namespace RodDisplay {

namespace {

// Room above the pattern caption and below the number caption, and between each and the rod.
constexpr int Margin = 6;
constexpr int Gap = 2;
// The rod lies inside the panel's one-pixel bevel.
constexpr int Bevel = 1;

} // namespace

class PatternViewPrivate {
public:
  explicit PatternViewPrivate(PatternView& view) : q(view), shared(view), rod(new RodView(&view)) {}

  int LineHeight() const { return QFontMetrics(q.font()).height(); }
  // The panel's height around a rod of this height.
  int PanelHeight(int rodHeight) const { return rodHeight + 2 * (Margin + LineHeight() + Gap); }
  // With a line height of 16 the rod starts at 6 + 16 + 2 = 24, and a panel 100 high leaves it 100
  // - 48 = 52 rows. A panel too small for its surroundings gives an empty place, not a negative
  // size.
  QRect RodPlace() const {
    const int top = Margin + LineHeight() + Gap;
    return {Bevel, top, std::max(0, q.width() - 2 * Bevel),
            std::max(0, q.height() - PanelHeight(0))};
  }
  // The captions start where the rod's body starts.
  int TextLeft() const { return Bevel + std::max(0, q.width() - 2 * Bevel) / 20; }
  // Painting and patternTextRect both take the caption's place from here, so the reported
  // rectangle follows the painted text.
  QRect PatternRect() const {
    return {TextLeft(), Margin, QFontMetrics(q.font()).horizontalAdvance(pattern), LineHeight()};
  }
  QRect NumberRect() const {
    const QRect place = RodPlace();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a rod on rows 24 to 75
    // puts this caption at 78, and with 16 rows it ends Margin above the foot of a panel 100 high.
    return {TextLeft(), place.bottom() + 1 + Gap, QFontMetrics(q.font()).horizontalAdvance(number),
            LineHeight()};
  }
  void PaintCaption(QPainter& painter, const QRect& box, const QString& text) const {
    // Text is drawn from its baseline, not its top: a box at 6 with an ascent of 12 gives y = 18.
    DrawTextLine(painter, QPointF(box.left(), box.top() + QFontMetrics(q.font()).ascent()), text);
  }
  // The panel with its bevel in the palette's light and dark, and its captions.
  void PaintPanel(QPainter& painter) const {
    painter.fillRect(q.rect(), q.backColor());
    // Through the middle of the edge pixels, one pixel wide: the bevel covers whole pixels at
    // any scale instead of straddling two device pixels at 2x.
    const QRectF edge = QRectF(q.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(q.palette().color(QPalette::Light), 1));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    // The dark lines come second, so they cover the light ones in the two corners where both meet,
    // top right and bottom left.
    painter.setPen(QPen(q.palette().color(QPalette::Dark), 1));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
    painter.setFont(q.font());
    painter.setPen(q.textColor());
    PaintCaption(painter, PatternRect(), pattern);
    PaintCaption(painter, NumberRect(), number);
  }
  // The panel and its captions' characters beside the rod's own items.
  int64_t PictureItems() const {
    // The 1 stands for the panel; captions of 5 and 3 characters thus add 9 to the rod's own
    // count.
    return DrawingItems(*rod->rod()) + 1 + pattern.size() + number.size();
  }
  void Place() { rod->setGeometry(RodPlace()); }

  PatternView& q;
  ViewShared<PatternView> shared;
  // Owned by the view as its Qt parent, so it is not deleted here.
  RodView* rod;
  QString pattern;
  QString number;
};

PatternView::PatternView(QWidget* parent)
    : QWidget(parent), d_ptr(std::make_unique<PatternViewPrivate>(*this)) {
  Q_D(PatternView);
  InstallWidgetAccessibility();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before a paint event, so PaintPanel must go on filling the
  // whole panel outside the rod.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tab stops at the panel; a click on the rod focuses the rod, whose menu is the rod's.
  d->rod->setFocusPolicy(Qt::ClickFocus);
  RodView* rod = d->rod;
  connect(rod, &RodView::lengthsChanged, this, [this] {
    AccessibleTextChanged(*this);
    emit lengthsChanged();
  });
  for (const RodColorRole role : RodColorRoles)
    connect(rod, ColorSignal<RodView>(role), this, [this, role](const QColor& color) {
      // The panel paints the background and the captions; the rod repaints itself.
      if (role == RodColorRole::Back || role == RodColorRole::Text) update();
      d_func()->shared.ColorChanged(role, color);
    });
  connect(rod, &RodView::viewFromLeftChanged, this, &PatternView::viewFromLeftChanged);
  connect(rod, &RodView::showLengthsChanged, this, [this](bool show) {
    // The panel's height is built on the rod's, so the layout is told to ask for it again before
    // listeners hear of the change.
    updateGeometry();
    emit showLengthsChanged(show);
  });
  connect(rod, &RodView::pieceHovered, this, &PatternView::pieceHovered);
  connect(rod, &RodView::pieceClicked, this, &PatternView::pieceClicked);
  connect(rod, &RodView::errorOccurred, this, &PatternView::errorOccurred);
  d->Place();
}

PatternView::~PatternView() = default;

bool PatternView::showPattern(const QList<int>& lengths, const QString& patternText,
                              const QString& numberText) {
  return showPattern(std::span<const int32_t>(lengths.constData(), lengths.size()), patternText,
                     numberText);
}

bool PatternView::showPattern(std::span<const int32_t> lengths, const QString& patternText,
                              const QString& numberText) {
  // The lengths go first because they can be refused: the captions then stay as they were, still
  // matching the rod shown.
  if (!setLengths(lengths)) return false;
  setPatternText(patternText);
  setNumberText(numberText);
  return true;
}

bool PatternView::setLengths(const QList<int>& lengths) {
  return d_func()->rod->setLengths(lengths);
}

bool PatternView::setLengths(std::span<const int32_t> lengths) {
  return d_func()->rod->setLengths(lengths);
}

QList<int> PatternView::lengths() const {
  return d_func()->rod->lengths();
}

QString PatternView::patternText() const {
  return d_func()->pattern;
}

void PatternView::setPatternText(const QString& text) {
  Q_D(PatternView);
  // An equal text ends here without a repaint or signal, so two views that set each other's
  // caption do not go round forever. The new text is stored before the signal, so a listener
  // reading patternText() gets it.
  if (d->pattern == text) return;
  d->pattern = text;
  update();
  AccessibleTextChanged(*this);
  emit patternTextChanged(text);
}

QString PatternView::numberText() const {
  return d_func()->number;
}

void PatternView::setNumberText(const QString& text) {
  Q_D(PatternView);
  if (d->number == text) return;
  d->number = text;
  update();
  AccessibleTextChanged(*this);
  emit numberTextChanged(text);
}

QColor PatternView::rodColor() const {
  return d_func()->rod->rodColor();
}
bool PatternView::setRodColor(const QColor& color) {
  return d_func()->rod->setRodColor(color);
}
void PatternView::resetRodColor() {
  d_func()->rod->resetRodColor();
}
QColor PatternView::backColor() const {
  // PaintPanel fills the panel with this same colour, so panel and rod share one background
  // without a second copy to keep in step.
  return d_func()->rod->backColor();
}
bool PatternView::setBackColor(const QColor& color) {
  return d_func()->rod->setBackColor(color);
}
void PatternView::resetBackColor() {
  d_func()->rod->resetBackColor();
}
QColor PatternView::textColor() const {
  return d_func()->rod->textColor();
}
bool PatternView::setTextColor(const QColor& color) {
  return d_func()->rod->setTextColor(color);
}
void PatternView::resetTextColor() {
  d_func()->rod->resetTextColor();
}
QColor PatternView::lineColor() const {
  return d_func()->rod->lineColor();
}
bool PatternView::setLineColor(const QColor& color) {
  return d_func()->rod->setLineColor(color);
}
void PatternView::resetLineColor() {
  d_func()->rod->resetLineColor();
}
bool PatternView::viewFromLeft() const {
  return d_func()->rod->viewFromLeft();
}
bool PatternView::setViewFromLeft(bool fromLeft) {
  return d_func()->rod->setViewFromLeft(fromLeft);
}
bool PatternView::showLengths() const {
  return d_func()->rod->showLengths();
}
bool PatternView::setShowLengths(bool show) {
  return d_func()->rod->setShowLengths(show);
}

RodView* PatternView::rod() const {
  return d_func()->rod;
}

QRect PatternView::patternTextRect() const {
  return d_func()->PatternRect();
}

QRect PatternView::numberTextRect() const {
  return d_func()->NumberRect();
}

QSize PatternView::sizeHint() const {
  // As RodView's: the height for the width it has, 513 until it is given one.
  constexpr int Width = 513;
  return {Width, heightForWidth(testAttribute(Qt::WA_Resized) ? width() : Width)};
}

QSize PatternView::minimumSizeHint() const {
  Q_D(const PatternView);
  const QSize rod = d->rod->minimumSizeHint();
  const QFontMetrics metrics(font());
  // The captions fit beside the rod's margin of a twentieth on either side.
  const int captions =
      std::max(metrics.horizontalAdvance(d->pattern), metrics.horizontalAdvance(d->number)) * 10 /
      9;
  // A caption 90 wide asks for 90 * 10 / 9 = 100, which leaves a twentieth, 5, on either side; the
  // bevel makes that 102.
  return {std::max(rod.width(), captions) + 2 * Bevel, d->PanelHeight(rod.height())};
}

int PatternView::heightForWidth(int width) const {
  Q_D(const PatternView);
  // The rod is asked about the width it will really get, without the bevel's two columns. The
  // clamp also covers the width of -1 that a first resize event can carry as its old size.
  return d->PanelHeight(d->rod->heightForWidth(std::max(0, width - 2 * Bevel)));
}

bool PatternView::render(QPainter& painter, const QRectF& target) const {
  Q_D(const PatternView);
  // The panel goes first because its fill covers the rod's place too; here, unlike in paintEvent,
  // nothing is clipped, and the reverse order would wipe out the rod. The rod's result decides
  // what the drawing step returns.
  return d->shared.Render(painter, target, [&] {
    d->PaintPanel(painter);
    return d->rod->render(painter, QRectF(d->rod->geometry()));
  });
}

bool PatternView::savePicture(const QString& path, double scale) {
  Q_D(const PatternView);
  return d->shared.Save(path, scale, d->PictureItems());
}

bool PatternView::copy() {
  Q_D(const PatternView);
  return d->shared.Copy(d->PictureItems());
}

void PatternView::paintEvent(QPaintEvent*) {
  Q_D(PatternView);
  // The rod paints itself; the panel paints its bevel and captions, in the same way as its
  // picture, but not under the rod.
  QPainter painter(this);
  // Without the rod's rectangle in the clip, the panel's fill stays off the area that the child
  // widget paints.
  painter.setClipRegion(QRegion(rect()) - d->rod->geometry());
  d->PaintPanel(painter);
  // Drawn here and not in PaintPanel, so that saved and copied pictures carry no focus mark. The
  // inset of 2 keeps it off the bevel.
  if (hasFocus()) d->shared.PaintFocus(painter, rect().adjusted(2, 2, -2, -2));
}

void PatternView::resizeEvent(QResizeEvent* event) {
  // The layout is asked again just when the new width calls for another height; asking on every
  // resize could keep the layout and this event calling each other. The rod is placed in either
  // case, since its height follows the panel's.
  if (heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width()))
    updateGeometry();
  d_func()->Place();
}

void PatternView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateGeometry();
    // A new font changes the line height and with it the rod's top and height, though the panel's
    // own size may stay the same and bring no resize event.
    d_func()->Place();
  }
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::StyleChange)
    update();
}

void PatternView::contextMenuEvent(QContextMenuEvent* event) {
  d_func()->shared.ShowMenu(*event);
}

} // namespace RodDisplay
