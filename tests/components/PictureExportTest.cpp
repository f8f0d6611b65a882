// Saving the components' pictures without a window: PNG, SVG and PDF of a rod, checked against
// the rod's bitmap after rendering them with the desktop's own renderers (rsvg-convert,
// pdftoppm); a PDF of many pattern displays, none broken across pages; and writes that fail
// without leaving anything behind.

#include "RodFixture.h"
#include "support/PictureCompare.h"
#include "support/PrototypePanel.h"

#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <RodDisplay/platform/controls/Label.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs a command line tool; false (with its messages added to the failure) when it fails.
::testing::AssertionResult RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return ::testing::AssertionFailure()
           << program.toStdString() << " failed: " << process.readAllStandardError().toStdString()
           << process.errorString().toStdString();
  return ::testing::AssertionSuccess();
}

// The rendered picture's top left part the size of `expected`, for renderers that round the page
// size up to whole points.
QImage Cropped(const QImage& rendered, const QImage& expected) {
  return rendered.copy(0, 0, expected.width(), expected.height());
}

class PictureExport : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    rod_.rod->LoadLengths({3, 5, 8, 12, 19});
    rod_.rod->DrawRod();
  }

  std::string PathOf(const QString& name) const { return folder_.filePath(name).toStdString(); }
  QImage Bitmap() const { return ToQImage(*rod_.rod->Picture()); }

  QTemporaryDir folder_;
  RodFixture rod_{361, 65, clRed, 0xD2FFFF};
};

TEST_F(PictureExport, PngAt1xIsTheBitmap) {
  SavePicture(*rod_.rod, PathOf("rod.png"));
  QImage saved(folder_.filePath("rod.png"));
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == Bitmap());
}

