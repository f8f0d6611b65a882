#include <RodDisplay/widgets/RodView.h>

#include <RodDisplay/components/RodPieces.h>
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/widgets/EdgeGuard.h>
#include <RodDisplay/widgets/RodGeometry.h>
#include <RodDisplay/widgets/ViewShared.h>
#include <RodDisplay/widgets/WidgetAccessibility.h>
#include <RodDisplay/widgets/WidgetColors.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace RodDisplay {

class RodViewPrivate {
public:
  explicit RodViewPrivate(RodView& view) : q(view), shared(view), rod(MakeRod()) {}

  // Lays `lengths` out at the widget's size and draws them; raises the rod's errors, and its own
  // for a piece of 0 or less, after which the rod must be laid out again.
  void Lay(const TRodLengths& lengths);
  // Shows `lengths`, or keeps what was shown and says why not.
  bool Show(const TRodLengths& lengths);
  // Lays the shown lengths out again after a change of size, colour, font or view; a failure
  // leaves the widget without a rod (its background only) and is reported.
  bool Relay();
  // The band of the labels, measured again when the font or the labels' showing changed.
  void MeasureBand() { band = LabelBand(labelFont, rod->ShowLengths); }
  QColor Color(RodColorRole role) const { return colors.Shown(q.palette(), role); }
  // Sets or, with nothing, resets the colour in `role`.
  bool SetColor(RodColorRole role, const std::optional<QColor>& color);

  int32_t Band() const { return band; }
  // The labels and the thinnest readable rod, with the edge line and the room below it.
  int32_t MinimumHeight() const { return band + ReadableDiameter + 4; }
  QRect Place() const { return shown ? pictureRect : QRect(); }

  RodView& q;
  ViewShared<RodView> shared;
  std::unique_ptr<tRod> rod;
  TRodLengths lengths;
  RodColors colors;
  TFont labelFont = LabelFont(q.font());
  int32_t band = LabelBand(labelFont, rod->ShowLengths);
  // The picture shows `lengths` at the widget's size, in pictureRect.
  bool shown = false;
  bool resizing = false;
  QRect pictureRect;
  // Where the drawn pieces lie, found when first asked for after a drawing.
  mutable std::optional<TRodPieceMap> pieces;
  int hovered = -1;
  ImagePainter painter;

private:
  static std::unique_ptr<tRod> MakeRod() {
    TImage place(nullptr);
    return std::make_unique<tRod>(&place, clSilver, clBtnFace);
  }
};

namespace {

// The components accept pieces of any sign; a cutting pattern has none of 0 or less.
void CheckPositive(const TRodLengths& lengths) {
  for (int32_t i = 0; i < lengths.Length(); ++i)
    if (lengths[i] <= 0)
      throw Exception("Piece " + std::to_string(i + 1) + " of " + std::to_string(lengths.Length()) +
                      " is " + std::to_string(lengths[i]) + " long: a piece must be longer than 0");
}

TRodLengths ToLengths(std::span<const int32_t> lengths) {
  TRodLengths copy;
  copy.SetLength(static_cast<int32_t>(std::min<size_t>(lengths.size(), INT32_MAX)));
  for (int32_t i = 0; i < copy.Length(); ++i)
    copy[i] = lengths[static_cast<size_t>(i)];
  return copy;
}

} // namespace

void RodViewPrivate::Lay(const TRodLengths& shownLengths) {
  rod->RodColor = FromQColor(Color(RodColorRole::Body));
  rod->BackColor = FromQColor(Color(RodColorRole::Back));
  rod->LineColor = FromQColor(Color(RodColorRole::Line));
  const int32_t band = Band();
  const QRect place = PicturePlace(q.width(), q.height(), band);
  rod->SetBounds(place.x(), place.y(), place.width(), place.height());
  rod->DiameterRatio = DiameterRatioFor(place.width(), place.height(), band);
  TCanvas& canvas = rod->Canvas();
  canvas.Font = labelFont;
  canvas.Font.Color = FromQColor(Color(RodColorRole::Text));
  rod->FitPicture();
  pictureRect = place;
  rod->LoadLengths(shownLengths);
  CheckPositive(shownLengths);
  rod->DrawRod();
  pieces.reset();
}

