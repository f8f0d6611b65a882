#pragma once
// Reading a plan from a text in a test: the model, or the message lines as rodplan prints them.

#include <RodDisplay/planfile/PlanFile.h>

#include <string>
#include <vector>

inline RodDisplay::PlanFileRead ReadText(const std::string& text, RodDisplay::PlanFormat format) {
  const QString name = format == RodDisplay::PlanFormat::Json ? "plan.json" : "plan.csv";
  return RodDisplay::ReadPlanText(name, text, format);
}

inline std::vector<std::string> MessagesOf(const std::string& text, RodDisplay::PlanFormat format) {
  std::vector<std::string> lines;
  for (const QString& line : ReadText(text, format).messages)
    lines.push_back(line.toStdString());
  return lines;
}
