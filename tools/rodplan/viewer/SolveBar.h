#pragma once
// The status bar's part while an order is solved: the best plan's figure against the bound, a
// bar of how close they are, and Cancel, which keeps the best plan so far. Shown only while the
// runner solves.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace RodPlan {

class SolveRunner;

class SolveBar : public QWidget {
  Q_OBJECT

public:
  explicit SolveBar(SolveRunner* runner, QWidget* parent = nullptr);

  // "Best 13 rods, bound 12" (SolveProgressText).
  QString figures() const;
  // 0 to 1000: the bound's share of the best plan's figure; busy until there is a plan.
  QProgressBar* progressBar() const { return bar_; }
  QPushButton* cancelButton() const { return cancel_; }

private:
  void begin();
  void update();

  SolveRunner* runner_;
  QLabel* figures_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

} // namespace RodPlan
