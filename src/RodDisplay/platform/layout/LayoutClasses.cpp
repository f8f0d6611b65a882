/*
 * Holds one table of the classes a layout can create, with a factory and a property list for each,
 * and a separate entry for the form. Properties are defined once in groups, and Join copies the
 * groups a class takes into its own list. Each entry's setter casts the target's component to the
 * class it needs, reads the stored value with a check and passes it on, or only checks it where it
 * has no effect here. A caller finds the class, looks up each property by name, calls its Apply,
 * and calls Loaded last if it is not null. The table is built on the first lookup and does not
 * change afterwards.
 */
#include <RodDisplay/platform/layout/LayoutClasses.h>

#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/layout/LayoutBindings.h>
#include <RodDisplay/platform/layout/LayoutClassName.h>
#include <RodDisplay/platform/layout/LayoutError.h>
#include <RodDisplay/platform/layout/LayoutValues.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

namespace RodDisplay {

namespace {

using Properties = std::vector<LayoutPropertyDef>;

// Upper limit for values that only have to be non-negative or positive.
constexpr int32_t MaxInt32 = std::numeric_limits<int32_t>::max();

// Concatenates the groups in the order given and copies their entries, so the result does not
// depend on the groups, which are locals of MakeRegistry. Repeated names are not removed;
// FindProperty would return the first.
Properties Join(std::initializer_list<const Properties*> groups) {
  Properties joined;
  for (const Properties* group : groups)
    joined.insert(joined.end(), group->begin(), group->end());
  return joined;
}

// Returns a copy of the registered handler, so the component's event does not point into the
// bindings.
TNotifyEvent ReadHandler(const PropertyTarget& target) {
  const std::string& name = ReadIdentifier(target.Property);
  const TNotifyEvent* handler = target.Bindings.FindHandler(name);
  if (!handler)
    ThrowLayoutError(target.Property.Value.Line,
                     "unknown handler '" + name + "' for " + target.Property.Name);
  return *handler;
}

// Changes one part of the control's font; from then on the control has a font of its own.
template <class Change> void ChangeFont(const PropertyTarget& target, Change change) {
  // The cast is not checked at run time, so the font group may only be joined into classes derived
  // from TControl.
  TControl& control = target.As<TControl>();
  // Each change starts from the control's current font and gives the whole font back, so a
  // Font.Height that follows a Font.Color keeps the colour.
  TFont font = control.Font();
  change(font);
  control.SetFont(font);
}

// A character set only matters where text is not Unicode; here all text is UTF-8, so the value
// is checked and has no effect.
void CheckCharset(const PropertyTarget& target) {
  if (target.Property.Value.Kind == LayoutValueKind::Integer) {
    // Called only for its range check; the number itself is dropped.
    ReadInteger(target.Property, 0, 255);
    return;
  }
  // The result is dropped here too, so only the names matter and the numbers beside them are never
  // used.
  ReadEnum<int>(
      target.Property,
      {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"OEM_CHARSET", 255}});
}

// Layouts are placed pixel for pixel as stored; none is scaled to another screen density.
void CheckPixelsPerInch(const PropertyTarget& target) {
  const LayoutProperty& property = target.Property;
  int32_t density = ReadInteger(property);
  if (density != 96)
    ThrowLayoutError(property.Value.Line,
                     "PixelsPerInch must be 96, not " + std::to_string(density) +
                         ": scaling a layout to another screen density is not supported");
}

// Setting AutoSize again makes an auto-sizing label take its caption's size, whatever size the
// stored bounds gave it.
void MeasureLabel(TComponent& component) {
  // The unchecked cast holds because only the TLabel entry installs this function as its Loaded
  // step.
  auto& label = static_cast<TLabel&>(component);
  if (label.AutoSize()) label.SetAutoSize(true);
}

// One instance per class gives the table a plain function pointer to store. The new component is
// handed to its owner, so the caller gets a pointer it need not delete.
template <class T> TComponent* Create(TComponent* owner) {
  return new T(owner);
}

// Builds the entry of a class under its LayoutClassName. A T without a specialisation there would
// get an empty name, which no class name written in a layout can match.
template <class T>
LayoutClass Creatable(Properties properties, void (*loaded)(TComponent&) = nullptr) {
  return {LayoutClassName<T>, &Create<T>, std::move(properties), loaded};
}

// The form is kept apart from the creatable classes, so looking up "TForm" by name gives null and
// a layout cannot create a form inside a form.
struct Registry {
  LayoutClass Form;
  std::vector<LayoutClass> Creatable;
};

// The setters are lambdas without captures because LayoutPropertyDef stores a plain function
// pointer; whatever a setter needs must come through its PropertyTarget.
Registry MakeRegistry() {
  const Properties bounds = {
      {"Left", [](const PropertyTarget& t) { t.As<TControl>().SetLeft(ReadInteger(t.Property)); }},
      {"Top", [](const PropertyTarget& t) { t.As<TControl>().SetTop(ReadInteger(t.Property)); }},
      {"Width",
       [](const PropertyTarget& t) {
         // Sizes must be 0 or more, while Left and Top above take negative positions too.
         t.As<TControl>().SetWidth(ReadInteger(t.Property, 0, MaxInt32));
       }},
      {"Height",
       [](const PropertyTarget& t) {
         t.As<TControl>().SetHeight(ReadInteger(t.Property, 0, MaxInt32));
       }},
  };
  const Properties control = {
      {"Visible",
       [](const PropertyTarget& t) { t.As<TControl>().SetVisible(ReadBoolean(t.Property)); }},
      {"Align",
       [](const PropertyTarget& t) {
         // Only the alignments listed here have a name in layouts; supporting another means adding
         // its pair.
         t.As<TControl>().SetAlign(ReadEnum<TAlign>(
             t.Property, {{"alNone", TAlign::alNone}, {"alBottom", TAlign::alBottom}}));
       }},
      {"Cursor",
       [](const PropertyTarget& t) {
         t.As<TControl>().SetCursor(
             ReadEnum<TCursor>(t.Property, {{"crDefault", TCursor::crDefault},
                                            {"crHandPoint", TCursor::crHandPoint}}));
       }},
      {"OnClick", [](const PropertyTarget& t) { t.As<TControl>().OnClick = ReadHandler(t); }},
  };
  // A group of its own because TImage, TScrollBox and TMemo do not take a Caption.
  const Properties caption = {
      {"Caption",
       [](const PropertyTarget& t) { t.As<TControl>().SetCaption(ReadString(t.Property)); }},
  };
  // Kept out of the control group because TImage and TButton do not take a Color.
  const Properties color = {
      {"Color", [](const PropertyTarget& t) { t.As<TControl>().SetColor(ReadColor(t.Property)); }},
  };
  const Properties font = {
      {"Font.Charset", CheckCharset},
      {"Font.Color",
       [](const PropertyTarget& t) {
         // The value is read before the font is touched, so a bad value raises with the font
         // unchanged.
         TColor color = ReadColor(t.Property);
         ChangeFont(t, [&](TFont& f) { f.Color = color; });
       }},
      {"Font.Height",
       [](const PropertyTarget& t) {
         int32_t height = ReadInteger(t.Property);
         ChangeFont(t, [&](TFont& f) { f.Height = height; });
       }},
      {"Font.Name",
       [](const PropertyTarget& t) {
         std::string name = ReadString(t.Property);
         ChangeFont(t, [&](TFont& f) { f.Name = name; });
       }},
      {"Font.Style",
       [](const PropertyTarget& t) {
         // The set states the whole style, not additions to it: [fsBold] turns bold on and
         // underline off, and [] turns both off.
         std::vector<std::string> style = ReadSet(t.Property, {"fsBold", "fsUnderline"});
         auto has = [&](std::string_view name) {
           return std::find(style.begin(), style.end(), name) != style.end();
         };
         ChangeFont(t, [&](TFont& f) {
           f.Bold = has("fsBold");
           f.Underline = has("fsUnderline");
         });
       }},
      {"ParentFont",
       [](const PropertyTarget& t) { t.As<TControl>().SetParentFont(ReadBoolean(t.Property)); }},
  };
  // TabStop casts to TWinControl, so this group may only be joined into classes derived from it,
  // although TabOrder alone needs just a TControl.
  const Properties tabOrder = {
      {"TabOrder",
       [](const PropertyTarget& t) {
         t.As<TControl>().SetTabOrder(ReadInteger(t.Property, -1, 32767));
       }},
      {"TabStop",
       [](const PropertyTarget& t) { t.As<TWinControl>().SetTabStop(ReadBoolean(t.Property)); }},
  };
  // The three-dimensional look is the only look here.
  const Properties ctl3D = {
      {"Ctl3D", [](const PropertyTarget& t) { ReadBoolean(t.Property); }},
  };
  const Properties label = {
      {"AutoSize",
       [](const PropertyTarget& t) { t.As<TLabel>().SetAutoSize(ReadBoolean(t.Property)); }},
      {"WordWrap",
       [](const PropertyTarget& t) { t.As<TLabel>().SetWordWrap(ReadBoolean(t.Property)); }},
  };
  // A dotted name is matched as one string; the scroll bar is not an object with a table of its
  // own.
  const Properties scrollBox = {
      {"HorzScrollBar.Visible",
       [](const PropertyTarget& t) {
         t.As<TScrollBox>().HorzScrollBar.SetVisible(ReadBoolean(t.Property));
       }},
      {"VertScrollBar.Visible",
       [](const PropertyTarget& t) {
         t.As<TScrollBox>().VertScrollBar.SetVisible(ReadBoolean(t.Property));
       }},
  };
  const Properties memo = {
      {"Lines.Strings",
       [](const PropertyTarget& t) { t.As<TMemo>().SetLines(ReadStrings(t.Property)); }},
      {"WantTabs",
       [](const PropertyTarget& t) { t.As<TMemo>().SetWantTabs(ReadBoolean(t.Property)); }},
  };
  const Properties staticText = {
      {"Alignment",
       [](const PropertyTarget& t) {
         t.As<TStaticText>().SetAlignment(
             ReadEnum<TAlignment>(t.Property, {{"taLeftJustify", TAlignment::taLeftJustify},
                                               {"taCenter", TAlignment::taCenter}}));
       }},
  };
  // The form does not join the control group, so Visible, Align, Cursor and OnClick are not
  // properties of a form's layout.
  const Properties form = {
      {"Position",
       [](const PropertyTarget& t) {
         t.As<TForm>().SetPosition(
             ReadEnum<TPosition>(t.Property, {{"poDesigned", TPosition::poDesigned},
                                              {"poScreenCenter", TPosition::poScreenCenter}}));
       }},
      {"OnCreate", [](const PropertyTarget& t) { t.As<TForm>().OnCreate = ReadHandler(t); }},
      // The form fires OnCreate once its whole layout is loaded, which is what this flag asks
      // for when False; the flag itself is only checked.
      {"OldCreateOrder", [](const PropertyTarget& t) { ReadBoolean(t.Property); }},
      {"PixelsPerInch", CheckPixelsPerInch},
      // The font height the layout was made with; it would only matter for scaling.
      {"TextHeight", [](const PropertyTarget& t) { ReadInteger(t.Property, 1, MaxInt32); }},
  };
  // A non-visual component has no bounds: Left and Top only say where a designer shows it.
  const Properties colorDialog = {
      {"Left", [](const PropertyTarget& t) { ReadInteger(t.Property); }},
      {"Top", [](const PropertyTarget& t) { ReadInteger(t.Property); }},
      {"Color",
       [](const PropertyTarget& t) { t.As<TColorDialog>().SetColor(ReadColor(t.Property)); }},
  };

  // The form's entry has no Create, since the form already exists, and no Loaded step. Every group
  // joined into a class must suit that class, because the setters cast without a check.
  return {
      {"TForm", nullptr, Join({&bounds, &caption, &color, &font, &ctl3D, &form}), nullptr},
      {
          Creatable<TImage>(Join({&bounds, &control})),
          Creatable<TLabel>(Join({&bounds, &control, &caption, &color, &font, &label}),
                            MeasureLabel),
          Creatable<TButton>(Join({&bounds, &control, &caption, &font, &tabOrder})),
          Creatable<TPanel>(Join({&bounds, &control, &caption, &color, &font, &tabOrder, &ctl3D})),
          Creatable<TScrollBox>(
              Join({&bounds, &control, &color, &font, &tabOrder, &ctl3D, &scrollBox})),
          Creatable<TMemo>(Join({&bounds, &control, &color, &font, &tabOrder, &ctl3D, &memo})),
          Creatable<TStaticText>(
              Join({&bounds, &control, &caption, &color, &font, &tabOrder, &staticText})),
          Creatable<TColorDialog>(Join({&colorDialog, &ctl3D})),
      },
  };
}

// Built on the first call and kept until the program ends, so pointers and references to its
// entries stay valid while layouts load.
const Registry& TheRegistry() {
  static const Registry registry = MakeRegistry();
  return registry;
}

} // namespace

// Compares the full name, including any dots, and is case-sensitive: "Font.Color" matches,
// "font.color" does not. The pointer refers into this class's own list.
const LayoutPropertyDef* LayoutClass::FindProperty(std::string_view name) const {
  auto found = std::find_if(Properties.begin(), Properties.end(),
                            [&](const LayoutPropertyDef& def) { return def.Name == name; });
  return found == Properties.end() ? nullptr : &*found;
}

// A linear search is enough for a handful of classes. The form's entry is not searched.
const LayoutClass* FindLayoutClass(std::string_view name) {
  const std::vector<LayoutClass>& classes = TheRegistry().Creatable;
  auto found = std::find_if(classes.begin(), classes.end(),
                            [&](const LayoutClass& c) { return c.Name == name; });
  return found == classes.end() ? nullptr : &*found;
}

const LayoutClass& FormLayoutClass() {
  return TheRegistry().Form;
}

} // namespace RodDisplay
