#pragma once
// What a PDF shows, read back by Debian's tools: its words with their boxes (pdftotext -bbox),
// its pages as pictures (pdftoppm) and the QR codes in pictures (zbarimg).

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct PdfWord {
  int page = 0;
  QRectF box;
  QString text;
};

// Every word of every page, in points from the page's top left, ordered by page, then line
// (top), then left edge.
std::vector<PdfWord> ReadWords(const QString& pdf);

// The page (from 0) at `dpi`; a null image when pdftoppm fails.
QImage RenderPage(const QString& pdf, int page, int dpi);

// The text of the QR code zbarimg finds in the picture file; none where it finds none.
std::optional<QString> DecodeQrCode(const QString& png);
