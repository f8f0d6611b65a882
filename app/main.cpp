/*
 * Initialises the application before creating Form1, whose constructor loads controls, then runs
 * it.
 */
#include "Unit1.h"
#include <RodDisplay/platform/qt/Application.h>

using namespace RodDisplay;

int main() {
  Application().Initialize();
  Application().CreateForm(Form1);
  Application().Run();
}
