/*
 * Runs the command-line tools pdftotext, pdftoppm and zbarimg and turns what they produce into
 * words, pictures and decoded text. The three readers share Run, which hands back a program's
 * standard output and, where asked, its exit code. The tools have to be found on the search path.
 */
#include "plansheets/PdfReading.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Gives no output and leaves status as it was when the program fails to start, crashes or runs
// over two minutes; callers that ask for it therefore begin at -1, which reads as failure.
QByteArray Run(const QString& program, const QStringList& arguments, int* status = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return {};
  if (status) *status = process.exitCode();
  return process.readAllStandardOutput();
}

} // namespace

std::vector<PdfWord> ReadWords(const QString& pdf) {
  QXmlStreamReader xml(
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
  std::vector<PdfWord> words;
  // Starts below 0 so that the first page element makes it 0.
  int page = -1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) ++page;
    if (xml.name() != QLatin1String("word")) continue;
    const QXmlStreamAttributes a = xml.attributes();
    const double left = a.value(QLatin1String("xMin")).toDouble();
    const double top = a.value(QLatin1String("yMin")).toDouble();
    const QRectF box(QPointF(left, top), QPointF(a.value(QLatin1String("xMax")).toDouble(),
                                                 a.value(QLatin1String("yMax")).toDouble()));
    // readElementText moves the reader on to the word's end, so the attributes are taken before
    // it.
    words.push_back({page, box, xml.readElementText()});
  }
  std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    if (a.page != b.page) return a.page < b.page;
    // Words of one line share their middle within a point or two.
    if (std::abs(a.box.center().y() - b.box.center().y()) > 2)
      return a.box.center().y() < b.box.center().y();
    return a.box.left() < b.box.left();
  });
  return words;
}

QImage RenderPage(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString stem = dir.filePath(QStringLiteral("page"));
  int status = -1;
  // With -singlefile the picture is named stem.png, with no page number added; pdftoppm counts
  // pages from 1.
  Run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
       QString::number(dpi), QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
       QString::number(page + 1), pdf, stem},
      &status);
  return status == 0 ? QImage(stem + QStringLiteral(".png")) : QImage();
}

std::optional<QString> DecodeQrCode(const QString& png) {
  // Raw, one picture a run: zbarimg's XML gives non-ASCII bytes of binary data mangled.
  int status = -1;
  QByteArray text =
      Run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png}, &status);
  if (status != 0 || !text.endsWith('\n')) return std::nullopt;
  // Drops only the line end zbarimg adds; line breaks within the label's own text stay.
  text.chop(1);
  return QString::fromUtf8(text);
}
