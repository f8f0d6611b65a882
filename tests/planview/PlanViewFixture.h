#pragma once
// A plan view shown at a fixed size on Qt's offscreen platform, and the plans it shows.

#include <RodDisplay/widgets/PlanView.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <ostream>

// GoogleTest shows a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// Three stock kinds, kerf and trim, identical patterns, a run of small pieces and a piece
// narrower than the rod's end face.
inline RodDisplay::CutPlan SamplePlan() {
  using namespace RodDisplay;
  CutPlan plan;
  plan.title = "Sample plan";
  plan.kerf = 3;
  plan.trim = 5;
  plan.stocks = {{6000, "Bar", {}}, {12000, "Long bar", {}}, {3000, "", {}}};
  plan.patterns = {
      {0, {{1203, "Sill", {}}, {1203, "Sill", {}}, {1450, "Jamb", {}}}, 4},
      {1, {{5000, "Door", {}}, {5000, "Door", {}}, {950, "Mullion", {}}}, 1},
      {0, {{1203, "Sill", {}}, {1203, "Sill", {}}, {1450, "Jamb", {}}}, 2},
      {2, {{12, "Clip", {}}, {2500, "Rail", 0xC04040}, {25, "Clip", {}}}, 1},
      {0, std::vector<PlanPiece>(39, PlanPiece{150, "Bead", {}}), 3},
  };
  return plan;
}

struct ShownView {
  explicit ShownView(const RodDisplay::CutPlan& plan, QSize size = {900, 700}) {
    view = std::make_unique<RodDisplay::PlanView>();
    view->resize(size);
    view->setPlan(plan);
    view->show();
    QApplication::processEvents();
  }

  QImage picture() {
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view->renderViewport(painter);
    return image;
  }

  // The viewport point at (x, y) of the row.
  QPoint at(int row, double x, double y) const {
    return view->rowRect(row).topLeft() + QPoint(int(x), int(y));
  }

  std::unique_ptr<RodDisplay::PlanView> view;
};
