#pragma once
// Builds a form from its stored layout (see LayoutParser.h for the text):
//
//   TForm1::TForm1(TComponent* owner) : TForm(owner) {
//     LayoutBindings bindings;
//     bindings.Field("Image1", Image1);
//     bindings.Handler("FormCreate", [this](TObject* sender) { FormCreate(sender); });
//     ...
//     LoadLayout(*this, Unit1Layout, bindings);
//   }
//
// The root object's properties go to the form; its name becomes the form's name. Its class
// name (the form's own class, TForm1) is not checked. Every other object becomes a component
// of the class it names (TImage, TLabel, TButton, TPanel, TScrollBox, TMemo, TStaticText,
// TColorDialog), created in stored order, owned by the form and named. A control's parent is
// the object it is written in, the form for those written directly in the root; a
// TColorDialog, which is not a control, has none. A field bound under a component's name is
// pointed at it as soon as it is created; an event property (OnClick, OnCreate) takes the
// handler bound under the name it gives.
//
// The properties of each object are set in stored order, except that its bounds (Left, Top,
// Width, Height) are set after all the others, so that every control ends with its stored
// bounds whatever the order: only an auto-sizing label then takes its caption's size, and a
// control aligned to the bottom is placed by its parent. The form's Width and Height are its
// outer size. Child objects are loaded after their parent's properties.
//
// Loading does not fire OnCreate and does not show the form: whoever completes the form's
// construction calls DoCreate() once, then shows it.
//
// Errors: a malformed text, an unknown class, a property the class does not take, a value of
// the wrong kind or out of range, an unknown identifier or handler, a repeated component name,
// a child written in a component that cannot hold controls, a component whose class does not
// fit the field bound to its name, and a bound field with no component of its name all raise
// Exception with a message that names the line, e.g. "Layout line 12: unknown property
// 'Colour' of TPanel". The components made until then stay owned by the form, so a form whose
// constructor fails frees them as it is destroyed.

#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/layout/LayoutBindings.h>

#include <string_view>

namespace RodDisplay {

void LoadLayout(TForm& form, std::string_view text, const LayoutBindings& bindings);

} // namespace RodDisplay
