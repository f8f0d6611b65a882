#pragma once
// Pictures of controls as the screen shows them, drawn again from their models: on the
// clipboard, in PNG, SVG and PDF files, and on paper. Programs call the saving functions
// directly, with no window; the "...As" functions and printing ask the user through the dialog
// service first and do nothing when the dialog is cancelled. A file that cannot be written, or an
// output beyond its bounds (OutputLimits.h), raises Exception and leaves no partial file behind;
// so does an empty list, or a null entry in one.

#include <RodDisplay/platform/qtdraw/PictureFile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace RodDisplay {

class TControl;

// The drawing items of the control and its visible descendants (see MaxVectorItems): each
// control and the characters of its caption, and an image's recorded operations and their text.
// A loop, as the painting is, so that a chain of any depth is counted.
int64_t DrawingItems(const TControl& control);

// The control and everything on it, at its size.
TFigure ControlFigure(const TControl& control);

// PNG (of the control's size times `pngScale`), SVG or PDF, by the path's extension.
void SavePicture(const TControl& control, const std::string& path, double pngScale = 1);
// A PDF with the controls flowed down A4 pages in their order, none broken across two; the path
// must end in ".pdf".
void SavePictures(const std::vector<const TControl*>& controls, const std::string& path);

// Puts the picture on the clipboard at the scale of the screen that shows the control.
void CopyPicture(const TControl& control);
// Asks for a file: PNG at 1x or at the screen's scale, SVG or PDF.
void SavePictureAs(const TControl& control);
// Asks for a PDF file in a dialog titled `title`.
void SavePicturesAs(const std::vector<const TControl*>& controls, const std::string& title);
// Asks for a printer and prints the controls flowed down its pages.
void PrintPictures(const std::vector<const TControl*>& controls);

} // namespace RodDisplay
