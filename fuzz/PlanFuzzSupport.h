#pragma once
// What the plan readers' fuzzers share: the form every message must have, and the plan written
// back by the package's writer compared field by field with the plan read.

#include "FuzzSupport.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Every message reads "NAME:LINE:COLUMN: text" with a line of the text and a column within it
// (one past its last character at most).
inline void CheckMessages(const RodDisplay::PlanFileRead& read, std::string_view text,
                          const std::string& name) {
  if (read.plan.has_value() == !read.messages.isEmpty())
    Fail("a plan must come with no messages, and messages with no plan");
  std::vector<int64_t> lineLengths{0};
  for (size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0; at < text.size(); ++at) {
    if (text[at] == '\n')
      lineLengths.push_back(0);
    else if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
      ++lineLengths.back();
  }
  for (const QString& line : read.messages) {
    const std::string message = line.toStdString();
    if (!message.starts_with(name + ":")) Fail("a message without the file name: " + message);
    size_t at = name.size() + 1;
    auto number = [&]() {
      int64_t value = 0;
      const size_t start = at;
      while (at < message.size() && message[at] >= '0' && message[at] <= '9' && value < INT32_MAX)
        value = value * 10 + (message[at++] - '0');
      if (at == start || at >= message.size() || message[at] != ':')
        Fail("a message without LINE:COLUMN: " + message);
      ++at;
      return value;
    };
    const int64_t lineNumber = number();
    const int64_t column = number();
    if (lineNumber < 1 || lineNumber > int64_t(lineLengths.size()))
      Fail("a message on a line the text lacks: " + message);
    if (column < 1 || column > lineLengths[size_t(lineNumber - 1)] + 1)
      Fail("a message on a column the line lacks: " + message);
    if (message.compare(at, 1, " ") != 0 || message.size() <= at + 1)
      Fail("a message without its text: " + message);
  }
}

// Whether each text of the plan is valid UTF-8, as a JSON document must be.
inline bool TextsAreUtf8(const RodDisplay::CutPlan& plan) {
  auto valid = [](const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString() == text;
  };
  bool all = valid(plan.title) && valid(plan.unit);
  for (const auto& stock : plan.stocks)
    all = all && valid(stock.label);
  for (const auto& pattern : plan.patterns)
    for (const auto& piece : pattern.pieces)
      all = all && valid(piece.part);
  for (const auto& line : plan.ordered)
    all = all && valid(line.part);
  return all;
}

inline void CheckSame(const RodDisplay::CutPlan& a, const RodDisplay::CutPlan& b) {
  bool same = a.title == b.title && a.unit == b.unit && a.decimals == b.decimals &&
              a.kerf == b.kerf && a.trim == b.trim && a.keepLength == b.keepLength &&
              a.stocks.size() == b.stocks.size() && a.patterns.size() == b.patterns.size() &&
              a.ordered.size() == b.ordered.size();
  for (size_t o = 0; same && o < a.ordered.size(); ++o)
    same = a.ordered[o].part == b.ordered[o].part && a.ordered[o].length == b.ordered[o].length &&
           a.ordered[o].quantity == b.ordered[o].quantity;
  for (size_t s = 0; same && s < a.stocks.size(); ++s)
    same = a.stocks[s].length == b.stocks[s].length && a.stocks[s].label == b.stocks[s].label &&
           a.stocks[s].available == b.stocks[s].available;
  for (size_t i = 0; same && i < a.patterns.size(); ++i) {
    const auto &p = a.patterns[i], &q = b.patterns[i];
    same = p.stock == q.stock && p.repeat == q.repeat && p.pieces.size() == q.pieces.size();
    for (size_t k = 0; same && k < p.pieces.size(); ++k)
      same = p.pieces[k].length == q.pieces[k].length && p.pieces[k].part == q.pieces[k].part &&
             p.pieces[k].rgb == q.pieces[k].rgb;
  }
  if (!same) Fail("the plan written back reads as another plan");
}

// Reads the text, checks its messages, and reads the plan it gave once more from the writer's
// JSON, and from its CSV where CSV can hold the plan.
inline void CheckReader(const uint8_t* data, size_t size, RodDisplay::PlanFormat format) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = format == RodDisplay::PlanFormat::Json ? "plan.json" : "plan.csv";
  const RodDisplay::PlanFileRead read =
      RodDisplay::ReadPlanText(QString::fromStdString(name), text, format);
  CheckMessages(read, text, name);
  if (!read.plan || !TextsAreUtf8(*read.plan)) return;
  for (const RodDisplay::PlanFormat written :
       {RodDisplay::PlanFormat::Json, RodDisplay::PlanFormat::Csv}) {
    std::string again;
    try {
      again = RodDisplay::WritePlanText(*read.plan, written);
    } catch (const RodDisplay::Exception& error) {
      if (written == RodDisplay::PlanFormat::Json)
        Fail("a plan that read is not written as JSON: " + error.Message());
      continue;
    }
    const RodDisplay::PlanFileRead reread = RodDisplay::ReadPlanText("again", again, written);
    if (!reread.plan) Fail("the plan written back does not read: " + again);
    CheckSame(*read.plan, *reread.plan);
  }
}

} // namespace fuzz
