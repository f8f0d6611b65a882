#pragma once
// What a widget's context menu offers for its picture: "Copy picture" and "Save picture as...",
// the file asked for in Qt's file dialog (PNG at 1x or at the screen's scale, SVG, PDF).

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

namespace RodDisplay {

struct PictureActions {
  std::function<bool()> Copy;
  std::function<bool(const QString& path, double scale)> Save;
};

// Shows the menu at `globalPosition` and runs the chosen action.
void ShowPictureMenu(QWidget& widget, const QPoint& globalPosition, const PictureActions& actions);

// Asks for a file and saves the picture there; nothing when the dialog is cancelled.
void SavePictureAs(QWidget& widget, const PictureActions& actions);

} // namespace RodDisplay
