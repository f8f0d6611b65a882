#pragma once
// The class names that stored layouts use, one for each class a layout can create.

#include "controls/Button.h"
#include "controls/Dialogs.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/Panel.h"
#include "controls/ScrollBox.h"
#include "controls/StaticText.h"

#include <string_view>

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
