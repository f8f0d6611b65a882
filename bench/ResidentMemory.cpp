// Run by the resident-memory figure as a fresh process: shows the test window on the offscreen
// platform, reads the resident set, clicks the pattern command as often as its argument says
// (letting each click's events run, as a user's would), reads it again, clicks Clear and reads it
// a last time. Prints the count of displays made and the three figures in bytes, one line.

#include "Unit1.h"
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <unistd.h>

using namespace RodDisplay;

namespace {

long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

void Press(TButton* button) {
  static_cast<QPushButton*>(QtPeer::Of(button)->Widget())->click();
  Application().ProcessMessages();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const long displays = std::atol(argv[1]);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application().Initialize();
  auto form = std::make_unique<TForm1>(nullptr);
  form->Show();
  Application().ProcessMessages();

  const long long before = ResidentBytes();
  for (long k = 0; k < displays; ++k)
    Press(form->StockDisplayBtn);
  const long long full = ResidentBytes();
  const int32_t made = form->ScrollBox1->ControlCount() - 1;
  Press(form->ClearBtn);
  const long long cleared = ResidentBytes();
  std::printf("%d %lld %lld %lld\n", made, before, full, cleared);
}
