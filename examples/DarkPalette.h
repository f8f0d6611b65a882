#pragma once
// The result screen's dark palette: light text on dark grey, and the bevel's shades to match. The
// widget tests check that what the views draw in it stands out from what it is drawn on.

#include <QColor>
#include <QPalette>

inline QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
  dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  dark.setColor(QPalette::Midlight, QColor(0x44, 0x44, 0x44));
  dark.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x10));
  dark.setColor(QPalette::Mid, QColor(0x20, 0x20, 0x20));
  return dark;
}
