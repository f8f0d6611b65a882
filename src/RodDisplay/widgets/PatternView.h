#pragma once
// A Qt widget that shows one cutting pattern as TDisplayPattern does: a raised panel with the
// pattern caption at its top, a rod below it and the number caption under the rod. The rod (a
// RodView) spans the panel's width, the captions start where it starts, and the panel is as high
// as the rod's natural thickness at that width asks for. Colours, font, tooltips, the picture
// menu and accessibility are as RodView's; the panel's picture includes its captions.

#include <RodDisplay/widgets/RodView.h>

namespace RodDisplay {

class PatternViewPrivate;

class PatternView : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QList<int> lengths READ lengths WRITE setLengths NOTIFY lengthsChanged)
  Q_PROPERTY(QString patternText READ patternText WRITE setPatternText NOTIFY patternTextChanged)
  Q_PROPERTY(QString numberText READ numberText WRITE setNumberText NOTIFY numberTextChanged)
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
  explicit PatternView(QWidget* parent = nullptr);
  ~PatternView() override;

  // The lengths and both captions at once. Refused lengths (see RodView::setLengths) return
  // false with errorOccurred and leave the captions as they were too.
  bool showPattern(const QList<int>& lengths, const QString& patternText,
                   const QString& numberText);
  bool showPattern(std::span<const int32_t> lengths, const QString& patternText,
                   const QString& numberText);

  bool setLengths(const QList<int>& lengths);
  bool setLengths(std::span<const int32_t> lengths);
  QList<int> lengths() const;
  // "Pattern 1" above the rod, "Cut 12 of these" below it.
  QString patternText() const;
  void setPatternText(const QString& text);
  QString numberText() const;
  void setNumberText(const QString& text);

  // The rod's colours (see RodView); the background is the panel's, the text colour the
  // captions' as well as the labels'.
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
  bool viewFromLeft() const;
  bool setViewFromLeft(bool fromLeft);
  bool showLengths() const;
  bool setShowLengths(bool show);

  // The rod, a child of the panel for its lifetime.
  RodView* rod() const;
  // Where the captions are drawn, in the panel's coordinates.
  QRect patternTextRect() const;
  QRect numberTextRect() const;

  // 513 wide with the height for that width; at least the rod's minimum and the captions.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // The panel, its captions and its rod, as RodView::render paints a rod (and false as it).
  using QWidget::render;
  bool render(QPainter& painter, const QRectF& target = QRectF()) const;
  bool savePicture(const QString& path, double scale = 1);
  bool copy();

signals:
  void lengthsChanged();
  void patternTextChanged(const QString& text);
  void numberTextChanged(const QString& text);
  void rodColorChanged(const QColor& color);
  void backColorChanged(const QColor& color);
  void textColorChanged(const QColor& color);
  void lineColorChanged(const QColor& color);
  void viewFromLeftChanged(bool fromLeft);
  void showLengthsChanged(bool show);
  void pieceHovered(int index);
  void pieceClicked(int index);
  void errorOccurred(const QString& message);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  Q_DECLARE_PRIVATE(PatternView)
  const std::unique_ptr<PatternViewPrivate> d_ptr;
};

} // namespace RodDisplay
