#pragma once
// A Qt widget that shows one stock rod: tRod's own layout and drawing, redone at the widget's size
// whenever that changes, so the rod fits any place a QLayout gives it.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>

#include <QWidget>

#include <memory>

namespace RodDisplay {

class RodView : public QWidget {
  Q_OBJECT

public:
  explicit RodView(QWidget* parent = nullptr);
  ~RodView() override;

  // Copies the piece lengths (at least one), lays the rod out at the current size and draws it.
  // Raises the rod's errors here (an empty list, a zero total, a total beyond 32 bits) and then
  // keeps the rod it showed before.
  void setLengths(const TRodLengths& lengths);
  const TRodLengths& lengths() const { return lengths_; }

  // The colour of the rod's body; clSilver unless set. Redraws.
  void setRodColor(TColor color);
  TColor rodColor() const { return rodColor_; }
  // The colour around the rod and behind its labels; clBtnFace unless set. Redraws.
  void setBackColor(TColor color);
  TColor backColor() const { return backColor_; }
  // True shows the rod's left end face, false its right one; true unless set. Redraws.
  void setViewFromLeft(bool fromLeft);
  bool viewFromLeft() const { return viewFromLeft_; }
  // Prints each piece's length above it, in a band the layout reserves; true unless set. Lays
  // the rod out again.
  void setShowLengths(bool show);
  bool showLengths() const { return showLengths_; }

  // The rod as last laid out and drawn, at the widget's size; null until lengths are set.
  const tRod* rod() const { return rod_.get(); }

  // The size of the test form's pattern rod.
  QSize sizeHint() const override { return {481, 65}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Builds, lays out and draws a rod at the current size from `lengths`; the new rod replaces
  // the shown one only when all of that succeeded.
  void Redraw(const TRodLengths& lengths);
  // Draws the rod again with the lengths it shows, if it shows any.
  void RedrawShown();

  TRodLengths lengths_;
  TColor rodColor_ = clSilver;
  TColor backColor_ = clBtnFace;
  bool viewFromLeft_ = true;
  bool showLengths_ = true;
  // The place the rod takes: an image of the widget's size.
  std::unique_ptr<TImage> place_;
  std::unique_ptr<tRod> rod_;
  ImagePainter painter_;
};

} // namespace RodDisplay
