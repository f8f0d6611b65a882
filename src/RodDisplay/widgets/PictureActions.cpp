/*
 * Writes a figure to a file or the clipboard, handing a failure back as a message, and runs a
 * widget's copy and save menu. The menu and the dialog never see a figure: they only call the two
 * callbacks in PictureActions, so the widget supplies the picture. Saving runs from the menu
 * through the file dialog to the Save callback, which gets a path and a scale.
 */
#include <RodDisplay/widgets/PictureActions.h>

#include <RodDisplay/platform/qtdraw/PictureFile.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/widgets/EdgeGuard.h>

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>
#include <QWidget>

namespace RodDisplay {

std::optional<QString> SaveFigureTo(const TFigure& figure, const QString& path, double scale) {
  return Guarded([&] { SaveFigure(figure, FromQString(path), scale); });
}

std::optional<QString> CopyFigure(const TFigure& figure, double ratio) {
  return Guarded([&] {
    QGuiApplication::clipboard()->setImage(FigureImage(figure, ratio, "Cannot copy the picture"));
  });
}

void ShowPictureMenu(QWidget& widget, const QPoint& globalPosition, const PictureActions& actions) {
  // exec blocks until the menu closes, so the actions may hold references to this call's
  // arguments.
  QMenu menu(&widget);
  menu.addAction(QStringLiteral("Copy picture"), [&] { actions.Copy(); });
  menu.addAction(QStringLiteral("Save picture as..."), [&] { SavePictureAs(widget, actions); });
  menu.exec(globalPosition);
}

void SavePictureAs(QWidget& widget, const PictureActions& actions) {
  // Read once before the dialog opens, so the scale named in the filter is the one saved with.
  const double screenScale = widget.devicePixelRatioF();
  struct Type {
    QString filter;
    QString extension;
    double scale;
  };
  const Type types[] = {
      {QStringLiteral("PNG picture (*.png)"), QStringLiteral("png"), 1},
      {QStringLiteral("PNG picture at the screen's scale, %1x (*.png)").arg(screenScale),
       QStringLiteral("png"), screenScale},
      {QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("svg"), 1},
      {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("pdf"), 1},
  };
  QStringList filters;
  for (const Type& type : types)
    filters << type.filter;
  QString chosen;
  QString path = QFileDialog::getSaveFileName(&widget, QStringLiteral("Save picture as"), QString(),
                                              filters.join(QStringLiteral(";;")), &chosen);
  if (path.isEmpty()) return;
  // A filter text that matches no entry leaves the first type, PNG at scale 1.
  const Type* type = &types[0];
  for (const Type& candidate : types)
    if (candidate.filter == chosen) type = &candidate;
  // The path as typed, or with the chosen type's extension when it has none of its own.
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + type->extension;
  // A typed extension stays, but the scale is still the chosen type's: "a.svg" under the screen's
  // PNG filter at 2x is saved as "a.svg" with scale 2.
  actions.Save(path, type->scale);
}

} // namespace RodDisplay
