/*
 * Lets assistive technology read a plan view as a list whose children are its rows. Qt asks the
 * factory for the view's interface, which makes a row's interface the first time that row is
 * requested and keeps its id, so later requests get the same one. A row stores only its index and
 * asks the view for everything else at each call. When the rows change, the reset therefore has to
 * drop the kept ids before clients are told of the new order.
 */
#include <RodDisplay/widgets/PlanAccessible.h>

#include <RodDisplay/widgets/PlanView.h>

#include <RodDisplay/plan/PlanFigures.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QScrollBar>

namespace RodDisplay {

namespace {

class RowInterface : public QAccessibleInterface {
public:
  RowInterface(PlanView* view, int row) : view_(view), row_(row) {}

  // The guarded pointer turns null when the view is destroyed, and a new plan or grouping can have
  // fewer rows. text, rect and state check this before they use the view.
  bool isValid() const override { return view_ && row_ < view_->rowCount(); }
  // A row is no QObject, so events name it by the view and a child index.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return view_->rowDescription(row_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // Clipped to the viewport: a row 100 pixels high with 30 scrolled off the top reports the
    // lower 70, and one wholly out of view an empty rectangle.
    const QRect box = view_->rowRect(row_).intersected(view_->viewport()->rect());
    if (box.isEmpty()) return {};
    return QRect(view_->viewport()->mapToGlobal(box.topLeft()), box.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = view_->currentRow() == row_;
    s.focused = s.selected && view_->hasFocus();
    if (!view_->rowRect(row_).intersects(view_->viewport()->rect())) {
      s.invisible = true;
      s.offscreen = true;
    }
    return s;
  }

private:
  QPointer<PlanView> view_;
  int row_;
};

class ViewInterface : public QAccessibleWidget {
public:
  explicit ViewInterface(PlanView* view) : QAccessibleWidget(view, QAccessible::List) {}
  // Qt's accessibility registry owns the registered rows, so they are deleted through their ids;
  // otherwise they would outlive the list.
  ~ViewInterface() override { reset(); }

  PlanView* view() const { return static_cast<PlanView*>(widget()); }

  int childCount() const override { return view()->rowCount(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    auto found = items_.constFind(index);
    if (found != items_.constEnd()) return QAccessible::accessibleInterface(*found);
    auto* item = new RowInterface(view(), index);
    items_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Looks only through the rows already made, as no other row has an interface that could be
    // passed in.
    for (auto it = items_.constBegin(); it != items_.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const int r = view()->rowAt(point);
    // rowAt judges by the vertical position alone, so the rectangle has to rule out a point beside
    // the content.
    return r >= 0 && view()->rowRect(r).contains(point) ? child(r) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return view()->currentRow() >= 0 ? child(view()->currentRow()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description && view()->plan())
      return QString::fromStdString(CountOf(view()->rowCount(), "row", "rows")) +
             QStringLiteral(" of patterns");
    return QAccessibleWidget::text(t);
  }

  // Deleting an id also destroys its interface, so a row pointer obtained earlier must not be used
  // after this. With the ids cleared, child() makes new rows for the same indexes.
  void reset() {
    for (QAccessible::Id id : std::as_const(items_))
      QAccessible::deleteAccessibleInterface(id);
    items_.clear();
  }

private:
  mutable QHash<int, QAccessible::Id> items_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<PlanView*>(object)) return new ViewInterface(view);
  return nullptr;
}

ViewInterface* InterfaceOf(PlanView& view) {
  return dynamic_cast<ViewInterface*>(QAccessible::queryAccessibleInterface(&view));
}

} // namespace

void InstallPlanAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void PlanAccessibilityReset(PlanView& view) {
  if (!QAccessible::isActive()) return;
  // The old rows go before the event is sent, so that a client answering it by asking for children
  // gets new ones.
  if (ViewInterface* face = InterfaceOf(view)) face->reset();
  QAccessibleEvent event(&view, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void PlanAccessibilityFocus(PlanView& view, int row) {
  if (!QAccessible::isActive() || row < 0) return;
  QAccessibleEvent selection(&view, QAccessible::Selection);
  selection.setChild(row);
  QAccessible::updateAccessibility(&selection);
  // Focus is announced under the same condition as state() reports it: the row is current and the
  // view has the keyboard focus.
  if (!view.hasFocus()) return;
  QAccessibleEvent focus(&view, QAccessible::Focus);
  focus.setChild(row);
  QAccessible::updateAccessibility(&focus);
}

} // namespace RodDisplay
