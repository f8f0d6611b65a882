/*
 * Turns controls into figures, each made of a size, a painting function and a count of drawing
 * items, and hands them to the code that writes files, paints pages or makes an image. The
 * functions that ask for a file go through SavePicture and SavePictures once they have a path, so
 * a chosen file is written just as one that a program names.
 */
#include <RodDisplay/platform/pictures/ControlPicture.h>

#include <RodDisplay/platform/controls/Control.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/pictures/PrinterChooser.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QString>

#include <cstdio>
#include <variant>

namespace RodDisplay {

namespace {

// Raises Exception "<what>: control <n> of the list is missing" for a null entry.
std::vector<TFigure> Figures(const std::vector<const TControl*>& controls,
                             const std::string& what) {
  std::vector<TFigure> figures;
  figures.reserve(controls.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    // Checked before the pointer is dereferenced. The message counts from 1: a null at index 2 of
    // five is "control 3 of 5".
    if (!controls[i])
      throw Exception(what + ": control " + std::to_string(i + 1) + " of " +
                      std::to_string(controls.size()) + " in the list is missing (null)");
    figures.push_back(ControlFigure(*controls[i]));
  }
  return figures;
}

// The path as typed, or with the chosen type's extension when it has none of its own.
std::string WithExtension(const std::string& path, const TFileType& type) {
  // Any extension typed by the user wins over the chosen type: "plan" with the PNG type becomes
  // "plan.png", but "plan.svg" stays and is saved as SVG.
  if (!QFileInfo(QString::fromStdString(path)).suffix().isEmpty()) return path;
  return path + "." + type.Extension;
}

std::string ScaleText(double scale) {
  char text[32];
  // %g drops trailing zeros: 2.0 gives "2x" and 1.5 gives "1.5x".
  std::snprintf(text, sizeof text, "%gx", scale);
  return text;
}

} // namespace

int64_t DrawingItems(const TControl& root) {
  int64_t items = 0;
  std::vector<const TControl*> pending{&root};
  while (!pending.empty()) {
    // The reference is to the control itself, not to the vector's slot, so it stays good after the
    // pop and the pushes below.
    const TControl& control = *pending.back();
    pending.pop_back();
    // A control captioned "OK" adds 3: one for itself and two for the text.
    items += 1 + static_cast<int64_t>(control.Caption().size());
    if (const auto* image = dynamic_cast<const TImage*>(&control))
      if (const TRecording* recording = image->Recording())
        for (const TDrawOp& op : recording->Ops()) {
          const auto* text = std::get_if<TTextOp>(&op);
          items += 1 + (text ? static_cast<int64_t>(text->Text.size()) : 0);
        }
    // A hidden child is not pushed, so nothing on it is counted either. The root is counted
    // whether visible or not, just as PaintControlTree paints it.
    if (const auto* parent = dynamic_cast<const TWinControl*>(&control))
      for (int32_t i = 0; i < parent->ControlCount(); ++i)
        if (parent->Controls(i)->Visible()) pending.push_back(parent->Controls(i));
  }
  return items;
}

// The size and the item count are read now, but the control is painted through a reference when
// the function runs, so it must outlive the figure's use and keep its content until then.
TFigure ControlFigure(const TControl& control) {
  return {{control.Width(), control.Height()},
          [&control](QPainter& painter) {
            PaintControlTree(painter, control, QGuiApplication::palette());
          },
          DrawingItems(control)};
}

void SavePicture(const TControl& control, const std::string& path, double pngScale) {
  SaveFigure(ControlFigure(control), path, pngScale);
}

void SavePictures(const std::vector<const TControl*>& controls, const std::string& path) {
  SavePages(Figures(controls, "Cannot write " + path), path);
}

void CopyPicture(const TControl& control) {
  // The image is made before setImage is called, so if making it raises, the clipboard keeps what
  // it held.
  QGuiApplication::clipboard()->setImage(
      FigureImage(ControlFigure(control), control.DevicePixelRatio(), "Cannot copy the picture"));
}

void SavePictureAs(const TControl& control) {
  const double screenScale = control.DevicePixelRatio();
  const std::vector<TFileType> types = {
      {"PNG picture", "png"},
      {"PNG picture at the screen's scale (" + ScaleText(screenScale) + ")", "png"},
      {"SVG drawing", "svg"},
      {"PDF document", "pdf"},
  };
  // The index of the second entry of the list above, and must follow its order. Both PNG entries
  // share an extension, so only the index tells their scales apart.
  constexpr size_t ScreenScalePng = 1;
  std::string path;
  size_t type = 0;
  if (!Dialogs().ChooseSaveFile("Save picture as", types, path, type)) return;
  // The index comes from the dialog service, so it is checked before it selects a type.
  if (type >= types.size()) throw ERangeError();
  SavePicture(control, WithExtension(path, types[type]), type == ScreenScalePng ? screenScale : 1);
}

void SavePicturesAs(const std::vector<const TControl*>& controls, const std::string& title) {
  // Nobody is asked for a file that could hold nothing.
  if (controls.empty()) throw Exception("Cannot save: there are no pictures to save");
  const std::vector<TFileType> types = {{"PDF document", "pdf"}};
  std::string path;
  size_t type = 0;
  if (!Dialogs().ChooseSaveFile(title, types, path, type)) return;
  // With a single type on offer, the returned index is not needed.
  SavePictures(controls, WithExtension(path, types.front()));
}

void PrintPictures(const std::vector<const TControl*>& controls) {
  const std::string what = "Cannot print";
  // The list is checked before anybody is asked for a printer.
  if (controls.empty()) throw Exception(what + ": there are no pictures to print");
  const std::vector<TFigure> figures = Figures(controls, what);
  // A dialog service that cannot choose printers ends the call quietly, as a cancelled dialog
  // does.
  auto* chooser = dynamic_cast<PrinterChooser*>(&Dialogs());
  if (!chooser) return;
  std::unique_ptr<QPagedPaintDevice> printer = chooser->ChoosePrinter();
  if (!printer) return;
  PaintPages(*printer, figures, what);
}

} // namespace RodDisplay
