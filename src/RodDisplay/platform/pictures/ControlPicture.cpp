#include <RodDisplay/platform/pictures/ControlPicture.h>

#include <RodDisplay/platform/controls/Control.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/pictures/PrinterChooser.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QString>

#include <cstdio>

namespace RodDisplay {

namespace {

std::vector<TFigure> Figures(const std::vector<const TControl*>& controls) {
  std::vector<TFigure> figures;
  figures.reserve(controls.size());
  for (const TControl* control : controls)
    figures.push_back(ControlFigure(*control));
  return figures;
}

// The path as typed, or with the chosen type's extension when it has none of its own.
std::string WithExtension(const std::string& path, const TFileType& type) {
  if (!QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) return path;
  return path + "." + type.Extension;
}

std::string ScaleText(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%gx", scale);
  return text;
}

} // namespace

TFigure ControlFigure(const TControl& control) {
  return {{control.Width(), control.Height()}, [&control](QPainter& painter) {
            PaintControlTree(painter, control, QGuiApplication::palette());
          }};
}

void SavePicture(const TControl& control, const std::string& path, double pngScale) {
  SaveFigure(ControlFigure(control), path, pngScale);
}

void SavePictures(const std::vector<const TControl*>& controls, const std::string& path) {
  SavePages(Figures(controls), path);
}

void CopyPicture(const TControl& control) {
  QGuiApplication::clipboard()->setImage(
      FigureImage(ControlFigure(control), control.DevicePixelRatio()));
}

void SavePictureAs(const TControl& control) {
  const double screenScale = control.DevicePixelRatio();
  const std::vector<TFileType> types = {
      {"PNG picture", "png"},
      {"PNG picture at the screen's scale (" + ScaleText(screenScale) + ")", "png"},
      {"SVG drawing", "svg"},
      {"PDF document", "pdf"},
  };
  constexpr size_t ScreenScalePng = 1;
  std::string path;
  size_t type = 0;
  if (!Dialogs().ChooseSaveFile("Save picture as", types, path, type)) return;
  if (type >= types.size()) throw ERangeError();
  SavePicture(control, WithExtension(path, types[type]), type == ScreenScalePng ? screenScale : 1);
}

void SavePicturesAs(const std::vector<const TControl*>& controls, const std::string& title) {
  const std::vector<TFileType> types = {{"PDF document", "pdf"}};
  std::string path;
  size_t type = 0;
  if (!Dialogs().ChooseSaveFile(title, types, path, type)) return;
  SavePictures(controls, WithExtension(path, types.front()));
}

void PrintPictures(const std::vector<const TControl*>& controls) {
  auto* chooser = dynamic_cast<PrinterChooser*>(&Dialogs());
  if (!chooser) return;
  std::unique_ptr<QPagedPaintDevice> printer = chooser->ChoosePrinter();
  if (!printer) return;
  if (!PaintPages(*printer, Figures(controls))) throw Exception("Cannot print: the printer failed");
}

} // namespace RodDisplay
