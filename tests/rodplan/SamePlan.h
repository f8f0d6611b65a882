/*
 * Compares plans from the outside in: the plan's own settings, then its order, its stock kinds,
 * and each pattern with its pieces. A differing value is reported and the comparison goes on,
 * while lists of different sizes end it at once. Lists are compared by index, so the same entries
 * in another order count as different.
 */
#pragma once
// Two plans the same field by field, each difference named by where it lies.

#include <RodDisplay/plan/CutPlan.h>

#include <gtest/gtest.h>

// Returns void because ASSERT_EQ needs it. A failed ASSERT_EQ leaves only this function, so the
// calling test goes on after it.
inline void ExpectSamePlan(const RodDisplay::CutPlan& a, const RodDisplay::CutPlan& b) {
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.unit, b.unit);
  EXPECT_EQ(a.decimals, b.decimals);
  EXPECT_EQ(a.kerf, b.kerf);
  EXPECT_EQ(a.trim, b.trim);
  EXPECT_EQ(a.keepLength, b.keepLength);
  // The loop counts over b and indexes both lists, so a shorter a would be read past its end
  // without this stop.
  ASSERT_EQ(a.ordered.size(), b.ordered.size());
  for (size_t o = 0; o < b.ordered.size(); ++o) {
    EXPECT_EQ(a.ordered[o].part, b.ordered[o].part) << "ordered " << o;
    EXPECT_EQ(a.ordered[o].length, b.ordered[o].length) << "ordered " << o;
    EXPECT_EQ(a.ordered[o].quantity, b.ordered[o].quantity) << "ordered " << o;
  }
  ASSERT_EQ(a.stocks.size(), b.stocks.size());
  for (size_t s = 0; s < b.stocks.size(); ++s) {
    EXPECT_EQ(a.stocks[s].length, b.stocks[s].length) << "stock " << s;
    EXPECT_EQ(a.stocks[s].label, b.stocks[s].label) << "stock " << s;
    EXPECT_EQ(a.stocks[s].available, b.stocks[s].available) << "stock " << s;
  }
  ASSERT_EQ(a.patterns.size(), b.patterns.size());
  for (size_t i = 0; i < b.patterns.size(); ++i) {
    const auto &got = a.patterns[i], &want = b.patterns[i];
    EXPECT_EQ(got.stock, want.stock) << "pattern " << i;
    EXPECT_EQ(got.repeat, want.repeat) << "pattern " << i;
    ASSERT_EQ(got.pieces.size(), want.pieces.size()) << "pattern " << i;
    for (size_t k = 0; k < want.pieces.size(); ++k) {
      EXPECT_EQ(got.pieces[k].length, want.pieces[k].length) << "pattern " << i << " piece " << k;
      EXPECT_EQ(got.pieces[k].part, want.pieces[k].part) << "pattern " << i << " piece " << k;
      EXPECT_EQ(got.pieces[k].rgb, want.pieces[k].rgb) << "pattern " << i << " piece " << k;
    }
  }
}
