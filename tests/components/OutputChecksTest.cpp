// Hostile outputs: every scale, size and count of a picture file, a page flow and a print is
// checked before anything is made, each failure raises an error naming its cause, and a file
// that was there before is left byte for byte as it was, with nothing beside it.

#include "RodFixture.h"
#include "support/ErrorMessage.h"

#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/pictures/ControlPainting.h>
#include <RodDisplay/platform/pictures/ControlPicture.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The controls the cases save: the test window's rod, a panel as large as a hostile layout may
// make one, an empty one, and a label whose caption is longer than a vector picture may hold.
struct Controls {
  Controls() {
    rod.rod->LoadLengths({3, 5, 8, 12, 19});
    rod.rod->DrawRod();
    huge->SetBounds(0, 0, 20000, 20000);
    empty->SetBounds(0, 0, 0, 10);
    longCaption->SetAutoSize(false);
    longCaption->SetBounds(0, 0, 400, 20);
    longCaption->SetCaption(std::string(40'100'000, 'x'));
  }

  RodFixture rod{481, 65};
  TPanel* huge = new TPanel(rod.owner.get());
  TPanel* empty = new TPanel(rod.owner.get());
  TLabel* longCaption = new TLabel(rod.owner.get());
};

struct OutputCase {
  const char* name;
  // Saves into the file of that name; the message is the error's after "Cannot write <path>: ".
  std::function<void(const Controls&, const std::string& path)> save;
  const char* message;
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

std::function<void(const Controls&, const std::string&)> RodPngAt(double scale) {
  return
      [scale](const Controls& c, const std::string& path) { SavePicture(*c.rod.rod, path, scale); };
}

// The contents of a file, or "(missing)".
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

TEST(OutputChecks, EachBadOutputIsAnErrorThatNamesItsCauseAndKeepsTheOldFile) {
  const OutputCase cases[] = {
      {"x.png", RodPngAt(0), "scale 0 is not above 0"},
      {"x.png", RodPngAt(-1), "scale -1 is not above 0"},
      {"x.png", RodPngAt(-0.5), "scale -0.5 is not above 0"},
      {"x.png", RodPngAt(NaN), "scale nan is not a number"},
      {"x.png", RodPngAt(Infinity), "scale inf is not finite"},
      {"x.png", RodPngAt(-Infinity), "scale -inf is not finite"},
      {"x.png", RodPngAt(100),
       "the picture would be 48100 x 6500 pixels, more than the 268435456 a picture may hold"},
      {"x.png", RodPngAt(1000),
       "the picture would be 481000 x 65000 pixels, more than the 268435456 a picture may hold"},
      {"x.png", RodPngAt(5e6),
       "the picture would be 2405000000 x 325000000 pixels, more than the 268435456 a picture "
       "may hold"},
      {"x.png", RodPngAt(1e300),
       "the picture would be 4.81e+302 x 6.5e+301 pixels, more than the 268435456 a picture "
       "may hold"},
      {"x.png", [](const Controls& c, const std::string& path) { SavePicture(*c.huge, path); },
       "the picture would be 20000 x 20000 pixels, more than the 268435456 a picture may hold"},
      {"x.png", [](const Controls& c, const std::string& path) { SavePicture(*c.empty, path); },
       "the picture is empty (0 x 10 pixels)"},
      {"x.svg", [](const Controls& c, const std::string& path) { SavePicture(*c.empty, path); },
       "the picture is empty (0 x 10 pixels)"},
      {"x.svg",
       [](const Controls& c, const std::string& path) { SavePicture(*c.longCaption, path); },
       "the drawing would hold 40100001 items, more than the 40000000 a vector picture may hold"},
      {"x.pdf",
       [](const Controls& c, const std::string& path) { SavePicture(*c.longCaption, path); },
       "the drawing would hold 40100001 items, more than the 40000000 a vector picture may hold"},
      {"x.bmp", [](const Controls& c, const std::string& path) { SavePicture(*c.rod.rod, path); },
       "the name must end in .png, .svg or .pdf"},
      {"pages.pdf", [](const Controls&, const std::string& path) { SavePictures({}, path); },
       "there are no pictures"},
      {"pages.png",
       [](const Controls& c, const std::string& path) { SavePictures({c.rod.rod}, path); },
       "pages are written only as PDF, so the name must end in .pdf"},
      {"pages.pdf",
       [](const Controls& c, const std::string& path) {
         SavePictures({c.rod.rod, nullptr}, path);
       },
       "control 2 of 2 in the list is missing (null)"},
      {"pages.pdf",
       [](const Controls& c, const std::string& path) {
         SavePictures({c.rod.rod, c.empty}, path);
       },
       "picture 2 of 2 is empty (0 x 10 pixels)"},
      {"pages.pdf",
       [](const Controls& c, const std::string& path) {
         SavePictures({c.rod.rod, c.longCaption}, path);
       },
       // The label's 40,100,001 and the rod's 26: itself, its 18 operations and its lengths' 7
       // digits.
       "the drawing would hold 40100027 items, more than the 40000000 a vector picture may "
       "hold"},
  };
  Controls controls;
  for (const OutputCase& c : cases) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(c.name);
    const QByteArray old = "the picture that was here before";
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(old);
    }
    const std::string name = path.toStdString();
    EXPECT_EQ(MessageOf([&] { c.save(controls, name); }),
              "Cannot write " + name + ": " + c.message);
    EXPECT_EQ(Contents(path), old) << c.message;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{c.name})
        << c.message;
  }
}

