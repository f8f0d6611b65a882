// A program with no QApplication (a tool that only draws rods) and no dialog service gets the
// components' messages on Qt's warning channel: no message box, no error. Its own entry point
// runs a QGuiApplication, which the fonts need, and no QApplication.

#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

std::vector<std::string> warnings;

void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtWarningMsg) warnings.push_back(text.toStdString());
}

TEST(FallbackDialogs, WithoutAQApplicationTheMessageIsAWarning) {
  TComponent owner(nullptr);
  auto* prototype = new TPanel(&owner);
  warnings.clear();
  QtMessageHandler previous = qInstallMessageHandler(Keep);
  TDisplayPattern* display = nullptr;
  try {
    display = new TDisplayPattern(prototype);
  } catch (const Exception& error) {
    ADD_FAILURE() << error.Message();
  }
  qInstallMessageHandler(previous);
  EXPECT_NE(display, nullptr);
  EXPECT_EQ(warnings,
            std::vector<std::string>{
                "TPatternDisplay creation failed: Prototype panel must contain a TImage and 2 "
                "TLabel controls, one with caption or name beginning with \"P\"  the other with "
                "\"N\""});
}

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