bool RodViewPrivate::Show(const TRodLengths& newLengths) {
  const std::optional<QString> failure = Guarded([&] { Lay(newLengths); });
  if (!failure) {
    const bool changed = !(newLengths == lengths);
    lengths = newLengths;
    shown = true;
    q.update();
    AccessibleTextChanged(q);
    if (changed) emit q.lengthsChanged();
    return true;
  }
  // The rod's layout is part-way to the refused lengths: the shown ones are laid out again.
  if (shown && Guarded([&] { Lay(lengths); })) shown = false;
  q.update();
  return shared.Fail(*failure);
}

bool RodViewPrivate::Relay() {
  // A resized widget is painted whole by Qt; any other change asks for it here.
  if (!resizing) q.update();
  if (lengths.Empty()) return true;
  const std::optional<QString> failure = Guarded([&] { Lay(lengths); });
  shown = !failure;
  return shared.Succeeded(failure);
}

bool RodViewPrivate::SetColor(RodColorRole role, const std::optional<QColor>& color) {
  if (color && !color->isValid()) return shared.Fail(QStringLiteral("The colour is not valid"));
  const QColor before = Color(role);
  colors.Of(role) = color;
  const QColor now = Color(role);
  if (now == before) return true;
  shared.ColorChanged(role, now);
  return Relay();
}

RodView::RodView(QWidget* parent)
    : QWidget(parent), d_ptr(std::make_unique<RodViewPrivate>(*this)) {
  InstallWidgetAccessibility();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

RodView::~RodView() = default;

bool RodView::setLengths(const QList<int>& lengths) {
  return setLengths(std::span<const int32_t>(lengths.constData(), lengths.size()));
}

bool RodView::setLengths(std::span<const int32_t> lengths) {
  Q_D(RodView);
  std::optional<TRodLengths> copy;
  if (const auto failure = Guarded([&] { copy = ToLengths(lengths); }))
    return d->shared.Fail(*failure);
  return d->Show(*copy);
}

QList<int> RodView::lengths() const {
  Q_D(const RodView);
  return QList<int>(d->lengths.begin(), d->lengths.end());
}

QColor RodView::rodColor() const {
  return d_func()->Color(RodColorRole::Body);
}
bool RodView::setRodColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Body, color);
}
void RodView::resetRodColor() {
  d_func()->SetColor(RodColorRole::Body, std::nullopt);
}
QColor RodView::backColor() const {
  return d_func()->Color(RodColorRole::Back);
}
bool RodView::setBackColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Back, color);
}
void RodView::resetBackColor() {
  d_func()->SetColor(RodColorRole::Back, std::nullopt);
}
QColor RodView::textColor() const {
  return d_func()->Color(RodColorRole::Text);
}
bool RodView::setTextColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Text, color);
}
void RodView::resetTextColor() {
  d_func()->SetColor(RodColorRole::Text, std::nullopt);
}
QColor RodView::lineColor() const {
  return d_func()->Color(RodColorRole::Line);
}
bool RodView::setLineColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Line, color);
}
void RodView::resetLineColor() {
  d_func()->SetColor(RodColorRole::Line, std::nullopt);
}

bool RodView::viewFromLeft() const {
  return d_func()->rod->ViewFromLeft;
}

bool RodView::setViewFromLeft(bool fromLeft) {
  Q_D(RodView);
  if (d->rod->ViewFromLeft == fromLeft) return true;
  d->rod->ViewFromLeft = fromLeft;
  emit viewFromLeftChanged(fromLeft);
  return d->Relay();
}

bool RodView::showLengths() const {
  return d_func()->rod->ShowLengths;
}

bool RodView::setShowLengths(bool show) {
  Q_D(RodView);
  if (d->rod->ShowLengths == show) return true;
  d->rod->ShowLengths = show;
  d->MeasureBand();
  updateGeometry();
  emit showLengthsChanged(show);
  return d->Relay();
}

const tRod* RodView::rod() const {
  return d_func()->rod.get();
}

QRect RodView::pictureRect() const {
  return d_func()->Place();
}

int RodView::pieceAt(const QPoint& position) const {
  Q_D(const RodView);
  if (!d->shown || !d->pictureRect.contains(position)) return -1;
  if (!d->pieces) d->pieces.emplace(*d->rod);
  const QPoint at = position - d->pictureRect.topLeft();
  return d->pieces->PieceAt(at.x(), at.y());
}

QSize RodView::sizeHint() const {
  // The height for the width the widget has (481 until it is given one): a layout gives a
  // widget of fixed height its hint's height, which follows the width that way.
  constexpr int Width = 481;
  return {Width, heightForWidth(testAttribute(Qt::WA_Resized) ? width() : Width)};
}

