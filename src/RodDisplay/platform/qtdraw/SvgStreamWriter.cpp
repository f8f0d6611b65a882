#include <RodDisplay/platform/qtdraw/SvgStreamWriter.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace RodDisplay {

namespace {

constexpr int PixelsPerInch = 96;
// The bytes gathered before they are passed on: the XML writer writes token by token, and the
// output may be an unbuffered file where each write is a system call.
constexpr qsizetype ChunkBytes = 64 * 1024;
// Distinct styles get a class each up to this many; any beyond are written on their elements.
constexpr qsizetype MaxClasses = 1024;
// The path data of lines gathered into one path element before it is written.
constexpr qsizetype MaxGatheredLines = 4096;
// The clip paths remembered by their shape, so that one used again is not declared again.
constexpr qsizetype MaxKeptClips = 256;
// How many characters before one are measured with it: its advance in the line is the growth of
// this context's width when the character is added, which counts the kerning with the characters
// before it as the whole line's layout does, at a cost that does not grow with the line.
constexpr qsizetype AdvanceContext = 8;

bool XmlCanHold(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Gathers the XML writer's small writes and passes them on in chunks; remembers a refusal, after
// which nothing more is passed on.
class ChunkDevice final : public QIODevice {
public:
  explicit ChunkDevice(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly); }

  bool flushChunk() {
    if (!failed_ && !chunk_.isEmpty() && target_.write(chunk_) != chunk_.size()) failed_ = true;
    chunk_.clear();
    return !failed_;
  }
  bool failed() const { return failed_; }

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    if (failed_) return -1;
    chunk_.append(data, static_cast<qsizetype>(length));
    if (chunk_.size() >= ChunkBytes && !flushChunk()) return -1;
    return length;
  }

private:
  QIODevice& target_;
  QByteArray chunk_;
  bool failed_ = false;
};

// Coordinates to a thousandth of a pixel, without trailing zeros: "12", "3.5", "-0.125".
void AppendNumber(QString& to, double value) {
  if (!std::isfinite(value)) value = 0;
  const double rounded = std::round(value * 1000) / 1000;
  char digits[48];
  std::to_chars_result end{};
  if (rounded == std::trunc(rounded) && std::abs(rounded) < 1e15)
    end = std::to_chars(std::begin(digits), std::end(digits), static_cast<int64_t>(rounded));
  else
    end = std::to_chars(std::begin(digits), std::end(digits), rounded, std::chars_format::fixed, 3);
  const char* last = end.ptr;
  if (std::find(static_cast<const char*>(digits), last, '.') != last) {
    while (last[-1] == '0')
      --last;
    if (last[-1] == '.') --last;
  }
  to.append(QLatin1StringView(digits, last - digits));
}

// SVG path data of the path in relative steps, each from the point written before it, so that
// numbers stay short and their rounding does not add up: horizontal and vertical lines as h and
// v, and a line back to the start of its subpath at its end as z, which also joins the
// subpath's ends as Qt strokes them.
void AppendPathData(QString& data, const QPainterPath& path) {
  auto rounded = [](const QPainterPath::Element& e) {
    return QPointF(std::round(e.x * 1000) / 1000, std::round(e.y * 1000) / 1000);
  };
  // A number after a command needs no space, nor one with a minus sign.
  auto number = [&](double value) {
    if (!data.isEmpty() && !data.back().isLetter() && value >= 0) data += u' ';
    AppendNumber(data, value);
  };
  auto step = [&](QPointF to, QPointF from) {
    number(to.x() - from.x());
    number(to.y() - from.y());
  };
  QPointF at, start;
  bool first = true;
  const int count = path.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    const QPointF point = rounded(e);
    if (e.isMoveTo()) {
      // A move followed by another draws nothing.
      if (i + 1 < count && path.elementAt(i + 1).isMoveTo()) continue;
      data += first ? u'M' : u'm';
      step(point, first ? QPointF() : at);
      first = false;
      start = point;
    } else if (e.isLineTo()) {
      const bool ends = i + 1 == count || path.elementAt(i + 1).isMoveTo();
      if (ends && point == start) {
        data += u'z';
      } else if (point.y() == at.y()) {
        data += u'h';
        number(point.x() - at.x());
      } else if (point.x() == at.x()) {
        data += u'v';
        number(point.y() - at.y());
      } else {
        data += u'l';
        step(point, at);
      }
    } else if (e.isCurveTo() && i + 2 < count) {
      // The curve's two control points and its end, each from the point before the curve.
      data += u'c';
      step(point, at);
      step(rounded(path.elementAt(i + 1)), at);
      const QPointF end = rounded(path.elementAt(i + 2));
      step(end, at);
      at = end;
      i += 2;
      continue;
    }
    at = point;
  }
}

