#include "ConsoleText.h"

namespace RodPlan {

namespace {

// The characters that change how the text around them is ordered or joined on screen.
bool IsBidiControl(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

QString Hex(unsigned value, int digits) {
  return QString::number(value, 16).rightJustified(digits, u'0');
}

} // namespace

QString EscapeControls(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code < 0x20 || code == 0x7F)
      shown += QStringLiteral("\\x") + Hex(code, 2);
    else if ((code >= 0x80 && code < 0xA0) || IsBidiControl(code) || code == 0x2028 ||
             code == 0x2029)
      shown += QStringLiteral("\\u") + Hex(code, 4);
    else
      shown += c;
  }
  return shown;
}

void PrintLines(FILE* stream, const QStringList& lines) {
  for (const QString& line : lines) {
    const QByteArray bytes = EscapeControls(line).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
  }
  std::fflush(stream);
}

} // namespace RodPlan
