/*
 * Shows a running solve as a row of figures, a bar and a Cancel button, driven by the runner's
 * signals: started resets and shows the row, progressed redraws it from the runner's current
 * progress, and finished hides it. Cancel only asks the runner to stop, so the row stays until
 * finished comes.
 */
#include "SolveBar.h"

#include "SolveFigures.h"
#include "SolveRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace RodPlan {

SolveBar::SolveBar(SolveRunner* runner, QWidget* parent)
    : QWidget(parent), runner_(runner), figures_(new QLabel), bar_(new QProgressBar),
      cancel_(new QPushButton(tr("Cancel"))) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(figures_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_);
  bar_->setTextVisible(false);
  bar_->setFixedWidth(160);
  bar_->setAccessibleName(tr("Solving"));
  cancel_->setToolTip(tr("Stop the search and show the best plan so far"));
  connect(cancel_, &QPushButton::clicked, runner_, &SolveRunner::cancel);
  // One click is enough; begin enables the button again for the next solve.
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel_->setEnabled(false); });
  connect(runner_, &SolveRunner::started, this, &SolveBar::begin);
  connect(runner_, &SolveRunner::progressed, this, &SolveBar::update);
  connect(runner_, &SolveRunner::finished, this, &QWidget::hide);
  hide();
}

QString SolveBar::figures() const {
  return figures_->text();
}

void SolveBar::begin() {
  figures_->setText(tr("Solving..."));
  bar_->setRange(0, 0);
  cancel_->setEnabled(true);
  show();
}

void SolveBar::update() {
  const RodDisplay::SolveProgress& progress = runner_->progress();
  figures_->setText(SolveProgressText(runner_->order(), progress));
  // Without a plan the bar keeps the busy range set by begin; the test also keeps the division
  // below from a zero divisor.
  if (!progress.best || *progress.best <= 0) return;
  bar_->setRange(0, 1000);
  // A bound of 12 against a best of 13 gives 12000 / 13, so 923 of 1000.
  bar_->setValue(int(std::min<int64_t>(1000, progress.bound * 1000 / *progress.best)));
  bar_->setAccessibleDescription(figures_->text());
}

} // namespace RodPlan