QSize RodView::minimumSizeHint() const {
  Q_D(const RodView);
  int width = 100;
  const int height = d->MinimumHeight();
  Guarded([&] {
    width = std::clamp(WidthForLabels(d->labelFont, {d->lengths.begin(), d->lengths.end()}), width,
                       2000);
  });
  return {width, height};
}

int RodView::heightForWidth(int width) const {
  Q_D(const RodView);
  return std::max(NaturalPictureHeight(width, d->Band()), d->MinimumHeight());
}

bool RodView::render(QPainter& painter, const QRectF& target) const {
  Q_D(const RodView);
  return d->shared.Render(painter, target, [&] {
    painter.fillRect(rect(), backColor());
    if (!d->shown) return true;
    painter.translate(d->pictureRect.topLeft());
    return !Guarded([&] { PaintImage(painter, *d->rod); });
  });
}

bool RodView::savePicture(const QString& path, double scale) {
  Q_D(const RodView);
  return d->shared.Save(path, scale, DrawingItems(*d->rod));
}

bool RodView::copy() {
  Q_D(const RodView);
  return d->shared.Copy(DrawingItems(*d->rod));
}

bool RodView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  Q_D(RodView);
  auto* help = static_cast<QHelpEvent*>(event);
  QString text;
  if (d->shown && d->rod->HintAt() && d->pictureRect.contains(help->pos())) {
    const QPoint at = help->pos() - d->pictureRect.topLeft();
    Guarded([&] { text = ToQString(d->rod->HintAt()(at.x(), at.y())); });
  }
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

void RodView::paintEvent(QPaintEvent* event) {
  Q_D(RodView);
  QPainter painter(this);
  const QRect dirty = event->rect();
  const QRect place = d->Place();
  const QRegion around = QRegion(dirty) - place;
  for (const QRect& part : around)
    painter.fillRect(part, backColor());
  if (!place.isEmpty() && dirty.intersects(place)) {
    painter.save();
    painter.translate(place.topLeft());
    const QRect inPicture = dirty.translated(-place.topLeft());
    // A replay that cannot be made leaves the background there, not an exception.
    if (Guarded([&] { d->painter.Paint(painter, *d->rod, inPicture); }))
      painter.fillRect(inPicture, backColor());
    painter.restore();
  }
  if (hasFocus()) d->shared.PaintFocus(painter, rect());
}

void RodView::resizeEvent(QResizeEvent* event) {
  // The hint's height follows the width, which most changes of width leave as it was.
  if (heightForWidth(event->size().width()) != heightForWidth(event->oldSize().width()))
    updateGeometry();
  Q_D(RodView);
  d->resizing = true;
  d->Relay();
  d->resizing = false;
}

void RodView::changeEvent(QEvent* event) {
  Q_D(RodView);
  QWidget::changeEvent(event);
  switch (event->type()) {
  case QEvent::FontChange:
    d->labelFont = LabelFont(font());
    d->MeasureBand();
    updateGeometry();
    d->Relay();
    break;
  case QEvent::PaletteChange:
  case QEvent::StyleChange:
    d->Relay();
    break;
  default:
    break;
  }
}

void RodView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window moved to a screen of another scale is painted again, where ImagePainter replays the
  // rod at the new scale.
  if (QWindow* shownIn = window()->windowHandle())
    connect(shownIn, &QWindow::screenChanged, this, qOverload<>(&RodView::update),
            Qt::UniqueConnection);
}

void RodView::mouseMoveEvent(QMouseEvent* event) {
  Q_D(RodView);
  const int piece = pieceAt(event->position().toPoint());
  if (piece != d->hovered) {
    d->hovered = piece;
    emit pieceHovered(piece);
  }
  QWidget::mouseMoveEvent(event);
}

void RodView::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const int piece = pieceAt(event->position().toPoint());
  if (piece >= 0) emit pieceClicked(piece);
}

void RodView::leaveEvent(QEvent* event) {
  Q_D(RodView);
  if (d->hovered != -1) {
    d->hovered = -1;
    emit pieceHovered(-1);
  }
  QWidget::leaveEvent(event);
}

void RodView::contextMenuEvent(QContextMenuEvent* event) {
  d_func()->shared.ShowMenu(*event);
}

} // namespace RodDisplay
