/*
 * Writes lines to a stream, escaping each before it is encoded, and flushes once after the last.
 */
#include "ConsoleText.h"

namespace RodPlan {

void PrintLines(FILE* stream, const QStringList& lines) {
  for (const QString& line : lines) {
    const QByteArray bytes = EscapeControls(line).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
  }
  std::fflush(stream);
}

} // namespace RodPlan
