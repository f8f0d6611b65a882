#pragma once
// The class names that stored layouts use, one for each class a layout can create.

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>

#include <string_view>

namespace RodDisplay {

// Empty for a class that no layout can create.
template <class T> inline constexpr std::string_view LayoutClassName{};

template <> inline constexpr std::string_view LayoutClassName<TImage> = "TImage";
template <> inline constexpr std::string_view LayoutClassName<TLabel> = "TLabel";
template <> inline constexpr std::string_view LayoutClassName<TButton> = "TButton";
template <> inline constexpr std::string_view LayoutClassName<TPanel> = "TPanel";
template <> inline constexpr std::string_view LayoutClassName<TScrollBox> = "TScrollBox";
template <> inline constexpr std::string_view LayoutClassName<TMemo> = "TMemo";
template <> inline constexpr std::string_view LayoutClassName<TStaticText> = "TStaticText";
template <> inline constexpr std::string_view LayoutClassName<TColorDialog> = "TColorDialog";

} // namespace RodDisplay
