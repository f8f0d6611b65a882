#include <RodDisplay/platform/qt/Accessibility.h>

#include <RodDisplay/platform/graphics/QtConvert.h>
#include <RodDisplay/platform/qt/Application.h>

#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>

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

// A static text that runs a command when clicked is a link.
bool IsLink(const TControl& control) {
  return dynamic_cast<const TStaticText*>(&control) && control.OnClick;
}

QAccessible::Role RoleOf(const TControl& control) {
  if (dynamic_cast<const TForm*>(&control)) return QAccessible::Window;
  if (dynamic_cast<const TImage*>(&control)) return QAccessible::Graphic;
  if (dynamic_cast<const TLabel*>(&control)) return QAccessible::StaticText;
  if (dynamic_cast<const TScrollBox*>(&control)) return QAccessible::Pane;
  if (dynamic_cast<const TPanel*>(&control)) return QAccessible::Grouping;
  if (IsLink(control)) return QAccessible::Link;
  if (dynamic_cast<const TStaticText*>(&control)) return QAccessible::StaticText;
  return QAccessible::Client;
}

class ControlAccessible final : public QAccessibleWidget {
public:
  ControlAccessible(QWidget* widget, TControl& control)
      : QAccessibleWidget(widget), control_(control) {}

  // Asked each time, since Qt keeps the interface from the widget's first event on, when the
  // control may not have its click handler yet.
  QAccessible::Role role() const override { return RoleOf(control_); }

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
  if (!widget.accessibleName().isEmpty()) return;
  QAccessibleEvent event(&widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&event);
}

} // namespace RodDisplay
