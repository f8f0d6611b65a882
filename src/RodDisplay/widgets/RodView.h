#pragma once
// A Qt widget that shows one stock rod: tRod's own layout and drawing, laid out again at the
// widget's size whenever that changes. The rod spans the widget's width and is centred in its
// height, its colours follow the palette unless set, and its labels are in the widget's font.
// Resting the pointer over a piece shows "Piece 3 of 5: 8 (17 %)"; a right click or the Menu key
// offers "Copy picture" and "Save picture as...". No function or event lets an exception out: a
// refused value returns false, emits errorOccurred and keeps what was shown.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <span>

class QPainter;

namespace RodDisplay {

// Defined in <RodDisplay/components/U_DisplayRodPattern.h>, which the widgets' package brings.
class tRod;
class RodViewPrivate;

class RodView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QList<int> lengths READ lengths WRITE setLengths NOTIFY lengthsChanged)
  Q_PROPERTY(
      QColor rodColor READ rodColor WRITE setRodColor RESET resetRodColor NOTIFY rodColorChanged)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor RESET resetBackColor NOTIFY
                 backColorChanged)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor RESET resetTextColor NOTIFY
                 textColorChanged)
  Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor RESET resetLineColor NOTIFY
                 lineColorChanged)
  Q_PROPERTY(bool viewFromLeft READ viewFromLeft WRITE setViewFromLeft NOTIFY viewFromLeftChanged)
  Q_PROPERTY(bool showLengths READ showLengths WRITE setShowLengths NOTIFY showLengthsChanged)

public:
  explicit RodView(QWidget* parent = nullptr);
  ~RodView() override;

  // The piece lengths, each above 0, whose total fits 32 bits. A refused list (empty, a piece
  // of 0 or less, a total beyond 32 bits) returns false and emits errorOccurred with the rod's
  // message; the rod keeps the lengths it showed.
  bool setLengths(const QList<int>& lengths);
  bool setLengths(std::span<const int32_t> lengths);
  QList<int> lengths() const;

  // Colours as set, or, after a reset and unless set, from the palette: the background is the
  // window colour, the labels and the outline the window text; the body is silver, or in a dark
  // palette (text lighter than the window) a grey between the two that the outline stands out
  // on. An invalid colour is refused. Each change draws the rod again.
  QColor rodColor() const;
  bool setRodColor(const QColor& color);
  void resetRodColor();
  QColor backColor() const;
  bool setBackColor(const QColor& color);
  void resetBackColor();
  QColor textColor() const;
  bool setTextColor(const QColor& color);
  void resetTextColor();
  QColor lineColor() const;
  bool setLineColor(const QColor& color);
  void resetLineColor();

  // True shows the rod's left end face, false its right one; true unless set.
  bool viewFromLeft() const;
  bool setViewFromLeft(bool fromLeft);
  // Prints each piece's length above it, in a band the layout reserves; true unless set.
  bool showLengths() const;
  bool setShowLengths(bool show);

  // The one rod of this widget, for its lifetime: laid out and drawn at the widget's width and
  // the height its picture takes. Never null.
  const tRod* rod() const;
  // Where the rod's picture lies in the widget: the full width, centred in the height.
  QRect pictureRect() const;
  // The index of the piece under a point of the widget, or -1.
  int pieceAt(const QPoint& position) const;

  // 481 wide, with the height for that width; at least the height that shows the labels and a
  // rod of a readable thickness, at least as wide as all labels side by side.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  // The height at which the rod has its natural thickness, a tenth of its length.
  int heightForWidth(int width) const override;

  // Paints what the widget shows into `target` (the widget's rectangle unless given), scaled to
  // fit: the bitmap where the painter's pixels are the picture's, else the rod's drawing
  // replayed at the painter's scale, so SVG, PDF and paper get vectors. False, with nothing
  // painted, on a painter that is not active, or when the rod's drawing could not be painted.
  using QWidget::render;
  bool render(QPainter& painter, const QRectF& target = QRectF()) const;
  // PNG (of the widget's size times `scale`), SVG or PDF by the path's extension, written
  // through a temporary file. False, with errorOccurred, when it cannot be written.
  bool savePicture(const QString& path, double scale = 1);
  // Puts the picture on the clipboard at the screen's scale.
  bool copy();

signals:
  void lengthsChanged();
  void rodColorChanged(const QColor& color);
  void backColorChanged(const QColor& color);
  void textColorChanged(const QColor& color);
  void lineColorChanged(const QColor& color);
  void viewFromLeftChanged(bool fromLeft);
  void showLengthsChanged(bool show);
  // The piece under the pointer changed; -1 when it left the pieces.
  void pieceHovered(int index);
  // A piece was clicked with the left button.
  void pieceClicked(int index);
  // A value was refused or a picture not written, with the reason.
  void errorOccurred(const QString& message);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  Q_DECLARE_PRIVATE(RodView)
  const std::unique_ptr<RodViewPrivate> d_ptr;
};

} // namespace RodDisplay
