// The plan's scene and its outputs on arbitrary plan files: the bytes after an options byte are
// read as a JSON or CSV plan, and a plan that reads is written as SVG, PNG and PDF pages into
// memory and shown in a plan view whose frame is painted into an image.
//
// Options byte: bit 0, CSV instead of JSON; bit 1, each rod fitted to the width instead of one
// scale; bit 2, no cut positions; bit 3, no cut list beside the PDF's rows; bits 4-5, the
// picture's width (1000, 400, 100 or 2400 pixels); bit 6, the view groups identical patterns.
//
// Checked: a plan's outputs are made or refused with an Exception whose message starts with
// "Cannot write out: "; an SVG parses as XML with an <svg> root and holds no text longer than a
// picture draws one; a PNG has the figure's size; a PDF runs from "%PDF-" to "%%EOF"; no
// exception leaves the view. The work of a case is bounded: a plan of more than 40 patterns or
// 400 pieces is read but not drawn, so that a run stays well under a second.

#include "FuzzSupport.h"

#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/platform/qtdraw/PictureFile.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/widgets/PlanView.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamReader>

#include <cstdint>
#include <string>
#include <string_view>

using namespace RodDisplay;
using fuzz::Fail;

namespace {

constexpr size_t MaxPatterns = 40;
constexpr size_t MaxPieces = 400;
const std::string What = "Cannot write out";

// Runs `write`; an Exception must name the output.
template <typename Write> bool Made(Write write) {
  try {
    write();
    return true;
  } catch (const Exception& error) {
    if (!error.Message().starts_with(What + ": "))
      Fail("an output failed without naming it: " + error.Message());
    return false;
  }
}

void CheckSvg(const QByteArray& svg) {
  QXmlStreamReader reader(svg);
  bool root = false;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (!root && reader.name() != u"svg") Fail("the SVG's root is not <svg>");
    root = true;
    if (reader.name() == u"text" && reader.readElementText().size() > MaxDrawnText)
      Fail("the SVG holds a text longer than a picture draws");
  }
  if (reader.hasError()) Fail("the SVG is not well-formed: " + reader.errorString().toStdString());
  if (!root) Fail("the SVG has no root");
}

QByteArray Written(const TFigure& figure, TPictureFormat format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!WriteFigure(figure, format, buffer, 1, What)) Fail("a picture's writer failed");
  return buffer.data();
}

void WriteOutputs(const CutPlan& plan, uint8_t options) {
  const std::vector<PatternGroup> groups = GroupIdentical(plan);
  PlanSaveOptions save;
  save.scale = options & 2 ? PlanScale::FitEach : PlanScale::Common;
  save.cutPositions = !(options & 4);
  save.cutList = !(options & 8);
  constexpr int Widths[] = {1000, 400, 100, 2400};
  save.width = Widths[(options >> 4) & 3];
  const QFont font = QGuiApplication::font();

  Made(
      [&] { CheckSvg(Written(PlanPicture(plan, groups, font, save, true), TPictureFormat::Svg)); });
  Made([&] {
    const TFigure figure = PlanPicture(plan, groups, font, save, false);
    QImage png;
    if (!png.loadFromData(Written(figure, TPictureFormat::Png), "PNG"))
      Fail("the PNG does not read back");
    if (png.size() != QSize(figure.Size.Width, figure.Size.Height))
      Fail("the PNG is not the figure's size");
  });
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    // The writer finishes the file when it goes.
    QPdfWriter writer(&pdf);
    Made([&] {
      if (!PaintPlanPages(writer, plan, groups, font, save.cutList, What))
        Fail("the pages could not be painted");
    });
  }
  if (!pdf.data().isEmpty() &&
      (!pdf.data().startsWith("%PDF-") || !pdf.data().trimmed().endsWith("%%EOF")))
    Fail("the PDF does not run from %PDF- to %%EOF");
}

void ShowInView(const CutPlan& plan, uint8_t options) {
  PlanView view;
  view.setGroupIdentical(options & 64);
  view.resize(640, 480);
  view.setPlan(plan);
  QImage frame(view.viewport()->size(), QImage::Format_RGB32);
  frame.fill(Qt::white);
  QPainter painter(&frame);
  view.renderViewport(painter);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Never destroyed: at exit, Qt's input devices would go after the globals they need.
  static auto* application = new QApplication(*argc, *argv);
  (void)application;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t options = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const PlanFormat format = options & 1 ? PlanFormat::Csv : PlanFormat::Json;
  const PlanFileRead read = ReadPlanText(QStringLiteral("plan"), text, format);
  if (!read.plan) return 0;
  const CutPlan& plan = *read.plan;
  size_t pieces = 0;
  for (const PlanPattern& pattern : plan.patterns)
    pieces += pattern.pieces.size();
  if (plan.patterns.size() > MaxPatterns || pieces > MaxPieces) return 0;
  try {
    WriteOutputs(plan, options);
    ShowInView(plan, options);
  } catch (const std::exception& error) {
    Fail(std::string("an exception left the outputs: ") + error.what());
  }
  return 0;
}