TEST(OutputChecks, PrintingChecksTheListBeforeAskingForAPrinter) {
  Controls controls;
  EXPECT_EQ(MessageOf([] { PrintPictures({}); }), "Cannot print: there are no pictures to print");
  EXPECT_EQ(MessageOf([&] {
              PrintPictures({controls.rod.rod, nullptr, controls.rod.rod});
            }),
            "Cannot print: control 2 of 3 in the list is missing (null)");
  EXPECT_EQ(MessageOf([] { SavePicturesAs({}, "Save all"); }),
            "Cannot save: there are no pictures to save");
}

TEST(OutputChecks, CopyingChecksTheScreensScaleAndSizeToo) {
  Controls controls;
  EXPECT_EQ(MessageOf([&] { FigureImage(ControlFigure(*controls.huge), 1, "Cannot copy"); }),
            "Cannot copy: the picture would be 20000 x 20000 pixels, more than the 268435456 a "
            "picture may hold");
  EXPECT_EQ(MessageOf([&] { FigureImage(ControlFigure(*controls.rod.rod), NaN, "Cannot copy"); }),
            "Cannot copy: scale nan is not a number");
}

// Each painting function given a painter that never began raises instead of reading through
// its missing engine.
TEST(OutputChecks, APainterThatDidNotBeginIsAnError) {
  Controls controls;
  const std::function<void(QPainter&)> uses[] = {
      [&](QPainter& p) { PaintControlTree(p, *controls.rod.panel, QGuiApplication::palette()); },
      [&](QPainter& p) { PaintImage(p, *controls.rod.rod); },
      [&](QPainter& p) { DrawTextLine(p, QPointF(0, 10), "text"); },
      [&](QPainter& p) { ControlFigure(*controls.rod.rod).Paint(p); },
  };
  for (const auto& use : uses) {
    QPainter idle;
    EXPECT_EQ(MessageOf([&] { use(idle); }), "Cannot paint: the painter has not begun");
  }
}

// A screen's painter at a scale whose replay would pass the picture limit: the image is replayed
// straight onto the screen instead of into a kept image of that size.
TEST(OutputChecks, AScaleTooLargeToKeepAReplayOfIsReplayedDirectly) {
  Controls controls;
  ImagePainter painter;
  for (const double scale : {1e5, 1e300}) {
    QImage screen(20, 20, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter on(&screen);
    on.scale(scale, scale);
    EXPECT_EQ(MessageOf([&] { painter.Paint(on, *controls.rod.rod, QRect(0, 0, 481, 65)); }),
              "no error")
        << scale;
    on.end();
    // The rod's background colour, enlarged over the whole screen, where Qt's coordinates still
    // reach; far beyond them it paints nothing, and nothing fails.
    if (scale < 1e10) {
      EXPECT_EQ(screen.pixel(10, 10), QColor(ToQColor(clBtnFace)).rgb());
    }
  }
}

// Sizes and places at the ends of the 32-bit range: nothing overflows (UBSan would abort), what
// shows is painted, and a page flow gives a figure as tall as the range one page of its own.
TEST(OutputChecks, ControlsAtTheEndsOfThe32BitRangeAreSavedWithoutOverflow) {
  RodFixture rod{481, 65};
  rod.rod->LoadLengths({3, 5, 8});
  rod.rod->DrawRod();
  auto* child = new TPanel(rod.owner.get());
  child->SetParent(rod.panel);
  child->SetBounds(INT32_MAX - 1, INT32_MIN, INT32_MIN, INT32_MAX);
  auto* tall = new TPanel(rod.owner.get());
  tall->SetBounds(0, 0, 100, INT32_MAX);
  auto* far = new TPanel(rod.owner.get());
  far->SetParent(tall);
  far->SetBounds(INT32_MAX - 10, INT32_MAX - 10, INT32_MAX, INT32_MAX);
  QTemporaryDir folder;
  for (const char* name : {"rod.png", "rod.svg", "rod.pdf"})
    EXPECT_EQ(MessageOf([&] { SavePicture(*rod.panel, folder.filePath(name).toStdString(), 2); }),
              "no error")
        << name;
  const std::string pages = folder.filePath("pages.pdf").toStdString();
  EXPECT_EQ(MessageOf([&] { SavePictures({rod.panel, tall, rod.panel}, pages); }), "no error");
  EXPECT_GT(QFile(QString::fromStdString(pages)).size(), 0);
}

// A chain of panels, each on the one before it, saved whole. Painted by a recursion that saved
// the painter's state and clipped at each level, time and memory grew with the square of the
// depth: 5,000 levels took 1.3 s and 2 GB, and this depth would take 400 times that. Painted in
// a loop, with one saved state and one clip at a time, it takes about half a second, and the
// deepest panel shows.
TEST(OutputChecks, AChainOfPanelsFarDeeperThanTheStackIsSavedWhole) {
  constexpr int32_t Depth = 100000;
  TComponent owner(nullptr);
  auto* root = new TPanel(&owner);
  root->SetBounds(0, 0, 40, 30);
  TPanel* parent = root;
  for (int32_t level = 1; level < Depth; ++level) {
    // Each level owned by the one above, so that no owner's list grows long.
    auto* panel = new TPanel(parent);
    panel->SetParent(parent);
    panel->SetBounds(level % 2 == 1 ? 1 : -1, 0, 40, 30);
    parent = panel;
  }
  parent->SetColor(0x3366CC);
  QTemporaryDir folder;
  const QString path = folder.filePath("chain.png");
  SavePicture(*root, path.toStdString());
  const QImage saved(path);
  ASSERT_EQ(saved.size(), QSize(40, 30));
  EXPECT_EQ(saved.pixel(20, 15) & 0xFFFFFFu, RGBToPixel(0x3366CC) & 0xFFFFFFu);
  delete root;
}

} // namespace