// Whether the path has curves.
bool HasCurves(const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i)
    if (path.elementAt(i).isCurveTo()) return true;
  return false;
}

QString Number(double value) {
  QString text;
  AppendNumber(text, value);
  return text;
}

QString ColorText(const QColor& color) {
  return color.name(QColor::HexRgb);
}

// The scale a transform gives a length, whatever its direction on average.
double LengthScale(const QTransform& transform) {
  return std::sqrt(std::abs(transform.determinant()));
}

// CSS's string form of a font family: quoted, with quotes and backslashes escaped.
QString CssString(const QString& text) {
  QString quoted = QStringLiteral("\"");
  for (const QChar c : XmlHoldable(text)) {
    if (c == u'"' || c == u'\\') quoted += u'\\';
    if (c.unicode() < 0x20) continue;
    quoted += c;
  }
  return quoted + u'"';
}

// Whether each character of the text may be placed on its own: one UTF-16 unit each, none that
// joins the one before it and none written right to left, so that a renderer takes the text's
// characters one to one with the positions.
bool PlacedByCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c.isSurrogate() || c.isMark()) return false;
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirAN:
      return false;
    default:
      break;
    }
  }
  return true;
}

// Whether the path is its bounding box: one closed subpath through its four corners.
bool IsBox(const QPainterPath& path, const QRectF& box) {
  if (path.elementCount() != 5) return false;
  for (int i = 0; i < 5; ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if ((i > 0 && !e.isLineTo()) || (e.x != box.left() && e.x != box.right()) ||
        (e.y != box.top() && e.y != box.bottom()))
      return false;
  }
  return true;
}

} // namespace

QString XmlHoldable(const QString& text) {
  QString holdable;
  holdable.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      holdable += c;
      holdable += text[++i];
    } else if (!c.isSurrogate() && XmlCanHold(c.unicode())) {
      holdable += c;
    }
  }
  return holdable;
}

class SvgStreamEngine final : public QPaintEngine {
public:
  SvgStreamEngine(QIODevice& device, QSize size, const QString& title)
      : QPaintEngine(QPaintEngine::AllFeatures &
                     ~(QPaintEngine::PatternBrush | QPaintEngine::PerspectiveTransform |
                       QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff)),
        chunks_(device), xml_(&chunks_), size_(size), title_(title) {}

  Type type() const override { return QPaintEngine::SVG; }

  bool begin(QPaintDevice*) override {
    xml_.writeStartDocument();
    xml_.writeStartElement(QStringLiteral("svg"));
    xml_.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml_.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    const QString width = QString::number(size_.width()), height = QString::number(size_.height());
    xml_.writeAttribute(QStringLiteral("width"), width);
    xml_.writeAttribute(QStringLiteral("height"), height);
    xml_.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 ") + width + u' ' + height);
    // Spaces are characters of the text that the positions count.
    xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    if (!title_.isEmpty()) xml_.writeTextElement(QStringLiteral("title"), XmlHoldable(title_));
    return !chunks_.failed();
  }

  bool end() override {
    flushLines();
    closeGroup();
    xml_.writeEndElement();
    xml_.writeEndDocument();
    return chunks_.flushChunk();
  }

