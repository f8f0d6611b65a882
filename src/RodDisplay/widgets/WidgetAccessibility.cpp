/*
 * Answers assistive technology's questions about the names and descriptions of the two widgets. Qt
 * calls the installed factory with an object and gets back an interface that builds each string
 * from the widget's state at the moment of the request, so no text is stored here that could fall
 * behind. The change function only sends events: it carries no text, and a client that wants the
 * new wording asks the interface again.
 */
#include <RodDisplay/widgets/WidgetAccessibility.h>

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/widgets/PatternView.h>
#include <RodDisplay/widgets/RodView.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace RodDisplay {

namespace {

QString RodDescription(const RodView& view) {
  return ToQString(view.rod()->AccessibleDescription());
}

class RodViewAccessible final : public QAccessibleWidget {
public:
  explicit RodViewAccessible(RodView* view) : QAccessibleWidget(view, QAccessible::Graphic) {}

  QString text(QAccessible::Text which) const override {
    // The cast holds because the constructor accepts nothing but a RodView.
    const auto& view = static_cast<const RodView&>(*widget());
    if (which == QAccessible::Name && view.accessibleName().isEmpty())
      return ToQString(view.rod()->AccessibleName());
    // A rod without pieces is described by an empty string, so the rod's own wording is not asked
    // for.
    if (which == QAccessible::Description && view.accessibleDescription().isEmpty())
      return view.lengths().isEmpty() ? QString() : RodDescription(view);
    return QAccessibleWidget::text(which);
  }
};

class PatternViewAccessible final : public QAccessibleWidget {
public:
  explicit PatternViewAccessible(PatternView* view)
      : QAccessibleWidget(view, QAccessible::Grouping) {}

  QString text(QAccessible::Text which) const override {
    const auto& view = static_cast<const PatternView&>(*widget());
    if (which == QAccessible::Name && view.accessibleName().isEmpty()) return view.patternText();
    if (which == QAccessible::Description && view.accessibleDescription().isEmpty()) {
      QString description = view.numberText();
      const QString pieces = view.lengths().isEmpty() ? QString() : RodDescription(*view.rod());
      // The separator needs text on both sides: "Cut 12 of these" and "2 pieces: 3, 5; total 8"
      // give "Cut 12 of these; 2 pieces: 3, 5; total 8", while either one alone stands without it.
      if (!description.isEmpty() && !pieces.isEmpty()) description += QStringLiteral("; ");
      return description + pieces;
    }
    return QAccessibleWidget::text(which);
  }
};

// The object's type decides, not the class name Qt passes, so subclasses of the two views are
// served too. Null leaves an object to Qt's other factories.
QAccessibleInterface* WidgetInterface(const QString&, QObject* object) {
  if (auto* rod = qobject_cast<RodView*>(object)) return new RodViewAccessible(rod);
  if (auto* pattern = qobject_cast<PatternView*>(object)) return new PatternViewAccessible(pattern);
  return nullptr;
}

} // namespace

void InstallWidgetAccessibility() {
  // The static's initialiser runs on the first call only, so later calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(WidgetInterface);
    return true;
  }();
  (void)installed;
}

void AccessibleTextChanged(QWidget& widget) {
  // Without a listening client there is nobody to tell, and no interface need be made.
  if (!QAccessible::isActive()) return;
  // The caller does not say which text changed, so both events are sent.
  QAccessibleEvent named(&widget, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent described(&widget, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
}

} // namespace RodDisplay
