// The example rod_png, built against the installed package, writes the rod the components draw
// for the same size and lengths: silver on white, seen from the left, with its labels.

#include "support/Lengths.h"
#include "support/Png.h"
#include "support/RodPicture.h"

#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

struct Outcome {
  int exitCode;
  std::string errors;
};

// Runs the example to its end and collects what the tests judge it by: the exit code and the error
// stream.
Outcome RodPng(const QStringList& arguments) {
  const char* program = std::getenv("ROD_PNG_PROGRAM");
  // ADD_FAILURE marks the test as failed but does not return, so the call below still needs a
  // program name and falls back to a plain one.
  if (!program) ADD_FAILURE() << "ROD_PNG_PROGRAM must name the example program rod_png";
  QProcess process;
  process.start(QString::fromLocal8Bit(program ? program : "rod_png"), arguments);
  // The limit is in milliseconds, so half a minute.
  process.waitForFinished(30000);
  return {process.exitCode(), process.readAllStandardError().toStdString()};
}

struct Case {
  int32_t width;
  int32_t height;
  std::vector<int32_t> lengths;
};

TEST(InstalledExample, WritesTheRodTheComponentsDraw) {
  const Case cases[] = {
      {481, 65, {2, 7, 9, 15, 20}}, // a pattern display's rod
      {800, 65, {3, 5, 8, 12, 19}}, // too low for its thickness: fitted
      {700, 100, {47}},             // one piece
      {241, 49, {1, 2, 4, 5}},      // small
  };
  // The folder and the pictures in it are deleted when this object goes out of scope at the end of
  // the test.
  QTemporaryDir folder;
  for (const Case& c : cases) {
    // The size is the only thing that tells the files apart, for instance example-481x65, so each
    // case needs a size of its own.
    const std::string name = "example-" + std::to_string(c.width) + "x" + std::to_string(c.height);
    const QString path = folder.filePath(QString::fromStdString(name + ".png"));
    QStringList arguments = {path, QString::number(c.width), QString::number(c.height)};
    for (int32_t length : c.lengths)
      arguments << QString::number(length);
    const TRodLengths lengths = ToLengths(c.lengths);
    const Outcome run = RodPng(arguments);
    // Without a successful run there is no picture to read, so the test stops here and shows the
    // program's own error text.
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.errors;

    const TBitmap expected = DrawnRod(c.width, c.height, lengths, {clSilver, clWhite, true});
    const TBitmap written = FromQImage(QImage(path));
    // Sizes are asserted before the pixels are compared, so a wrong size is reported as such.
    ASSERT_EQ(written.Width(), c.width) << name;
    ASSERT_EQ(written.Height(), c.height) << name;
    const int64_t differing = DifferingPixels(written, expected);
    // Only the expected picture is kept, and only on a difference; the written one goes with the
    // temporary folder.
    if (differing != 0) SaveTestPicture(expected, name + "-expected");
    EXPECT_EQ(differing, 0) << name;
  }
}

TEST(InstalledExample, ReportsTheComponentsErrorsAndBadArguments) {
  QTemporaryDir folder;
  const QString path = folder.filePath("rod.png");
  // The lengths 4 and -4 are valid numbers that add up to 0, so the failure comes from dividing by
  // the total and exits with 1. An argument that is no number, below, exits with 2 and the usage
  // text.
  const Outcome zeroTotal = RodPng({path, "481", "65", "4", "-4"});
  EXPECT_EQ(zeroTotal.exitCode, 1);
  EXPECT_NE(zeroTotal.errors.find("rod_png: Floating point division by zero"), std::string::npos)
      << zeroTotal.errors;
  const Outcome notANumber = RodPng({path, "481", "65", "4", "x"});
  EXPECT_EQ(notANumber.exitCode, 2);
  EXPECT_NE(notANumber.errors.find("usage: rod_png"), std::string::npos) << notANumber.errors;
}

} // namespace
