#include <RodDisplay/widgets/RodView.h>

#include <RodDisplay/components/RodPieces.h>
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>
#include <RodDisplay/platform/qtdraw/PictureFile.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/widgets/EdgeGuard.h>
#include <RodDisplay/widgets/PictureActions.h>
#include <RodDisplay/widgets/RodGeometry.h>
#include <RodDisplay/widgets/WidgetAccessibility.h>
#include <RodDisplay/widgets/WidgetColors.h>

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace RodDisplay {

class RodViewPrivate {
public:
  explicit RodViewPrivate(RodView& view) : q(view), rod(MakeRod()) {}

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
  bool SetColor(RodColorRole role, const std::optional<QColor>& color);
  void ColorChanged(RodColorRole role);
  bool Fail(const QString& message);

  int32_t Band() const { return band; }
  // The labels and the thinnest readable rod, with the edge line and the room below it.
  int32_t MinimumHeight() const { return band + ReadableDiameter + 4; }
  QRect Place() const { return shown ? pictureRect : QRect(); }
  TFigure Figure() const;

  RodView& q;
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
  const QPalette& palette = q.palette();
  rod->RodColor = FromQColor(colors.Shown(palette, RodColorRole::Body));
  rod->BackColor = FromQColor(colors.Shown(palette, RodColorRole::Back));
  rod->LineColor = FromQColor(colors.Shown(palette, RodColorRole::Line));
  const int32_t band = Band();
  const QRect place = PicturePlace(q.width(), q.height(), band);
  rod->SetBounds(place.x(), place.y(), place.width(), place.height());
  rod->DiameterRatio = DiameterRatioFor(place.width(), place.height(), band);
  TCanvas& canvas = rod->Canvas();
  canvas.Font = labelFont;
  canvas.Font.Color = FromQColor(colors.Shown(palette, RodColorRole::Text));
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
  return Fail(*failure);
}

bool RodViewPrivate::Relay() {
  // A resized widget is painted whole by Qt; any other change asks for it here.
  if (!resizing) q.update();
  if (lengths.Empty()) return true;
  const std::optional<QString> failure = Guarded([&] { Lay(lengths); });
  shown = !failure;
  return failure ? Fail(*failure) : true;
}

bool RodViewPrivate::SetColor(RodColorRole role, const std::optional<QColor>& color) {
  if (color && !color->isValid()) return Fail(QStringLiteral("The colour is not valid"));
  const QColor before = colors.Shown(q.palette(), role);
  colors.Of(role) = color;
  if (colors.Shown(q.palette(), role) == before) return true;
  ColorChanged(role);
  return Relay();
}

void RodViewPrivate::ColorChanged(RodColorRole role) {
  const QColor now = colors.Shown(q.palette(), role);
  switch (role) {
  case RodColorRole::Body:
    emit q.rodColorChanged(now);
    break;
  case RodColorRole::Back:
    emit q.backColorChanged(now);
    break;
  case RodColorRole::Text:
    emit q.textColorChanged(now);
    break;
  case RodColorRole::Line:
    emit q.lineColorChanged(now);
    break;
  }
}

bool RodViewPrivate::Fail(const QString& message) {
  emit q.errorOccurred(message);
  return false;
}

TFigure RodViewPrivate::Figure() const {
  // A picture file or image gets the whole picture or none: a failed painting raises.
  return {{q.width(), q.height()},
          [this](QPainter& painter) {
            if (!q.render(painter)) throw Exception("Cannot paint the picture");
          },
          DrawingItems(*rod)};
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
  if (const auto failure = Guarded([&] { copy = ToLengths(lengths); })) return d->Fail(*failure);
  return d->Show(*copy);
}

QList<int> RodView::lengths() const {
  Q_D(const RodView);
  return QList<int>(d->lengths.begin(), d->lengths.end());
}

QColor RodView::rodColor() const {
  return d_func()->colors.Shown(palette(), RodColorRole::Body);
}
bool RodView::setRodColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Body, color);
}
void RodView::resetRodColor() {
  d_func()->SetColor(RodColorRole::Body, std::nullopt);
}
QColor RodView::backColor() const {
  return d_func()->colors.Shown(palette(), RodColorRole::Back);
}
bool RodView::setBackColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Back, color);
}
void RodView::resetBackColor() {
  d_func()->SetColor(RodColorRole::Back, std::nullopt);
}
QColor RodView::textColor() const {
  return d_func()->colors.Shown(palette(), RodColorRole::Text);
}
bool RodView::setTextColor(const QColor& color) {
  return d_func()->SetColor(RodColorRole::Text, color);
}
void RodView::resetTextColor() {
  d_func()->SetColor(RodColorRole::Text, std::nullopt);
}
QColor RodView::lineColor() const {
  return d_func()->colors.Shown(palette(), RodColorRole::Line);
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
  if (!painter.isActive()) return false;
  if (width() <= 0 || height() <= 0) return true;
  const QRectF box = target.isNull() ? QRectF(rect()) : target;
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / width(), box.height() / height());
  painter.fillRect(rect(), backColor());
  std::optional<QString> failure;
  if (d->shown) {
    painter.translate(d->pictureRect.topLeft());
    failure = Guarded([&] { PaintImage(painter, *d->rod); });
  }
  painter.restore();
  return !failure;
}

bool RodView::savePicture(const QString& path, double scale) {
  Q_D(RodView);
  const auto failure = SaveFigureTo(d->Figure(), path, scale);
  return failure ? d->Fail(*failure) : true;
}

bool RodView::copy() {
  Q_D(RodView);
  const auto failure = CopyFigure(d->Figure(), devicePixelRatioF());
  return failure ? d->Fail(*failure) : true;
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
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.backgroundColor = backColor();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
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
  // From the keyboard, at the widget's middle rather than wherever the pointer is.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(rect().center())
                                                                   : event->globalPos();
  ShowPictureMenu(*this, at,
                  {[this] { return copy(); },
                   [this](const QString& path, double scale) { return savePicture(path, scale); }});
}

} // namespace RodDisplay
