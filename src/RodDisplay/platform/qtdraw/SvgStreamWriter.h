#pragma once
// An SVG written as it is painted. Each drawing call becomes one element, written through an XML
// writer to the output device as it goes, so a picture of any length costs the memory of one
// element: paths, rectangles and polygons in device coordinates, an image as a PNG in a data:
// address, a text as one <text> element holding the whole text with its characters placed at
// Qt's own advances. Styles are shared: each distinct one is a class, declared once in a <style>
// element before its first use, and the clip is a group of its own. Every text, the title
// included, is escaped by the XML writer; characters XML cannot hold are left out.

#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;

namespace RodDisplay {

class SvgStreamEngine;

class SvgStreamWriter final : public QPaintDevice {
public:
  // A picture of `size` pixels, 96 to the inch, written to `device` (open for writing) between
  // the painter's begin and end; the title, when not empty, as its <title>.
  SvgStreamWriter(QIODevice& device, QSize size, const QString& title);
  ~SvgStreamWriter() override;
  SvgStreamWriter(const SvgStreamWriter&) = delete;
  SvgStreamWriter& operator=(const SvgStreamWriter&) = delete;

  QPaintEngine* paintEngine() const override;

protected:
  int metric(PaintDeviceMetric metric) const override;

private:
  QSize size_;
  std::unique_ptr<SvgStreamEngine> engine_;
};

// The text without the characters an XML document cannot hold: control characters other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF.
QString XmlHoldable(const QString& text);

} // namespace RodDisplay
