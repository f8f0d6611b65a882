/*
 * Starts a QPainter or fails with an exception that names the caller's task and the kind of
 * device, and lets drawing code refuse a painter that is not active.
 */
#include <RodDisplay/platform/qtdraw/BeginPainter.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QPaintDevice>
#include <QPainter>

namespace RodDisplay {

namespace {

std::string DeviceName(const QPaintDevice& device) {
  switch (device.devType()) {
  case QInternal::Image:
    return "image";
  case QInternal::Picture:
    return "picture";
  case QInternal::Printer:
    return "printer";
  case QInternal::Widget:
    return "widget";
  case QInternal::Pixmap:
    return "pixmap";
  default:
    return "device";
  }
}

} // namespace

void BeginPainter(QPainter& painter, QPaintDevice& device, const std::string& what) {
  // begin comes first, since the painter has an engine to ask for only once it has started.
  if (!painter.begin(&device) || !painter.paintEngine())
    throw Exception(what + ": the painter could not start on the " + DeviceName(device));
}

void RequireActivePainter(const QPainter& painter) {
  if (!painter.isActive() || !painter.paintEngine())
    throw Exception("Cannot paint: the painter has not begun");
}

} // namespace RodDisplay