  void updateState(const QPaintEngineState& state) override {
    const QPaintEngine::DirtyFlags dirty = state.state();
    if (dirty & DirtyPen) pen_ = state.pen();
    if (dirty & DirtyBrush) brush_ = state.brush();
    if (dirty & DirtyTransform) transform_ = state.transform();
    if (dirty & DirtyOpacity) opacity_ = state.opacity();
    if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) clipChanged_ = true;
  }

  void drawPath(const QPainterPath& path) override {
    if (brush_.style() == Qt::NoBrush && pen_.style() == Qt::NoPen) return;
    if (brush_.style() == Qt::NoBrush && pen_.color().alphaF() * opacity_ == 1) {
      // Strokes alone are gathered as lines are: subpaths of one path stroke alike.
      if (!prepare()) return;
      gather(ShapeStyle(), local_.map(path));
      return;
    }
    if (!beginShape()) return;
    QPainterPath mapped = local_.map(path);
    // A filled region of many bands (a flood fill's pixel runs) is written as its outline.
    if (pen_.style() == Qt::NoPen && mapped.elementCount() > 10 && !HasCurves(mapped)) {
      QPainterPath outline = mapped.simplified();
      if (outline.elementCount() < mapped.elementCount()) mapped = std::move(outline);
    }
    QString data;
    AppendPathData(data, mapped);
    startEmpty(QStringLiteral("path"));
    writeClass();
    if (mapped.fillRule() == Qt::WindingFill)
      xml_.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("nonzero"));
    xml_.writeAttribute(QStringLiteral("d"), data);
  }

  // Lines drawn one after another in one style are gathered into one path, up to a bound.
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) {
      const QPointF points[] = {lines[i].p1(), lines[i].p2()};
      drawPolyline(points, 2);
    }
  }

  void drawRects(const QRectF* rects, int count) override {
    if (transform_.type() > QTransform::TxScale) return QPaintEngine::drawRects(rects, count);
    if (!beginShape()) return;
    for (int i = 0; i < count; ++i) {
      const QRectF r = local_.mapRect(rects[i]).normalized();
      startEmpty(QStringLiteral("rect"));
      writeClass();
      xml_.writeAttribute(QStringLiteral("x"), Number(r.x()));
      xml_.writeAttribute(QStringLiteral("y"), Number(r.y()));
      xml_.writeAttribute(QStringLiteral("width"), Number(r.width()));
      xml_.writeAttribute(QStringLiteral("height"), Number(r.height()));
    }
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (mode == PolylineMode) return drawPolyline(points, count);
    if (!beginShape()) return;
    QString data;
    for (int i = 0; i < count; ++i) {
      const QPointF p = local_.map(points[i]);
      if (i > 0) data += u' ';
      AppendNumber(data, p.x());
      data += u',';
      AppendNumber(data, p.y());
    }
    startEmpty(QStringLiteral("polygon"));
    writeClass();
    if (mode == WindingMode)
      xml_.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("nonzero"));
    xml_.writeAttribute(QStringLiteral("points"), data);
  }

  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
    drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags) override {
    if (!prepare()) return;
    const QImage part = source == QRectF(image.rect()) ? image : image.copy(source.toRect());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!part.save(&buffer, "PNG")) return;
    startEmpty(QStringLiteral("image"));
    writePlacement(r.topLeft());
    xml_.writeAttribute(QStringLiteral("width"), Number(r.width()));
    xml_.writeAttribute(QStringLiteral("height"), Number(r.height()));
    xml_.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    if (opacity_ < 1) xml_.writeAttribute(QStringLiteral("opacity"), Number(opacity_));
    xml_.writeAttribute(QStringLiteral("xlink:href"), QStringLiteral("data:image/png;base64,") +
                                                          QString::fromLatin1(png.toBase64()));
  }

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty() || pen_.style() == Qt::NoPen || !prepare()) return;
    const QFont font = item.font();
    QString kept, xs;
    if (PlacedByCharacter(text)) {
      // One position per character kept; a character XML cannot hold keeps its room.
      const QFontMetricsF metrics(font);
      const double left = Moves(local_) ? at.x() + local_.dx() : at.x();
      double x = 0;
      for (qsizetype i = 0; i < text.size(); ++i) {
        if (XmlCanHold(text[i].unicode())) {
          if (!kept.isEmpty()) xs += u' ';
          AppendNumber(xs, left + x);
          kept += text[i];
        }
        const qsizetype start = std::max<qsizetype>(0, i - AdvanceContext);
        const QString context = text.mid(start, i - start);
        x += metrics.horizontalAdvance(context + text[i]) - metrics.horizontalAdvance(context);
      }
    } else {
      kept = XmlHoldable(text);
    }
    if (kept.isEmpty()) return;
    useClass(TextStyle(font));
    startGroup();
    xml_.writeStartElement(QStringLiteral("text"));
    writeClass();
    writePlacement(at, xs);
    xml_.writeCharacters(kept);
    xml_.writeEndElement();
  }

