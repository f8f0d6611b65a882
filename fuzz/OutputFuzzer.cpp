// Picture outputs of fuzzed control trees: a panel holding panels, labels and images whose
// recordings hold any operations the canvas can make, written as PNG, SVG, PDF or PDF pages
// into memory at any scale (0, negative, NaN, infinite and huge among them).
//
// Input, missing bytes read as 0: an options byte (bits 0-1: PNG, SVG, PDF or pages; bit 2:
// bounds and coordinates of 4 bytes, any 32-bit value, instead of 2 bytes sign-extended; bit 3:
// lines that are lone points of a pen of any 32-bit width; bit 4: a label with a caption of
// MaxVectorItems + 1 characters), a scale byte (an index into Scales, or 255 for the 8 bytes of a
// double that follow), the root panel's bounds, then controls to the end of the input. A control is
// a kind byte (modulo 4: panel, label, image, the end of the current panel); an image then has a
// picture size (two bytes, at most 63 x 63), an operation count byte (at most 15) and its
// operations: a kind byte (modulo 5: rectangle, line, arc, flood fill, text), a colour byte, a pen
// width and coordinates; then every control has a caption (a length byte and that many bytes) and
// its bounds. Panels nest at most 8 deep; the pages are the root and up to three of its children.
//
// Checked: the output either raises an Exception whose message starts with "Cannot write out: "
// (exactly the scale's message for a bad scale, the picture limit's for a PNG beyond it, the
// vector bound's for too many items), or it is a well-formed file: a PNG that reads back at the
// scaled size, an SVG that parses as XML with an <svg> root, a PDF from "%PDF-" to "%%EOF". The
// sanitizers catch every overflow and bad access on the way. PNGs of more than 2^16 pixels,
// though within the limit, are not made, so that runs stay fast.

#include "FuzzSupport.h"
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/qtdraw/OutputLimits.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QBuffer>
#include <QImage>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

const double Scales[] = {1,
                         2,
                         1.5,
                         0.5,
                         3,
                         -0.0,
                         0,
                         -1,
                         -0.5,
                         1e-300,
                         1000,
                         5e6,
                         1e300,
                         4.9e-324,
                         std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()};

constexpr int MaxDepth = 8;
constexpr double MaxPngPixels = 1 << 16;
const std::string What = "Cannot write out";

struct Options {
  int format;
  bool wideNumbers;
  bool widePens;
  bool hugeCaption;
};

int32_t Number(Input& in, bool wide) {
  return wide ? static_cast<int32_t>(in.Take(4)) : static_cast<int16_t>(in.Take(2));
}

void Draw(Input& in, const Options& options, TImage& image) {
  TCanvas& canvas = image.Canvas();
  const int ops = static_cast<int>(in.Take(1) % 16);
  for (int i = 0; i < ops; ++i) {
    const uint32_t kind = in.Take(1) % 5;
    const TColor colour = static_cast<TColor>(in.Take(1)) * 0x010203u;
    canvas.Pen.Color = colour;
    canvas.Brush.Color = colour ^ 0xFFFFFFu;
    // The rasteriser stamps the pen's square at every point of a line or curve that comes within
    // its reach of the picture, so a wide pen on a long line costs it that many squares: a pen of
    // any 32-bit width draws lone points only.
    const bool widePen = options.widePens && kind == 1;
    canvas.Pen.Width =
        widePen ? static_cast<int32_t>(in.Take(4)) : static_cast<int32_t>(in.Take(1)) - 8;
    auto at = [&] { return Number(in, options.wideNumbers); };
    // Curves cost the rasteriser points along all of them: their boxes stay within 16 bits.
    auto near = [&] { return static_cast<int32_t>(static_cast<int16_t>(in.Take(2))); };
    switch (kind) {
    case 0: {
      const int32_t left = at(), top = at(), right = at(), bottom = at();
      canvas.FillRect({left, top, right, bottom});
      break;
    }
    case 1: {
      const int32_t x1 = at(), y1 = at(), x2 = at(), y2 = at();
      canvas.MoveTo(x1, y1);
      if (widePen)
        canvas.LineTo(x1, y1);
      else
        canvas.LineTo(x2, y2);
      break;
    }
    case 2: {
      int32_t p[8];
      for (int32_t& value : p)
        value = near();
      canvas.Arc(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
      break;
    }
    case 3: {
      const int32_t x = at(), y = at();
      canvas.FloodFill(x, y, colour, in.Take(1) % 2 ? TFillStyle::fsBorder : TFillStyle::fsSurface);
      break;
    }
    default: {
      const int32_t x = at(), y = at();
      try {
        canvas.TextOut(x, y, in.Text());
      } catch (const EIntOverflow&) {
        // A text that would end beyond 32 bits is refused, drawn nowhere and not recorded.
      }
    }
    }
  }
}

void SetBounds(Input& in, const Options& options, TControl& control) {
  const int32_t left = Number(in, options.wideNumbers), top = Number(in, options.wideNumbers);
  const int32_t width = Number(in, options.wideNumbers), height = Number(in, options.wideNumbers);
  control.SetBounds(left, top, width, height);
}

// The controls of the input, on the root and the panels nested in it.
void Build(Input& in, const Options& options, TComponent& owner, TPanel& root) {
  std::vector<TPanel*> open{&root};
  while (!in.Empty() && !open.empty()) {
    const uint32_t kind = in.Take(1) % 4;
    if (kind == 3) {
      open.pop_back();
      continue;
    }
    TControl* control = nullptr;
    if (kind == 0) {
      control = new TPanel(&owner);
    } else if (kind == 1) {
      auto* label = new TLabel(&owner);
      label->SetAutoSize(false);
      control = label;
    } else {
      auto* image = new TImage(&owner);
      // The picture takes the size the image has when its canvas is first asked for.
      const int32_t width = static_cast<int32_t>(in.Take(1) % 64);
      const int32_t height = static_cast<int32_t>(in.Take(1) % 64);
      image->SetBounds(0, 0, width, height);
      Draw(in, options, *image);
      control = image;
    }
    control->SetParent(open.back());
    control->SetCaption(in.Text());
    SetBounds(in, options, *control);
    if (kind == 0 && open.size() < MaxDepth) open.push_back(static_cast<TPanel*>(control));
  }
}

void ExpectWellFormed(const QByteArray& bytes, int format, TSize size, double scale) {
  switch (format) {
  case 0: {
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) Fail("the PNG does not read back");
    if (image.width() != static_cast<int>(std::ceil(size.Width * scale)) ||
        image.height() != static_cast<int>(std::ceil(size.Height * scale)))
      Fail("the PNG is not the figure's size at its scale");
    return;
  }
  case 1: {
    QXmlStreamReader reader(bytes);
    bool root = false;
    while (!reader.atEnd())
      if (reader.readNext() == QXmlStreamReader::StartElement && !root) {
        if (reader.name() != QStringLiteral("svg")) Fail("the SVG's root is not <svg>");
        root = true;
      }
    if (reader.hasError() || !root)
      Fail("the SVG is not well-formed XML: " + reader.errorString().toStdString());
    return;
  }
  default:
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
      Fail("the PDF does not run from %PDF- to %%EOF");
  }
}

