/*
 * Runs a plan reader on one input and aborts unless its result is consistent. CheckReader drives
 * the rest: it reads the bytes in the given format, holds the messages against the text, and stops
 * there if no plan came back. Otherwise the plan is written as JSON, read again by the JSON reader
 * whatever the first format was, and compared with the first plan. Nothing is kept between calls,
 * so each input stands alone.
 */
#pragma once
// What the plan readers' fuzzers share: the form every message must have, a plan written back
// as JSON (exact lengths, Qt's escaping of texts), and two plans compared field by field.

#include "FuzzSupport.h"

#include <reader/PlanFile.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Every message reads "NAME:LINE:COLUMN: text" with a line of the text and a column within it
// (one past its last character at most).
inline void CheckMessages(const RodPlan::PlanFileRead& read, std::string_view text,
                          const std::string& name) {
  // Equality catches both bad cases: a plan together with messages, and neither of the two.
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
      // The bound on value keeps long digit runs from overflowing: for 99999999999 the loop stops
      // after ten digits, and the eleventh then fails the colon test below.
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
    // Here at may equal the message's size, which compare accepts and reports as a mismatch.
    if (message.compare(at, 1, " ") != 0 || message.size() <= at + 1)
      Fail("a message without its text: " + message);
  }
}

inline std::string JsonString(const std::string& text) {
  // Qt escapes the text as the only element of an array; cutting the first and last byte turns
  // ["a"] into "a", quotes included.
  const QByteArray array =
      QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2).toStdString();
}

// Whether each text of the plan is valid UTF-8, as a JSON document must be.
inline bool TextsAreUtf8(const RodDisplay::CutPlan& plan) {
  auto valid = [](const std::string& text) {
    // Decoding replaces invalid bytes with U+FFFD, so only valid UTF-8 comes back unchanged.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString() == text;
  };
  bool all = valid(plan.title) && valid(plan.unit);
  for (const auto& stock : plan.stocks)
    all = all && valid(stock.label);
  for (const auto& pattern : plan.patterns)
    for (const auto& piece : pattern.pieces)
      all = all && valid(piece.part);
  return all;
}

inline std::string WriteJson(const RodDisplay::CutPlan& plan) {
  char colour[8];
  // Only texts pass through Qt; lengths go in unquoted, exactly as formatLength spells them.
  std::string json = "{\"title\": " + JsonString(plan.title) +
                     ", \"unit\": " + JsonString(plan.unit) +
                     ", \"decimals\": " + std::to_string(plan.decimals) +
                     ", \"kerf\": " + plan.formatLength(plan.kerf) +
                     ", \"trim\": " + plan.formatLength(plan.trim) + ", \"stocks\": [";
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const auto& stock = plan.stocks[s];
    json += std::string(s ? ", " : "") + "{\"label\": " + JsonString(stock.label) +
            ", \"length\": " + plan.formatLength(stock.length);
    // The key is left out when there is no value, so that absent and zero stay distinct for
    // CheckSame.
    if (stock.available) json += ", \"available\": " + std::to_string(*stock.available);
    json += "}";
  }
  json += "], \"patterns\": [";
  for (size_t i = 0; i < plan.patterns.size(); ++i) {
    const auto& pattern = plan.patterns[i];
    // The plan holds an index but the JSON names the label, so the second read must resolve that
    // label to the same index.
    json += std::string(i ? ", " : "") +
            "{\"stock\": " + JsonString(plan.stocks[pattern.stock].label) +
            ", \"repeat\": " + std::to_string(pattern.repeat) + ", \"pieces\": [";
    for (size_t k = 0; k < pattern.pieces.size(); ++k) {
      const auto& piece = pattern.pieces[k];
      json += std::string(k ? ", " : "") + "{\"length\": " + plan.formatLength(piece.length) +
              ", \"part\": " + JsonString(piece.part);
      if (piece.rgb) {
        // The buffer holds "#", six digits and the terminator; 0xFF prints as #0000FF.
        std::snprintf(colour, sizeof colour, "#%06X", *piece.rgb);
        json += ", \"colour\": \"" + std::string(colour) + "\"";
      }
      json += "}";
    }
    json += "]}";
  }
  return json + "]}";
}

inline void CheckSame(const RodDisplay::CutPlan& a, const RodDisplay::CutPlan& b) {
  bool same = a.title == b.title && a.unit == b.unit && a.decimals == b.decimals &&
              a.kerf == b.kerf && a.trim == b.trim && a.stocks.size() == b.stocks.size() &&
              a.patterns.size() == b.patterns.size();
  // Testing same first keeps the indexing in range, since it is true only if the sizes matched.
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
  if (!same) Fail("the plan written back as JSON reads as another plan");
}

// Reads the text, checks its messages, and reads the plan it gave once more from JSON.
inline void CheckReader(const uint8_t* data, size_t size, RodPlan::PlanFormat format) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = format == RodPlan::PlanFormat::Json ? "plan.json" : "plan.csv";
  const RodPlan::PlanFileRead read =
      RodPlan::ReadPlanText(QString::fromStdString(name), text, format);
  CheckMessages(read, text, name);
  // Text that is not UTF-8 would be altered by JsonString, and the comparison would then fail for
  // no fault of the reader.
  if (!read.plan || !TextsAreUtf8(*read.plan)) return;
  const std::string json = WriteJson(*read.plan);
  const RodPlan::PlanFileRead again =
      RodPlan::ReadPlanText("again.json", json, RodPlan::PlanFormat::Json);
  if (!again.plan) Fail("the plan written back as JSON does not read: " + json);
  CheckSame(*read.plan, *again.plan);
}

} // namespace fuzz
