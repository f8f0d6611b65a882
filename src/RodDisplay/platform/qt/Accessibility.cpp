#include <RodDisplay/platform/qt/Accessibility.h>

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/CaptionText.h>
#include <RodDisplay/platform/qt/QtControlClasses.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Control.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace RodDisplay {

namespace {

constexpr const char* ControlProperty = "RodDisplay.control";

TControl* ControlOf(const QObject& object) {
  return static_cast<TControl*>(object.property(ControlProperty).value<void*>());
}

bool IsLink(const TControl& control) {
  return AccessibleRole(control) == QAccessible::Link;
}

class ControlAccessible final : public QAccessibleWidget {
public:
  ControlAccessible(QWidget* widget, TControl& control)
      : QAccessibleWidget(widget), control_(control), caption_(*widget, control),
        announced_(ToQString(control.Caption())) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && ReadsCaption(control_))
      return static_cast<QAccessibleTextInterface*>(&caption_);
    return QAccessibleWidget::interface_cast(type);
  }

  // Tells a listening client that the caption changed: a name read from it, and its text.
  void AnnounceCaption() {
    const QString caption = ToQString(control_.Caption());
    if (caption == announced_) return;
    if (widget()->accessibleName().isEmpty()) {
      QAccessibleEvent named(widget(), QAccessible::NameChanged);
      QAccessible::updateAccessibility(&named);
    }
    if (ReadsCaption(control_)) {
      QAccessibleTextUpdateEvent updated(widget(), 0, announced_, caption);
      QAccessible::updateAccessibility(&updated);
    }
    announced_ = caption;
  }

  // Asked each time, since Qt keeps the interface from the widget's first event on, when the
  // control may not have its click handler yet.
  QAccessible::Role role() const override { return AccessibleRole(control_); }

  // The name set for the control, else its caption (a form's caption is its title).
  QString text(QAccessible::Text which) const override {
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty())
      return ToQString(control_.Caption());
    return QAccessibleWidget::text(which);
  }

  // Children in reading order, top to bottom and left to right, as the eye finds them on the
  // screen: a pattern display reads its caption, its rod, then its number.
  int childCount() const override { return static_cast<int>(ReadingOrder().size()); }
  QAccessibleInterface* child(int index) const override {
    QList<QWidget*> children = ReadingOrder();
    if (index < 0 || index >= children.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(children[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    auto* widget = qobject_cast<QWidget*>(child->object());
    return static_cast<int>(ReadingOrder().indexOf(widget));
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (IsLink(control_)) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& name) override {
    if (name == pressAction() && IsLink(control_)) {
      Application().Dispatch([this] { control_.Click(); });
      return;
    }
    QAccessibleWidget::doAction(name);
  }

private:
  QList<QWidget*> ReadingOrder() const {
    QList<QWidget*> children;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child && !child->isWindow()) children.append(child);
    }
    std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
      return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return children;
  }

  TControl& control_;
  CaptionText caption_;
  // The caption as a client was last told of it.
  QString announced_;
};

// Qt's own widget classes keep Qt's interfaces; the plain widgets that draw our controls get one
// that reads the control.
QAccessibleInterface* ControlInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || widget->metaObject() != &QWidget::staticMetaObject) return nullptr;
  TControl* control = ControlOf(*widget);
  return control ? new ControlAccessible(widget, *control) : nullptr;
}

} // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  QAccessible::installFactory(ControlInterface);
  installed = true;
}

void LinkToControl(QWidget& widget, TControl& control) {
  widget.setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(&control)));
}

void UpdateAccessibleText(QWidget& widget, const TControl& control) {
  // Qt tells a listening client of each change.
  QString name = ToQString(control.AccessibleName());
  QString description = ToQString(control.AccessibleDescription());
  if (widget.accessibleName() != name) widget.setAccessibleName(name);
  if (widget.accessibleDescription() != description) widget.setAccessibleDescription(description);
}

void CaptionChanged(QWidget& widget) {
  // Without a listening client there is nobody to tell, and no interface need be made.
  if (!QAccessible::isActive()) return;
  if (auto* ours = dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(&widget)))
    ours->AnnounceCaption();
}

} // namespace RodDisplay