private:
  static bool Moves(const QTransform& transform) {
    return transform.type() <= QTransform::TxTranslate;
  }

  // An open polyline, stroked and never filled, added to the gathered lines.
  void drawPolyline(const QPointF* points, int count) {
    if (count < 2 || pen_.style() == Qt::NoPen || !prepare()) return;
    QPainterPath path(local_.map(points[0]));
    for (int i = 1; i < count; ++i)
      path.lineTo(local_.map(points[i]));
    const QBrush brush = std::exchange(brush_, QBrush());
    const QString style = ShapeStyle();
    brush_ = brush;
    gather(style, path);
  }

  // Adds the stroke to the gathered lines of its style; a line from a point to itself draws
  // nothing.
  void gather(const QString& style, const QPainterPath& path) {
    if (path.elementCount() < 2) return;
    if (style != linesStyle_ || lines_.size() > MaxGatheredLines) flushLines();
    if (lines_.isEmpty()) {
      useClass(style);
      linesStyle_ = style;
      linesClass_ = class_;
      linesInline_ = inline_;
    }
    AppendPathData(lines_, path);
  }

  void startEmpty(const QString& name) {
    startGroup();
    xml_.writeEmptyElement(name);
  }

  void flushLines() {
    if (lines_.isEmpty()) return;
    startEmpty(QStringLiteral("path"));
    if (!linesClass_.isEmpty())
      xml_.writeAttribute(QStringLiteral("class"), linesClass_);
    else
      xml_.writeAttribute(QStringLiteral("style"), linesInline_);
    xml_.writeAttribute(QStringLiteral("d"), lines_);
    lines_.clear();
    linesStyle_.clear();
  }

  // The group the next element goes in brought up to date: its origin is the painter's
  // translation, so that coordinates stay short however far down a long picture they are, and
  // it carries the clip. False when the painting is clipped away wholly.
  bool prepare() {
    if (clipChanged_) {
      clipChanged_ = false;
      QPainter* p = painter();
      clipping_ = p && p->hasClipping();
      clip_ = clipping_ ? p->transform().map(p->clipPath()) : QPainterPath();
      openGroup();
    }
    const QPointF origin =
        Moves(transform_) ? QPointF(transform_.dx(), transform_.dy()) : QPointF();
    if (origin != origin_) {
      origin_ = origin;
      openGroup();
    }
    local_ = transform_ * QTransform::fromTranslate(-origin_.x(), -origin_.y());
    return !(clipping_ && clip_.isEmpty());
  }

  bool beginShape() {
    if (!prepare()) return false;
    flushLines();
    useClass(ShapeStyle());
    return true;
  }

  // The group's start is written with its first element, so that no group is written empty.
  void openGroup() {
    flushLines();
    closeGroup();
    groupPending_ = !(clipping_ && clip_.isEmpty());
  }

  void startGroup() {
    if (!groupPending_) return;
    groupPending_ = false;
    QString clipId;
    if (clipping_) clipId = ClipId(clip_.translated(-origin_));
    if (origin_.isNull() && clipId.isEmpty()) return;
    xml_.writeStartElement(QStringLiteral("g"));
    if (!origin_.isNull())
      xml_.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(") +
                                                           Number(origin_.x()) + u' ' +
                                                           Number(origin_.y()) + u')');
    if (!clipId.isEmpty())
      xml_.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#") + clipId + u')');
    grouped_ = true;
  }

  void closeGroup() {
    if (grouped_) xml_.writeEndElement();
    grouped_ = false;
  }

  // The id of a clip path of this shape, declared the first time it is needed; rows drawn alike
  // clip alike in their own coordinates, so most clips are declared once.
  QString ClipId(const QPainterPath& clip) {
    const QRectF box = clip.boundingRect();
    QString data;
    if (IsBox(clip, box)) {
      data = QStringLiteral("M") + Number(box.left()) + u' ' + Number(box.top()) + u'H' +
             Number(box.right()) + u'V' + Number(box.bottom()) + u'H' + Number(box.left()) + u'Z';
    } else {
      AppendPathData(data, clip);
    }
    const QString rule =
        clip.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero") : QStringLiteral("evenodd");
    const QString key = rule + data;
    if (const auto known = clipIds_.constFind(key); known != clipIds_.constEnd()) return *known;
    if (clipIds_.size() >= MaxKeptClips) clipIds_.clear();
    const QString id = QStringLiteral("c") + QString::number(clips_++);
    clipIds_.insert(key, id);
    xml_.writeStartElement(QStringLiteral("clipPath"));
    xml_.writeAttribute(QStringLiteral("id"), id);
    xml_.writeEmptyElement(QStringLiteral("path"));
    xml_.writeAttribute(QStringLiteral("clip-rule"), rule);
    xml_.writeAttribute(QStringLiteral("d"), data);
    xml_.writeEndElement();
    return id;
  }

  // The fill and stroke of a path, rectangle or polygon as CSS declarations.
  QString ShapeStyle() const {
    QString style;
    if (brush_.style() == Qt::NoBrush) {
      style += QStringLiteral("fill:none;");
    } else {
      style += QStringLiteral("fill:") + ColorText(brush_.color()) + u';';
      const double alpha = brush_.color().alphaF() * opacity_;
      if (alpha < 1) style += QStringLiteral("fill-opacity:") + Number(alpha) + u';';
    }
    style += QStringLiteral("fill-rule:evenodd;");
    if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) {
      style += QStringLiteral("stroke:none");
      return style;
    }
    const double scale = pen_.isCosmetic() ? 1 : LengthScale(transform_);
    const double width = pen_.widthF() > 0 ? pen_.widthF() * scale : 1;
    style += QStringLiteral("stroke:") + ColorText(pen_.color()) +
             QStringLiteral(";stroke-width:") + Number(width);
    const double alpha = pen_.color().alphaF() * opacity_;
    if (alpha < 1) style += QStringLiteral(";stroke-opacity:") + Number(alpha);
    switch (pen_.capStyle()) {
    case Qt::SquareCap:
      style += QStringLiteral(";stroke-linecap:square");
      break;
    case Qt::RoundCap:
      style += QStringLiteral(";stroke-linecap:round");
      break;
    default:
      break;
    }
    switch (pen_.joinStyle()) {
    case Qt::BevelJoin:
      style += QStringLiteral(";stroke-linejoin:bevel");
      break;
    case Qt::RoundJoin:
      style += QStringLiteral(";stroke-linejoin:round");
      break;
    default:
      style += QStringLiteral(";stroke-miterlimit:") + Number(std::max(1.0, pen_.miterLimit()));
      break;
    }
    if (pen_.style() != Qt::SolidLine) {
      QString dashes;
      for (const qreal dash : pen_.dashPattern()) {
        if (!dashes.isEmpty()) dashes += u',';
        AppendNumber(dashes, dash * width);
      }
      if (!dashes.isEmpty()) style += QStringLiteral(";stroke-dasharray:") + dashes;
    }
    return style;
  }

  // A text's font and its pen's colour as CSS declarations.
  QString TextStyle(const QFont& font) const {
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * PixelsPerInch / 72.0;
    QString style = QStringLiteral("fill:") + ColorText(pen_.color()) + u';';
    const double alpha = pen_.color().alphaF() * opacity_;
    if (alpha < 1) style += QStringLiteral("fill-opacity:") + Number(alpha) + u';';
    style += QStringLiteral("stroke:none;font-family:") + CssString(font.family()) +
             QStringLiteral(";font-size:") + Number(pixels) + QStringLiteral("px;font-weight:") +
             QString::number(font.weight());
    if (font.style() != QFont::StyleNormal) style += QStringLiteral(";font-style:italic");
    return style;
  }

  // Makes `style` the one the next element takes: its class, declared the first time it is
  // used, or the declarations themselves once the classes run out.
  void useClass(const QString& style) {
    auto known = classes_.constFind(style);
    if (known != classes_.constEnd()) {
      class_ = *known;
      inline_.clear();
      return;
    }
    if (classes_.size() >= MaxClasses) {
      class_.clear();
      inline_ = style;
      return;
    }
    class_ = QStringLiteral("s") + QString::number(classes_.size());
    classes_.insert(style, class_);
    inline_.clear();
    xml_.writeStartElement(QStringLiteral("style"));
    xml_.writeCharacters(u'.' + class_ + u'{' + style + u'}');
    xml_.writeEndElement();
  }

  void writeClass() {
    if (!class_.isEmpty())
      xml_.writeAttribute(QStringLiteral("class"), class_);
    else
      xml_.writeAttribute(QStringLiteral("style"), inline_);
  }

  // The point in the group's coordinates when the painter only moves, else the transform itself;
  // `xs` in place of the point's x when given (already moved).
  void writePlacement(QPointF at, const QString& xs = {}) {
    const bool moves = Moves(local_);
    if (!moves)
      xml_.writeAttribute(QStringLiteral("transform"),
                          QStringLiteral("matrix(") + Number(local_.m11()) + u' ' +
                              Number(local_.m12()) + u' ' + Number(local_.m21()) + u' ' +
                              Number(local_.m22()) + u' ' + Number(local_.dx()) + u' ' +
                              Number(local_.dy()) + u')');
    const QPointF p = moves ? at + QPointF(local_.dx(), local_.dy()) : at;
    xml_.writeAttribute(QStringLiteral("x"), xs.isEmpty() ? Number(p.x()) : xs);
    xml_.writeAttribute(QStringLiteral("y"), Number(p.y()));
  }

  ChunkDevice chunks_;
  QXmlStreamWriter xml_;
  QSize size_;
  QString title_;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
  double opacity_ = 1;
  // The group's origin and clip in device coordinates, and the transform of its elements.
  QPointF origin_;
  bool clipChanged_ = false;
  bool clipping_ = false;
  QPainterPath clip_;
  QTransform local_;
  bool grouped_ = false;
  bool groupPending_ = false;
  int64_t clips_ = 0;
  QHash<QString, QString> clipIds_;
  QHash<QString, QString> classes_;
  QString class_;
  QString inline_;
  // The lines gathered into one path, and their style.
  QString lines_;
  QString linesStyle_;
  QString linesClass_;
  QString linesInline_;
};

SvgStreamWriter::SvgStreamWriter(QIODevice& device, QSize size, const QString& title)
    : size_(size), engine_(std::make_unique<SvgStreamEngine>(device, size, title)) {}

SvgStreamWriter::~SvgStreamWriter() = default;

QPaintEngine* SvgStreamWriter::paintEngine() const {
  return engine_.get();
}

int SvgStreamWriter::metric(PaintDeviceMetric metric) const {
  switch (metric) {
  case PdmWidth:
    return size_.width();
  case PdmHeight:
    return size_.height();
  case PdmWidthMM:
    return qRound(size_.width() * 25.4 / PixelsPerInch);
  case PdmHeightMM:
    return qRound(size_.height() * 25.4 / PixelsPerInch);
  case PdmNumColors:
    return 0xFFFFFF;
  case PdmDepth:
    return 32;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY:
    return PixelsPerInch;
  case PdmDevicePixelRatio:
    return 1;
  case PdmDevicePixelRatioScaled:
    return static_cast<int>(devicePixelRatioFScale());
  }
  return 0;
}

} // namespace RodDisplay