// The message a bad scale must raise, or empty for a good one.
std::string ScaleMessage(double scale) {
  try {
    CheckScale(scale, What);
  } catch (const Exception& error) {
    return error.Message();
  }
  return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQtApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint32_t bits = in.Take(1);
  const Options options{static_cast<int>(bits % 4), (bits & 4) != 0, (bits & 8) != 0,
                        (bits & 16) != 0};
  const uint32_t pick = in.Take(1);
  double scale = 0;
  if (pick == 255) {
    const uint64_t raw = uint64_t{in.Take(4)} | uint64_t{in.Take(4)} << 32;
    std::memcpy(&scale, &raw, sizeof scale);
  } else {
    scale = Scales[pick % std::size(Scales)];
  }

  TComponent owner(nullptr);
  auto* root = new TPanel(&owner);
  SetBounds(in, options, *root);
  if (options.hugeCaption && options.format != 0) {
    auto* label = new TLabel(&owner);
    label->SetAutoSize(false);
    label->SetParent(root);
    label->SetBounds(0, 0, 50, 20);
    label->SetCaption(std::string(MaxVectorItems + 1, 'x'));
  }
  Build(in, options, owner, *root);

  const TFigure figure = ControlFigure(*root);
  const TSize figureSize = figure.Size;
  const bool png = options.format == 0;
  const bool sized = figureSize.Width > 0 && figureSize.Height > 0;
  const double pixels = std::ceil(figureSize.Width * scale) * std::ceil(figureSize.Height * scale);
  const bool beyondLimit = sized && pixels > static_cast<double>(TBitmap::MaxPixels);
  // Within the limit but large: not worth its time.
  if (png && ScaleMessage(scale).empty() && sized && !beyondLimit && pixels > MaxPngPixels)
    return 0;

  // The pages: the root, then up to three of its children.
  std::vector<TFigure> figures{figure};
  for (int32_t i = 0; options.format == 3 && i < root->ControlCount() && i < 3; ++i)
    figures.push_back(ControlFigure(*root->Controls(i)));
  // An empty figure is refused before the items are counted.
  int64_t items = 0;
  bool allSized = true;
  for (const TFigure& page : figures) {
    items += page.Items;
    allSized = allSized && page.Size.Width > 0 && page.Size.Height > 0;
  }

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  try {
    if (options.format == 3) {
      WritePages(figures, buffer, What);
    } else {
      const auto format = static_cast<TPictureFormat>(options.format);
      if (!WriteFigure(figure, format, buffer, scale, What)) Fail("a writer failed in memory");
    }
  } catch (const Exception& error) {
    const std::string message = error.Message();
    if (message.compare(0, What.size() + 2, What + ": ") != 0)
      Fail("an error that names no output: " + message);
    if (png) {
      const std::string bad = ScaleMessage(scale);
      if (!bad.empty() && message != bad) Fail("a bad scale raised \"" + message + "\"");
      if (bad.empty() && beyondLimit && message.find("a picture may hold") == std::string::npos)
        Fail("a PNG beyond the picture limit raised \"" + message + "\"");
    } else if (allSized && items > MaxVectorItems &&
               message.find("a vector picture may hold") == std::string::npos) {
      Fail("a drawing beyond the vector bound raised \"" + message + "\"");
    }
    return 0;
  }
  if (png && !ScaleMessage(scale).empty()) Fail("a bad scale was written");
  if (!png && items > MaxVectorItems) Fail("a drawing beyond the vector bound was written");
  ExpectWellFormed(buffer.data(), options.format == 3 ? 2 : options.format, figureSize, scale);
  return 0;
}
