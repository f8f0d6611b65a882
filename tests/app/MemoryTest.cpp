// The allocated-memory read-out follows what the displays hold, and nothing outlives the form.

#include "runtime/Memory.h"
#include "FormFixture.h"

#include <cstdlib>
#include <string>

namespace {

// Bytes that may stay allocated or be given back beyond what a run of displays took. The
// allocator's count moves by a few hundred bytes between identical runs (measured: within
// 1 KiB); a single display holds more than 125 KiB in its rod's picture alone.
constexpr int64_t Tolerance = 4096;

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

  for (int32_t k = 0; k < 200; ++k)
    AddPattern();
  const int64_t full = ReadOut(*form);
  EXPECT_GT(full - before, 200 * 481 * 65 * 4);

  form->ClearBtn->Click();
  const int64_t after = ReadOut(*form);
  EXPECT_LE(std::llabs(after - before), Tolerance) << "before " << before << ", after " << after;
}

TEST(FormLifetime, DestroyingTheFormFreesEveryComponentAndDisplay) {
  ScriptedDialogs dialogs;
  SetDialogService(&dialogs);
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
  SetDialogService(nullptr);
  EXPECT_LE(std::llabs(after - before), Tolerance) << "before " << before << ", after " << after;
}
