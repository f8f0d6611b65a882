#pragma once
// What a widget's context menu offers for its picture: "Copy picture" and "Save picture as...",
// the file asked for in Qt's file dialog (PNG at 1x or at the screen's scale, SVG, PDF).

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace RodDisplay {

struct TFigure;

// Writes the figure as SaveFigure does: PNG at `scale`, SVG or PDF by the path's extension. The
// failure's message, or nothing when it was written.
std::optional<QString> SaveFigureTo(const TFigure& figure, const QString& path, double scale);
// Puts the figure on the clipboard at the pixel ratio `ratio`; the failure's message, or nothing.
std::optional<QString> CopyFigure(const TFigure& figure, double ratio);

struct PictureActions {
  std::function<bool()> Copy;
  std::function<bool(const QString& path, double scale)> Save;
};

// Shows the menu at `globalPosition` and runs the chosen action.
void ShowPictureMenu(QWidget& widget, const QPoint& globalPosition, const PictureActions& actions);

// Asks for a file and saves the picture there; nothing when the dialog is cancelled.
void SavePictureAs(QWidget& widget, const PictureActions& actions);

} // namespace RodDisplay
