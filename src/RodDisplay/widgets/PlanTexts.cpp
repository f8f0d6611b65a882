#include <RodDisplay/widgets/PlanTexts.h>

#include <QPainter>

#include <algorithm>

namespace RodDisplay {

namespace {

// Enough for every distinct label of the rows in view many times over; past it the layouts are
// made again as they are asked for.
constexpr qsizetype kKeptTexts = 4096;

} // namespace

void PlanTexts::draw(QPainter& painter, QPointF topLeft, const QString& text) {
  const QFont& font = painter.font();
  auto found = std::find_if(fonts_.begin(), fonts_.end(),
                            [&](const ByFont& kept) { return kept.font == font; });
  if (found == fonts_.end()) found = fonts_.insert(fonts_.end(), ByFont{font, {}});
  auto kept = found->texts.find(text);
  if (kept == found->texts.end()) {
    if (found->texts.size() >= kKeptTexts) found->texts.clear();
    QStaticText laidOut(text);
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(painter.transform(), font);
    kept = found->texts.insert(text, laidOut);
  }
  painter.drawStaticText(topLeft, *kept);
}

} // namespace RodDisplay