TEST_F(PictureExport, PngAtScaleIsTheRodPaintedLarger) {
  SavePicture(*rod_.rod, PathOf("rod@2.png"), 2);
  QImage saved(folder_.filePath("rod@2.png"));
  ASSERT_EQ(saved.size(), QSize(722, 130));
  std::string why;
  EXPECT_TRUE(WithinAPixel(saved.scaled(361, 65, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                           Bitmap(), why))
      << why;
}

// Twelve pattern displays made from a prototype panel of the test window's size, as the pattern
// command makes them.
struct TwelveDisplays {
  TwelveDisplays() {
    prototype->SetColor(PanelColor);
    prototype->SetVisible(false);
    for (int32_t i = 1; i <= 12; ++i) {
      auto* display = new TDisplayPattern(prototype);
      display->SetTop((i - 1) * 126);
      display->ShowPattern({1, i, 7, 20}, "Pattern " + std::to_string(i), "Cut 3 of these");
      displays.push_back(display);
    }
  }

  static constexpr TColor PanelColor = 0xE0C8A0;
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TPanel* parent = new TPanel(owner.get());
  TPanel* prototype = MakePrototypePanel(*owner, *parent, {0, 0, 513, 121}, TestWindowParts());
  std::vector<const TControl*> displays;
};

// Saves the control as SVG and PDF, renders both with the desktop's renderers and compares them
// with `expected`. Both must be vector pictures: no embedded image, the texts as text.
void ExpectVectorPicturesMatch(const QTemporaryDir& folder, const TControl& control,
                               const QImage& expected, const QString& name,
                               const QStringList& texts) {
  const QString svg = folder.filePath(name + ".svg"), pdf = folder.filePath(name + ".pdf");
  SavePicture(control, svg.toStdString());
  SavePicture(control, pdf.toStdString());
  ASSERT_TRUE(RunTool("rsvg-convert", {"-o", folder.filePath(name + "-svg.png"), svg}));
  ASSERT_TRUE(RunTool("pdftoppm",
                      {"-r", "96", "-png", "-singlefile", pdf, folder.filePath(name + "-pdf")}));
  for (const QString& rendered : {name + "-svg", name + "-pdf"}) {
    const QImage image = Cropped(QImage(folder.filePath(rendered + ".png")), expected);
    const std::string saved = SaveTestImage(image, "export-" + rendered.toStdString());
    std::string why;
    EXPECT_TRUE(WithinAPixel(image, expected, why))
        << rendered.toStdString() << ": " << why << "; see " << saved;
  }

  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString drawing = QString::fromUtf8(file.readAll());
  EXPECT_FALSE(drawing.contains("<image")) << "the SVG embeds a bitmap";
  // The SVG's texts, in the order drawn.
  QString svgText;
  for (const QRegularExpressionMatch& match :
       QRegularExpression(">([^<]*)</text>").globalMatch(drawing))
    svgText += match.captured(1);
  QProcess pdftotext;
  pdftotext.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
  for (const QString& text : texts) {
    EXPECT_TRUE(svgText.contains(text)) << text.toStdString() << " in the SVG";
    EXPECT_TRUE(pdfText.contains(text)) << text.toStdString() << " in the PDF";
  }
}

TEST_F(PictureExport, SvgAndPdfOfARodRenderWithinAPixelOfItsBitmap) {
  ExpectVectorPicturesMatch(folder_, *rod_.rod, Bitmap(), "rod", {"3", "5", "8", "12", "19"});
}

TEST_F(PictureExport, SvgAndPdfOfAPatternDisplayRenderWithinAPixelOfItsPng) {
  TwelveDisplays twelve;
  const TControl& display = *twelve.displays.front();
  SavePicture(display, PathOf("display.png"));
  const QImage expected =
      QImage(folder_.filePath("display.png")).convertToFormat(QImage::Format_RGB32);
  ExpectVectorPicturesMatch(folder_, display, expected, "display",
                            {"Pattern 1", "Cut 3 of these", "20"});
}

// In an SVG a line is one text element, searchable whole, whose characters are each placed at
// the x that Qt's layout of the whole line gives it, kerning included.
TEST_F(PictureExport, SvgTextIsPlacedWhereQtLaysOutTheWholeLine) {
  TComponent owner(nullptr);
  auto* label = new TLabel(&owner);
  const QString caption = "AVAWAY To.Ta Wa, LT: fi ff 0123456789 AVAVAV";
  label->SetCaption(caption.toStdString());
  label->SetBounds(0, 0, 600, 20);
  SavePicture(*label, PathOf("line.svg"));
  QFile file(folder_.filePath("line.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader reader(file.readAll());
  QStringList texts, xs;
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text") {
      xs = reader.attributes().value("x").toString().split(' ');
      texts << reader.readElementText();
    }
  ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  ASSERT_EQ(texts, QStringList{caption}) << "one text element for the line";
  ASSERT_EQ(xs.size(), caption.size());
  const QFontMetricsF metrics(ToQFont(label->Font()));
  for (qsizetype index = 0; index < caption.size(); ++index)
    EXPECT_NEAR(xs[index].toDouble(), metrics.horizontalAdvance(caption.left(index)), 0.01)
        << "character " << index;
}

// Captions may hold characters that XML cannot (control characters, a lone surrogate): the SVG
// leaves them out and stays a well-formed document, with the rest of each caption in it. Found
// by the output fuzzer (fuzz/corpus/output/regression-svg-control-character).
TEST_F(PictureExport, SvgOfCaptionsWithControlCharactersIsWellFormedXml) {
  TComponent owner(nullptr);
  auto* panel = new TPanel(&owner);
  panel->SetBounds(0, 0, 300, 80);
  panel->SetCaption("Pan\x01"
                    "el\x1b");
  auto* line = new TLabel(&owner);
  line->SetParent(panel);
  line->SetBounds(4, 4, 200, 13);
  line->SetCaption(std::string("One\0line", 8) + "\x7f\xed\xa0\x80");
  auto* wrapped = new TLabel(&owner);
  wrapped->SetParent(panel);
  wrapped->SetAutoSize(false);
  wrapped->SetWordWrap(true);
  wrapped->SetBounds(4, 40, 200, 30);
  wrapped->SetCaption("Two\x02 lines\x03");
  SavePicture(*panel, PathOf("control.svg"));
  QFile file(folder_.filePath("control.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray drawing = file.readAll();
  QXmlStreamReader reader(drawing);
  QString text;
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::Characters) text += reader.text();
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  for (const char* shown : {"Panel", "O", "e", "l", "Two lines"})
    EXPECT_TRUE(text.contains(shown)) << shown << " in " << text.toStdString();
}

// The heights of the runs of the colour down one column of the page.
std::vector<int> RunsDown(const QImage& page, int column, QRgb colour) {
  std::vector<int> runs;
  int run = 0;
  for (int y = 0; y < page.height(); ++y) {
    if ((page.pixel(column, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) {
      ++run;
      continue;
    }
    if (run > 0) runs.push_back(run);
    run = 0;
  }
  if (run > 0) runs.push_back(run);
  return runs;
}

// Renders the PDF's pages at 96 dots to the inch, one pixel per display pixel, and counts the
// displays shown whole: down a column through each display's left margin, inside its bevel and
// clear of its parts, a display's run of panel colour is its whole height less the bevel, and a
// display cut by a page's edge would leave a shorter run.
void ExpectTwelveWholeDisplays(const QTemporaryDir& folder, const QString& pdf, double marginMm) {
  const QString prefix = QFileInfo(pdf).baseName();
  ASSERT_TRUE(
      RunTool("pdftoppm", {"-r", "96", "-png", folder.filePath(pdf), folder.filePath(prefix)}));
  const QStringList pages = QDir(folder.path()).entryList({prefix + "-*.png"}, QDir::Files);
  ASSERT_GE(pages.size(), 2) << "twelve displays fill more than one page";
  const QRgb panel = RGBToPixel(TwelveDisplays::PanelColor);
  const int column = static_cast<int>(std::lround(marginMm / 25.4 * 96)) + 4;
  int whole = 0;
  for (const QString& name : pages) {
    const QImage page(folder.filePath(name));
    const std::string saved = SaveTestImage(page, QFileInfo(name).baseName().toStdString());
    for (int run : RunsDown(page, column, panel)) {
      EXPECT_NEAR(run, 119, 1) << "see " << saved;
      ++whole;
    }
  }
  EXPECT_EQ(whole, 12);
}

TEST_F(PictureExport, PdfOfTwelveDisplaysBreaksNoneAcrossPages) {
  TwelveDisplays twelve;
  SavePictures(twelve.displays, PathOf("patterns.pdf"));
  ExpectTwelveWholeDisplays(folder_, "patterns.pdf", 15);
}

// As on a printer: the device's own resolution and paper, the figures scaled to it.
TEST_F(PictureExport, PagesAtAPrintersResolutionBreakNoDisplay) {
  TwelveDisplays twelve;
  {
    QPdfWriter printer(folder_.filePath("printed.pdf"));
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    std::vector<TFigure> figures;
    for (const TControl* display : twelve.displays)
      figures.push_back(ControlFigure(*display));
    PaintPages(printer, figures, "Cannot print");
  }
  ExpectTwelveWholeDisplays(folder_, "printed.pdf", 10);
}

// The runs of the colour along one row of the page.
std::vector<int> RunsAcross(const QImage& page, int row, QRgb colour) {
  return RunsDown(page.transformed(QTransform(0, 1, 1, 0, 0, 0)), row, colour);
}

// On A4 with margins of 15 mm, at 96 dots to the inch, the printable area is 680 x 1009 pixels.
// A panel ten times taller than wide is scaled down to that height, its width with it; the one
// after it, which fits, starts the next page at its own size.
TEST_F(PictureExport, AFigureTallerThanAPageIsScaledDownToFillOne) {
  TComponent owner(nullptr);
  auto* tall = new TPanel(&owner);
  tall->SetBounds(0, 0, 300, 3000);
  tall->SetColor(TwelveDisplays::PanelColor);
  auto* small = new TPanel(&owner);
  small->SetBounds(0, 0, 200, 100);
  small->SetColor(TwelveDisplays::PanelColor);
  SavePictures({tall, small}, PathOf("tall.pdf"));
  ASSERT_TRUE(RunTool(
      "pdftoppm", {"-r", "96", "-png", folder_.filePath("tall.pdf"), folder_.filePath("tall")}));
  const QImage first(folder_.filePath("tall-1.png")), second(folder_.filePath("tall-2.png"));
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  SaveTestImage(first, "export-tall-page-1");
  const QRgb panel = RGBToPixel(TwelveDisplays::PanelColor);
  const int margin = static_cast<int>(std::lround(15 / 25.4 * 96));
  // Inside the bevel, which the scale makes thinner than a pixel.
  const std::vector<int> down = RunsDown(first, margin + 20, panel);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_NEAR(down[0], 1009, 3);
  const std::vector<int> across = RunsAcross(first, margin + 500, panel);
  ASSERT_EQ(across.size(), 1u);
  EXPECT_NEAR(across[0], 1009 / 10, 3);
  const std::vector<int> next = RunsDown(second, margin + 20, panel);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_NEAR(next[0], 98, 1);
}

TEST_F(PictureExport, AFailedWriteLeavesNothingBehind) {
  // The name is taken by a folder: the picture is written beside it, and the rename fails.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("taken.pdf"));
  const QStringList before = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden);
  for (const std::string& path : {PathOf("taken.pdf"), PathOf("missing/rod.svg")}) {
    try {
      SavePicture(*rod_.rod, path);
      ADD_FAILURE() << path << " was written";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message().rfind("Cannot write " + path + ": ", 0), 0u) << error.Message();
    }
  }
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

TEST_F(PictureExport, OnlyKnownFileTypesAreWritten) {
  EXPECT_THROW(SavePicture(*rod_.rod, PathOf("rod.bmp")), Exception);
  EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

} // namespace
