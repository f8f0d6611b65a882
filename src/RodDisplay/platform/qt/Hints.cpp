/*
 * Answers a widget's tooltip events with text the control works out for the pointer's position.
 * The filter is the widget's child, so Qt deletes it with the widget; repeated calls add no second
 * one.
 */
#include <RodDisplay/platform/qt/Hints.h>

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Control.h>

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace RodDisplay {

namespace {

class HintFilter final : public QObject {
public:
  HintFilter(QWidget& widget, TControl& control) : QObject(&widget), control_(control) {
    widget.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !control_.HintAt()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    std::string text;
    // Dispatch catches an exception from the handler, which leaves the text empty, so the tooltip
    // is then hidden.
    Application().Dispatch([&] { text = control_.HintAt()(help->pos().x(), help->pos().y()); });
    if (text.empty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), ToQString(text), static_cast<QWidget*>(watched));
    }
    // The event ends here, so the widget's own tooltip handling does not run as well.
    return true;
  }

private:
  TControl& control_;
};

} // namespace

void ShowHintsOf(QWidget& widget, TControl& control) {
  // HintFilter has no meta-object of its own, so findChild would take any child object for one.
  for (QObject* child : widget.children())
    if (dynamic_cast<HintFilter*>(child)) return;
  new HintFilter(widget, control);
}

} // namespace RodDisplay
