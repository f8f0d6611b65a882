#include "Unit1.h"
#include "qt/Application.h"

int main() {
  Application().Initialize();
  Application().CreateForm(Form1);
  Application().Run();
}
