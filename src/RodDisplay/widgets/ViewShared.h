#pragma once
// What RodView and PatternView do alike, written once for both: the report of a failure, the
// notify signal of each colour, the picture they save, copy and offer in their menu, the frame
// of their render and their focus rectangle. Both views declare the same signals and render, so
// one template serves either; each view's private part holds one.

#include <RodDisplay/platform/qtdraw/PictureFile.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/widgets/PictureActions.h>
#include <RodDisplay/widgets/WidgetColors.h>

#include <QColor>
#include <QContextMenuEvent>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <array>
#include <cstdint>
#include <optional>

namespace RodDisplay {

inline constexpr std::array<RodColorRole, 4> RodColorRoles = {
    RodColorRole::Body, RodColorRole::Back, RodColorRole::Text, RodColorRole::Line};

// The view's notify signal of the colour in `role`.
template <class View> constexpr auto ColorSignal(RodColorRole role) {
  switch (role) {
  case RodColorRole::Body:
    return &View::rodColorChanged;
  case RodColorRole::Back:
    return &View::backColorChanged;
  case RodColorRole::Text:
    return &View::textColorChanged;
  case RodColorRole::Line:
    break;
  }
  return &View::lineColorChanged;
}

template <class View> class ViewShared {
public:
  explicit ViewShared(View& view) : q(view) {}

  // Emits errorOccurred; false, for the caller to return.
  bool Fail(const QString& message) const {
    emit q.errorOccurred(message);
    return false;
  }
  // True without a failure; a failure is reported and gives false.
  bool Succeeded(const std::optional<QString>& failure) const {
    return failure ? Fail(*failure) : true;
  }
  // Emits the notify signal of the colour in `role`, which now shows `color`.
  void ColorChanged(RodColorRole role, const QColor& color) const {
    emit(q.*ColorSignal<View>(role))(color);
  }

  // savePicture and copy, of a picture of `items` drawing items (as MaxVectorItems counts them).
  bool Save(const QString& path, double scale, int64_t items) const {
    return Succeeded(SaveFigureTo(Figure(items), path, scale));
  }
  bool Copy(int64_t items) const {
    return Succeeded(CopyFigure(Figure(items), q.devicePixelRatioF()));
  }
  void ShowMenu(const QContextMenuEvent& event) const {
    // From the keyboard, at the widget's middle rather than wherever the pointer is.
    const QPoint at = event.reason() == QContextMenuEvent::Keyboard
                          ? q.mapToGlobal(q.rect().center())
                          : event.globalPos();
    ShowPictureMenu(
        q, at,
        {[this] { return q.copy(); },
         [this](const QString& path, double scale) { return q.savePicture(path, scale); }});
  }

  // render's frame: `paint` draws the view in its own coordinates, scaled into `target` (the
  // view's rectangle unless given), and says whether it could. False on a painter that is not
  // active; an empty view paints nothing.
  template <class Paint> bool Render(QPainter& painter, const QRectF& target, Paint&& paint) const {
    if (!painter.isActive()) return false;
    if (q.width() <= 0 || q.height() <= 0) return true;
    const QRectF box = target.isNull() ? QRectF(q.rect()) : target;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / q.width(), box.height() / q.height());
    const bool painted = paint();
    painter.restore();
    return painted;
  }

  void PaintFocus(QPainter& painter, const QRect& frame) const {
    QStyleOptionFocusRect focus;
    focus.initFrom(&q);
    focus.rect = frame;
    focus.backgroundColor = q.backColor();
    q.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &q);
  }

private:
  TFigure Figure(int64_t items) const {
    // A picture file or image gets the whole picture or none: a failed painting raises.
    return {{q.width(), q.height()},
            [this](QPainter& painter) {
              if (!q.render(painter)) throw Exception("Cannot paint the picture");
            },
            items};
  }

  View& q;
};

} // namespace RodDisplay
