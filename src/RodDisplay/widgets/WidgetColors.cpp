/*
 * Decides the colour in which each part of a rod is shown: the one the program set or, without
 * one, a colour worked out from the palette. The palette is passed in at each call and never
 * stored, so a change of palette needs no update here, and emptying a role's optional brings its
 * palette colour back.
 */
#include <RodDisplay/widgets/WidgetColors.h>

namespace RodDisplay {

namespace {

QColor Between(const QColor& from, const QColor& to, double share) {
  // Adding 0.5 makes the cast round to nearest: from 0 to 255 at a share of 0.25 gives 63.75, then
  // 64.25, hence 64, not 63.
  auto part = [&](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(part(from.red(), to.red()), part(from.green(), to.green()),
                part(from.blue(), to.blue()));
}

} // namespace

bool IsDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::WindowText).lightness() >
         palette.color(QPalette::Window).lightness();
}

QColor PaletteColor(const QPalette& palette, RodColorRole role) {
  switch (role) {
  case RodColorRole::Back:
    return palette.color(QPalette::Window);
  case RodColorRole::Text:
  case RodColorRole::Line:
    return palette.color(QPalette::WindowText);
  case RodColorRole::Body:
    break;
  }
  if (!IsDarkPalette(palette)) return QColor(0xC0, 0xC0, 0xC0);
  return Between(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.25);
}

// Colors is deduced with its constness, so this one mapping serves both the writable Of and the
// const Shown.
template <class Colors> auto& ColorOf(Colors& colors, RodColorRole role) {
  switch (role) {
  case RodColorRole::Body:
    return colors.Body;
  case RodColorRole::Back:
    return colors.Back;
  case RodColorRole::Text:
    return colors.Text;
  case RodColorRole::Line:
    break;
  }
  return colors.Line;
}

std::optional<QColor>& RodColors::Of(RodColorRole role) {
  return ColorOf(*this, role);
}

QColor RodColors::Shown(const QPalette& palette, RodColorRole role) const {
  const std::optional<QColor>& set = ColorOf(*this, role);
  return set ? *set : PaletteColor(palette, role);
}

} // namespace RodDisplay
