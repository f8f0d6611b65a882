#include <RodDisplay/planfigure/PlanTexts.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace RodDisplay {

namespace {

// Enough for every distinct label of the rows in view many times over; past it the layouts and
// widths are made again as they are asked for (each row's list of cuts is a text of its own).
constexpr qsizetype kKeptTexts = 4096;

} // namespace

PlanTexts::ByFont& PlanTexts::kept(const QFont& font) {
  auto found = std::find_if(fonts_.begin(), fonts_.end(),
                            [&](const ByFont& byFont) { return byFont.font == font; });
  if (found == fonts_.end()) found = fonts_.insert(fonts_.end(), ByFont{font, {}, {}});
  return *found;
}

int PlanTexts::advance(const QFont& font, const QString& text) {
  ByFont& byFont = kept(font);
  auto known = byFont.advances.constFind(text);
  if (known != byFont.advances.constEnd()) return *known;
  if (byFont.advances.size() >= kKeptTexts) byFont.advances.clear();
  const int width = QFontMetrics(font).horizontalAdvance(text);
  byFont.advances.insert(text, width);
  return width;
}

void PlanTexts::draw(QPainter& painter, QPointF topLeft, const QString& text) {
  const QFont& font = painter.font();
  QHash<QString, QStaticText>& texts = kept(font).texts;
  auto laidOut = texts.find(text);
  if (laidOut == texts.end()) {
    if (texts.size() >= kKeptTexts) texts.clear();
    QStaticText layout(text);
    layout.setTextFormat(Qt::PlainText);
    layout.setPerformanceHint(QStaticText::AggressiveCaching);
    layout.prepare(painter.transform(), font);
    laidOut = texts.insert(text, layout);
  }
  painter.drawStaticText(topLeft, *laidOut);
}

} // namespace RodDisplay
