// The scroll box's context menu: all pattern displays saved as one PDF or printed, flowed down
// the pages. The displays are taken from the form's list, not from the widgets on the screen.

#include "Unit1.h"

#include <RodDisplay/platform/pictures/ControlPicture.h>

void TForm1::SaveAllPatternsClick(TObject* /*Sender*/) {
  SavePicturesAs(PatternDisplays(), "Save all patterns as PDF");
}

void TForm1::PrintAllPatternsClick(TObject* /*Sender*/) {
  PrintPictures(PatternDisplays());
}

std::vector<const TControl*> TForm1::PatternDisplays() const {
  return std::vector<const TControl*>(Patterns.begin(), Patterns.end());
}
