// The registered classes: one entry per class, with the properties a stored layout may give it.
// A new class of control adds its entry here, after the class it derives from.

#include <RodDisplay/platform/controls/ComponentClasses.h>

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace RodDisplay {

namespace {

using Properties = std::vector<StoredProperty>;

constexpr int32_t MaxInt32 = std::numeric_limits<int32_t>::max();

Properties Join(std::initializer_list<const Properties*> groups) {
  Properties joined;
  for (const Properties* group : groups)
    joined.insert(joined.end(), group->begin(), group->end());
  return joined;
}

// The component as the class whose properties hold the setter.
template <class T> T& As(TComponent& component) {
  return static_cast<T&>(component);
}

// Changes one part of the control's font; from then on the control has a font of its own.
template <class Change> void ChangeFont(TComponent& component, Change change) {
  TControl& control = As<TControl>(component);
  TFont font = control.Font();
  change(font);
  control.SetFont(font);
}

// A character set only matters where text is not Unicode; here all text is UTF-8, so the value
// is checked and has no effect.
void CheckCharset(TComponent&, const StoredValue& value) {
  if (value.IsInteger()) {
    value.Integer(0, 255);
    return;
  }
  value.Enum<int>(
      {{"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"OEM_CHARSET", 255}});
}

// Layouts are placed pixel for pixel as stored; none is scaled to another screen density.
void CheckPixelsPerInch(TComponent&, const StoredValue& value) {
  const int32_t density = value.Integer();
  if (density != 96)
    value.Refuse("PixelsPerInch must be 96, not " + std::to_string(density) +
                 ": scaling a layout to another screen density is not supported");
}

// Setting AutoSize again makes an auto-sizing label take its caption's size, whatever size the
// stored bounds gave it.
void MeasureLabel(TComponent& component) {
  auto& label = As<TLabel>(component);
  if (label.AutoSize()) label.SetAutoSize(true);
}

template <class T> TComponent* Create(TComponent* owner) {
  return new T(owner);
}

template <class T> bool Is(const TComponent& component) {
  return dynamic_cast<const T*>(&component) != nullptr;
}

struct Entry {
  ComponentClass Type;
  std::optional<std::type_index> Base;
};

// A class no layout names, there for the classes derived from it.
template <class T, class Base> Entry Abstract() {
  return {{typeid(T), nullptr, {}, nullptr, {}, nullptr, &Is<T>}, typeid(Base)};
}

template <class T, class Base>
Entry Class(std::string_view name, TComponent* (*create)(TComponent*), Properties properties,
            void (*loaded)(TComponent&) = nullptr) {
  return {{typeid(T), nullptr, name, create, std::move(properties), loaded, &Is<T>}, typeid(Base)};
}

std::vector<ComponentClass> MakeClasses() {
  const Properties bounds = {
      {"Left", [](TComponent& c, const StoredValue& v) { As<TControl>(c).SetLeft(v.Integer()); }},
      {"Top", [](TComponent& c, const StoredValue& v) { As<TControl>(c).SetTop(v.Integer()); }},
      {"Width", [](TComponent& c,
                   const StoredValue& v) { As<TControl>(c).SetWidth(v.Integer(0, MaxInt32)); }},
      {"Height", [](TComponent& c,
                    const StoredValue& v) { As<TControl>(c).SetHeight(v.Integer(0, MaxInt32)); }},
  };
  const Properties control = {
      {"Visible",
       [](TComponent& c, const StoredValue& v) { As<TControl>(c).SetVisible(v.Boolean()); }},
      {"Align",
       [](TComponent& c, const StoredValue& v) {
         As<TControl>(c).SetAlign(
             v.Enum<TAlign>({{"alNone", TAlign::alNone}, {"alBottom", TAlign::alBottom}}));
       }},
      {"Cursor",
       [](TComponent& c, const StoredValue& v) {
         As<TControl>(c).SetCursor(v.Enum<TCursor>(
             {{"crDefault", TCursor::crDefault}, {"crHandPoint", TCursor::crHandPoint}}));
       }},
      {"OnClick",
       [](TComponent& c, const StoredValue& v) { As<TControl>(c).OnClick = v.Handler(); }},
  };
  const Properties caption = {
      {"Caption",
       [](TComponent& c, const StoredValue& v) { As<TControl>(c).SetCaption(v.String()); }},
  };
  const Properties color = {
      {"Color", [](TComponent& c, const StoredValue& v) { As<TControl>(c).SetColor(v.Color()); }},
  };
  const Properties font = {
      {"Font.Charset", CheckCharset},
      {"Font.Color",
       [](TComponent& c, const StoredValue& v) {
         const TColor color = v.Color();
         ChangeFont(c, [&](TFont& f) { f.Color = color; });
       }},
      {"Font.Height",
       [](TComponent& c, const StoredValue& v) {
         const int32_t height = v.Integer();
         ChangeFont(c, [&](TFont& f) { f.Height = height; });
       }},
      {"Font.Name",
       [](TComponent& c, const StoredValue& v) {
         std::string name = v.String();
         ChangeFont(c, [&](TFont& f) { f.Name = name; });
       }},
      {"Font.Style",
       [](TComponent& c, const StoredValue& v) {
         const std::vector<std::string> style = v.Set({"fsBold", "fsUnderline"});
         auto has = [&](std::string_view name) {
           return std::find(style.begin(), style.end(), name) != style.end();
         };
         ChangeFont(c, [&](TFont& f) {
           f.Bold = has("fsBold");
           f.Underline = has("fsUnderline");
         });
       }},
      {"ParentFont",
       [](TComponent& c, const StoredValue& v) { As<TControl>(c).SetParentFont(v.Boolean()); }},
  };
  const Properties tabOrder = {
      {"TabOrder", [](TComponent& c,
                      const StoredValue& v) { As<TControl>(c).SetTabOrder(v.Integer(-1, 32767)); }},
      {"TabStop",
       [](TComponent& c, const StoredValue& v) { As<TWinControl>(c).SetTabStop(v.Boolean()); }},
  };
  // The three-dimensional look is the only look here.
  const Properties ctl3D = {
      {"Ctl3D", [](TComponent&, const StoredValue& v) { v.Boolean(); }},
  };
  const Properties label = {
      {"AutoSize",
       [](TComponent& c, const StoredValue& v) { As<TLabel>(c).SetAutoSize(v.Boolean()); }},
      {"WordWrap",
       [](TComponent& c, const StoredValue& v) { As<TLabel>(c).SetWordWrap(v.Boolean()); }},
  };
  const Properties scrollBox = {
      {"HorzScrollBar.Visible",
       [](TComponent& c, const StoredValue& v) {
         As<TScrollBox>(c).HorzScrollBar.SetVisible(v.Boolean());
       }},
      {"VertScrollBar.Visible",
       [](TComponent& c, const StoredValue& v) {
         As<TScrollBox>(c).VertScrollBar.SetVisible(v.Boolean());
       }},
  };
  const Properties memo = {
      {"Lines.Strings",
       [](TComponent& c, const StoredValue& v) { As<TMemo>(c).SetLines(v.Strings()); }},
      {"WantTabs",
       [](TComponent& c, const StoredValue& v) { As<TMemo>(c).SetWantTabs(v.Boolean()); }},
  };
  const Properties staticText = {
      {"Alignment",
       [](TComponent& c, const StoredValue& v) {
         As<TStaticText>(c).SetAlignment(v.Enum<TAlignment>(
             {{"taLeftJustify", TAlignment::taLeftJustify}, {"taCenter", TAlignment::taCenter}}));
       }},
  };
  const Properties form = {
      {"Position",
       [](TComponent& c, const StoredValue& v) {
         As<TForm>(c).SetPosition(
             v.Enum<TPosition>({{"poDesigned", TPosition::poDesigned},
                                {"poScreenCenter", TPosition::poScreenCenter}}));
       }},
      {"OnCreate",
       [](TComponent& c, const StoredValue& v) { As<TForm>(c).OnCreate = v.Handler(); }},
      // The form fires OnCreate once its whole layout is loaded, which is what this flag asks for
      // when False; the flag itself is only checked.
      {"OldCreateOrder", [](TComponent&, const StoredValue& v) { v.Boolean(); }},
      {"PixelsPerInch", CheckPixelsPerInch},
      // The font height the layout was made with; it would only matter for scaling.
      {"TextHeight", [](TComponent&, const StoredValue& v) { v.Integer(1, MaxInt32); }},
  };
  // A non-visual component has no bounds: Left and Top only say where a designer shows it.
  const Properties colorDialog = {
      {"Left", [](TComponent&, const StoredValue& v) { v.Integer(); }},
      {"Top", [](TComponent&, const StoredValue& v) { v.Integer(); }},
      {"Color",
       [](TComponent& c, const StoredValue& v) { As<TColorDialog>(c).SetColor(v.Color()); }},
  };

  std::vector<Entry> entries = {
      // The root: every component is one.
      {{typeid(TComponent),
        nullptr,
        {},
        nullptr,
        {},
        nullptr,
        [](const TComponent&) { return true; }},
       std::nullopt},
      Abstract<TControl, TComponent>(),
      Abstract<TGraphicControl, TControl>(),
      Abstract<TWinControl, TControl>(),
      Class<TForm, TWinControl>("TForm", nullptr,
                                Join({&bounds, &caption, &color, &font, &ctl3D, &form})),
      Class<TImage, TGraphicControl>("TImage", Create<TImage>, Join({&bounds, &control})),
      Class<TLabel, TGraphicControl>("TLabel", Create<TLabel>,
                                     Join({&bounds, &control, &caption, &color, &font, &label}),
                                     MeasureLabel),
      Class<TButton, TWinControl>("TButton", Create<TButton>,
                                  Join({&bounds, &control, &caption, &font, &tabOrder})),
      Class<TPanel, TWinControl>(
          "TPanel", Create<TPanel>,
          Join({&bounds, &control, &caption, &color, &font, &tabOrder, &ctl3D})),
      Class<TScrollBox, TWinControl>(
          "TScrollBox", Create<TScrollBox>,
          Join({&bounds, &control, &color, &font, &tabOrder, &ctl3D, &scrollBox})),
      Class<TMemo, TWinControl>("TMemo", Create<TMemo>,
                                Join({&bounds, &control, &color, &font, &tabOrder, &ctl3D, &memo})),
      Class<TStaticText, TWinControl>(
          "TStaticText", Create<TStaticText>,
          Join({&bounds, &control, &caption, &color, &font, &tabOrder, &staticText})),
      Class<TColorDialog, TComponent>("TColorDialog", Create<TColorDialog>,
                                      Join({&colorDialog, &ctl3D})),
  };
  std::vector<ComponentClass> classes;
  classes.reserve(entries.size());
  for (Entry& entry : entries) {
    classes.push_back(std::move(entry.Type));
    if (!entry.Base) continue;
    auto base = std::find_if(classes.begin(), classes.end(),
                             [&](const ComponentClass& c) { return c.Type == *entry.Base; });
    if (base == classes.end()) throw Exception("A class is registered before its base");
    classes.back().Base = &*base;
  }
  return classes;
}

} // namespace

const std::vector<ComponentClass>& ComponentClasses() {
  static const std::vector<ComponentClass> classes = MakeClasses();
  return classes;
}

} // namespace RodDisplay
