// The allocated-memory read-out follows what the displays hold, and nothing outlives the form.

#include "FormFixture.h"
#include <RodDisplay/platform/alloc/Memory.h>

#include <cstdlib>
#include <string>

using namespace RodDisplay;

namespace {

// What the allocator's count may differ by once a run of displays is gone. Measured with 200
// displays, which hold about 26 MB (more than 125 KiB each in the rod's picture): the first run
// leaves some 22 KiB behind for good (the form's and the scroll box's lists keep their grown
// capacity, the font engine keeps its glyphs), a second run 2.6 KiB, every later one nothing.
// A display that left so much as one label behind would be over both limits.
constexpr int64_t FirstRunTolerance = 32 * 1024;
constexpr int64_t RepeatTolerance = 4 * 1024;

int64_t ReadOut(const TForm1& form) {
  const std::string prefix = "Allocated memory: ";
  const std::string& caption = form.Label2->Caption();
  EXPECT_EQ(caption.substr(0, prefix.size()), prefix);
  return std::stoll(caption.substr(prefix.size()));
}

} // namespace

TEST_F(FormTest, ClearingTwoHundredDisplaysBringsTheReadOutBack) {
  // The first display fills caches (fonts, glyphs) that stay for good.
  AddPattern();
  form->ClearBtn->Click();
  const int64_t before = ReadOut(*form);

  auto run = [&] {
    for (int32_t k = 0; k < 200; ++k)
      AddPattern();
    const int64_t full = ReadOut(*form);
    EXPECT_GT(full - before, 200 * 481 * 65 * 4);
    form->ClearBtn->Click();
    return ReadOut(*form);
  };
  const int64_t afterFirst = run();
  EXPECT_LE(std::llabs(afterFirst - before), FirstRunTolerance)
      << "before " << before << ", after " << afterFirst;
  const int64_t afterSecond = run();
  EXPECT_LE(std::llabs(afterSecond - afterFirst), RepeatTolerance)
      << "after the first run " << afterFirst << ", after the second " << afterSecond;
}

TEST(FormLifetime, DestroyingTheFormFreesEveryComponentAndDisplay) {
  ScriptedDialogs dialogs;
  ScopedDialogService installed(dialogs);
  auto run = [] {
    TForm1 form(nullptr);
    form.DrawRodsBtn->Click();
    for (int32_t k = 0; k < 20; ++k)
      form.StockDisplayBtn->Click();
  };
  run();
  const int64_t before = AllocMemSize();
  run();
  const int64_t after = AllocMemSize();
  EXPECT_LE(std::llabs(after - before), RepeatTolerance)
      << "before " << before << ", after " << after;
}
