// The Qt backend's entry for each class of control. A new class of control adds its entry here,
// with the factory of its peer (defined in its peer's file).

#include <RodDisplay/platform/qt/QtControlClasses.h>

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/ComponentClasses.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

// The table below names these as template arguments, so they must be declared before it. The
// linker binds each to the definition in its peer's file, and a parameter type that differs there
// fails at link time.
std::unique_ptr<QtPeer> MakeFormPeer(TForm& form);
std::unique_ptr<QtPeer> MakeScrollBoxPeer(TScrollBox& box);
std::unique_ptr<QtPeer> MakePanelPeer(TPanel& panel);
std::unique_ptr<QtPeer> MakeButtonPeer(TButton& button);
std::unique_ptr<QtPeer> MakeMemoPeer(TMemo& memo);
std::unique_ptr<QtPeer> MakeStaticTextPeer(TStaticText& text);
std::unique_ptr<QtPeer> MakeImagePeer(TImage& image);
std::unique_ptr<QtPeer> MakeLabelPeer(TLabel& label);

namespace {

// The peer factory of a class, given the control as the base class that the table holds.
template <class T, std::unique_ptr<QtPeer> (*Make)(T&)>
std::unique_ptr<QtPeer> PeerOf(TControl& control) {
  // The cast is unchecked. It holds because a lookup yields the entry of the control's own class
  // or of one it derives from, so an entry must name the same class in For and in PeerOf.
  return Make(static_cast<T&>(control));
}

// Wraps a fixed role in a function, so that it fits the same table slot as a role worked out from
// the control.
template <QAccessible::Role R> QAccessible::Role Always(const TControl&) {
  return R;
}

// A static text that runs a command when clicked is a link.
QAccessible::Role StaticTextRole(const TControl& control) {
  // Read from the control at each call, so the role follows a handler that is set or cleared
  // later.
  return control.OnClick ? QAccessible::Link : QAccessible::StaticText;
}

QTextOption LabelLayout(const TControl& control) {
  const auto& label = static_cast<const TLabel&>(control);
  QTextOption option(Qt::AlignLeft);
  // AutoSize overrides WordWrap: with both set the caption stays on one line, and only WordWrap
  // without AutoSize wraps.
  const bool wraps = !label.AutoSize() && label.WordWrap();
  option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
  return option;
}

QTextOption StaticTextLayout(const TControl& control) {
  const auto& text = static_cast<const TStaticText&>(control);
  // Any alignment other than taCenter reads as left, the same choice that the static text's widget
  // makes when it paints. NoWrap below likewise matches its single-line drawing.
  QTextOption option(text.Alignment() == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
  option.setWrapMode(QTextOption::NoWrap);
  return option;
}

// Shared by ReadsCaption and CaptionLayout, so a control reported as reading its caption also
// finds a layout.
bool HasCaptionLayout(const QtControlClass& type) {
  return type.CaptionLayout != nullptr;
}

using Classes = ClassFacets<QtControlClass>;

const Classes& QtClasses() {
  // Built on the first call and kept from then on. The entries for TButton and TMemo give no role,
  // so theirs comes from a class they derive from, at the latest TControl.
  static const Classes classes = {
      Classes::For<TControl>({.Role = Always<QAccessible::Client>}),
      Classes::For<TForm>(
          {.MakePeer = PeerOf<TForm, MakeFormPeer>, .Role = Always<QAccessible::Window>}),
      Classes::For<TScrollBox>(
          {.MakePeer = PeerOf<TScrollBox, MakeScrollBoxPeer>, .Role = Always<QAccessible::Pane>}),
      Classes::For<TPanel>(
          {.MakePeer = PeerOf<TPanel, MakePanelPeer>, .Role = Always<QAccessible::Grouping>}),
      Classes::For<TButton>({.MakePeer = PeerOf<TButton, MakeButtonPeer>}),
      Classes::For<TMemo>({.MakePeer = PeerOf<TMemo, MakeMemoPeer>}),
      Classes::For<TStaticText>({.MakePeer = PeerOf<TStaticText, MakeStaticTextPeer>,
                                 .Role = StaticTextRole,
                                 .CaptionLayout = StaticTextLayout}),
      Classes::For<TImage>(
          {.MakePeer = PeerOf<TImage, MakeImagePeer>, .Role = Always<QAccessible::Graphic>}),
      Classes::For<TLabel>({.MakePeer = PeerOf<TLabel, MakeLabelPeer>,
                            .Role = Always<QAccessible::StaticText>,
                            .CaptionLayout = LabelLayout}),
  };
  return classes;
}

} // namespace

std::unique_ptr<QtPeer> MakePeer(TControl& control) {
  // The test asks for the part, not just for an entry, so a class that leaves MakePeer null passes
  // the search on to its base. TControl's own entry has none, which is how a control without a
  // widget ends in the exception.
  const QtControlClass* found =
      QtClasses().Find(control, [](const QtControlClass& c) { return c.MakePeer != nullptr; });
  if (!found) throw Exception("No widget for the control " + control.Name());
  return found->MakePeer(control);
}

QAccessible::Role AccessibleRole(const TControl& control) {
  const QtControlClass* found =
      QtClasses().Find(control, [](const QtControlClass& c) { return c.Role != nullptr; });
  return found ? found->Role(control) : QAccessible::Client;
}

bool ReadsCaption(const TControl& control) {
  return QtClasses().Find(control, HasCaptionLayout) != nullptr;
}

QTextOption CaptionLayout(const TControl& control) {
  const QtControlClass* found = QtClasses().Find(control, HasCaptionLayout);
  // A default QTextOption aligns left and wraps at words, unlike the layout of a static text,
  // which never wraps.
  return found ? found->CaptionLayout(control) : QTextOption();
}

} // namespace RodDisplay
