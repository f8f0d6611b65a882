#pragma once
// What the Qt backend knows of each class of control, one entry per class (QtControlClasses.cpp)
// keyed by the class of the control model's registry: the peer that shows a control, the role
// that assistive technology reads, and how a caption is laid out for a screen reader. A class
// without an entry, or with a part left null, takes that part from the class it derives from.

#include <QAccessible>
#include <QTextOption>

#include <memory>

namespace RodDisplay {

class QtPeer;
class TControl;

struct QtControlClass {
  std::unique_ptr<QtPeer> (*MakePeer)(TControl& control) = nullptr;
  QAccessible::Role (*Role)(const TControl& control) = nullptr;
  // For the classes whose caption is text to read rather than a title (labels, static texts):
  // its alignment and wrapping as the widget paints it.
  QTextOption (*CaptionLayout)(const TControl& control) = nullptr;
};

// Raises Exception for a class of control that has no widget.
std::unique_ptr<QtPeer> MakePeer(TControl& control);
QAccessible::Role AccessibleRole(const TControl& control);
// Whether a screen reader reads the caption as text, through CaptionLayout.
bool ReadsCaption(const TControl& control);
// A plain layout for a control that does not read its caption.
QTextOption CaptionLayout(const TControl& control);

} // namespace RodDisplay
