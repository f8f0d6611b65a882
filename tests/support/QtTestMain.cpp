// Test entry point: a QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) for fonts,
// widgets and images, then GoogleTest.

#include <RodDisplay/platform/qtdraw/QtFontEngine.h>

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  RodDisplay::UseQtFonts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
