/*
 * Turns a recording's operations into lines of text that tests can compare. Trace walks the
 * operations in their recorded order, and std::visit hands each to the Describer overload for its
 * type, which builds the line with the shared helpers for colours, number lists and pens. An
 * operation type that no overload accepts would fail to compile, so a new one needs its line here.
 */
#include "CanvasTrace.h"

#include <cstdio>
#include <initializer_list>
#include <variant>

using namespace RodDisplay;

namespace {

std::string Hex(Pixel pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", PixelToRGB(pixel));
  return text;
}

std::string Numbers(std::initializer_list<int32_t> values) {
  std::string text;
  for (int32_t value : values) {
    // The text is empty only before the first value, so {18, 20} becomes "18,20" with no leading
    // comma.
    if (!text.empty()) text += ",";
    text += std::to_string(value);
  }
  return text;
}

std::string PenText(const Raster::Pen& pen) {
  return "pen=" + Hex(pen.Color) + "/" + std::to_string(pen.Width);
}

struct Describer {
  std::string operator()(const TFillRectOp& op) const {
    const TRect& r = op.Rect;
    return "FillRect(" + Numbers({r.Left, r.Top, r.Right, r.Bottom}) + ",brush=" + Hex(op.Color) +
           ")";
  }
  std::string operator()(const TLineOp& op) const {
    return "Line(" + Numbers({op.From.X, op.From.Y, op.To.X, op.To.Y}) + "," + PenText(op.Pen) +
           ")";
  }
  std::string operator()(const TArcOp& op) const {
    return "Arc(" +
           Numbers({op.Corner1.X, op.Corner1.Y, op.Corner2.X, op.Corner2.Y, op.Start.X, op.Start.Y,
                    op.End.X, op.End.Y}) +
           "," + PenText(op.Pen) + ")";
  }
  std::string operator()(const TFloodFillOp& op) const {
    // The style picks both the label of the colour and the closing word, so the two always agree.
    const bool border = op.Style == TFillStyle::fsBorder;
    return "FloodFill(" + Numbers({op.Seed.X, op.Seed.Y}) + (border ? ",border=" : ",surface=") +
           Hex(op.Color) + ",brush=" + Hex(op.Brush) + (border ? ",fsBorder)" : ",fsSurface)");
  }
  std::string operator()(const TTextOp& op) const {
    return "TextOut(" + Numbers({op.At.X, op.At.Y}) + ",\"" + op.Text +
           "\",brush=" + Hex(op.Background) + ")";
  }
};

} // namespace

std::vector<std::string> Trace(const TRecording& recording) {
  std::vector<std::string> lines;
  for (const TDrawOp& op : recording.Ops())
    lines.push_back(std::visit(Describer{}, op));
  return lines;
}
