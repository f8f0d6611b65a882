#pragma once
// A Qt widget that shows one cutting pattern as TDisplayPattern does: a raised panel with the
// pattern caption at its top, a rod below it and the number caption under the rod, placed as the
// test form's prototype panel places them. Larger or smaller than that panel, the rod takes the
// room that is left and the captions keep their distances from the edges.

#include <RodDisplay/widgets/RodView.h>

#include <QFrame>
#include <QString>

class QLabel;

namespace RodDisplay {

class PatternView : public QFrame {
  Q_OBJECT

public:
  explicit PatternView(QWidget* parent = nullptr);

  // Sets the two captions, then lays the lengths out in the rod and draws it. Raises the rod's
  // errors after the captions are set, as TDisplayPattern::ShowPattern does.
  void showPattern(const TRodLengths& lengths, const QString& patternText,
                   const QString& numberText);

  // The panel's colour, which is also the rod's background; clBtnFace unless set.
  void setColor(TColor color);
  TColor color() const { return color_; }

  // The rod, for its colour and view side (silver unless changed, as in TDisplayPattern).
  RodView* rod() const { return rod_; }
  QLabel* patternLabel() const { return patternLabel_; }
  QLabel* numberLabel() const { return numberLabel_; }

  // The size of the test form's prototype panel.
  QSize sizeHint() const override { return {513, 121}; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void PlaceParts();

  TColor color_ = clBtnFace;
  QLabel* patternLabel_;
  QLabel* numberLabel_;
  RodView* rod_;
};

} // namespace RodDisplay
