// The scroll box keeps its children's tops measured from the visible top, lets its range follow
// the visible children only, scrolls by the least distance, and gives peers only to the children
// near its view.

#include "support/ScopedServices.h"
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/WidgetSet.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace RodDisplay;

namespace {

// A box 401 high (397 inside its border) with a hidden prototype panel at the top and room for
// displays 121 high stacked 5 apart, as the test window uses it.
class ScrollBoxTest : public ::testing::Test {
protected:
  ScrollBoxTest() {
    box.SetBounds(240, 96, 537, 401);
    prototype = AddPanel(0);
    prototype->SetVisible(false);
  }

  TPanel* AddPanel(int32_t top) {
    auto* panel = new TPanel(&owner);
    panel->SetBounds(0, top, 513, 121);
    panel->SetParent(&box);
    return panel;
  }

  // Adds a display below the previous ones, wherever the box is scrolled, and shows it.
  TPanel* AddDisplay() {
    TPanel* panel = AddPanel(nextTop - box.VertScrollBar.Position());
    nextTop += 126;
    box.ScrollInView(panel);
    return panel;
  }

  std::vector<int32_t> Tops() const {
    std::vector<int32_t> tops;
    for (int32_t i = 0; i < box.ControlCount(); ++i)
      tops.push_back(box.Controls(i)->Top());
    return tops;
  }

  TComponent owner{nullptr};
  TScrollBox box{&owner};
  TPanel* prototype = nullptr;
  int32_t nextTop = 0;
};

TEST_F(ScrollBoxTest, RangeFollowsTheVisibleChildrenOnly) {
  EXPECT_EQ(box.ClientHeight(), 397);
  EXPECT_EQ(box.VertScrollBar.Range(), 0) << "the hidden prototype does not count";
  EXPECT_FALSE(box.VertScrollBar.Shown());

  TPanel* first = AddPanel(0);
  EXPECT_EQ(box.VertScrollBar.Range(), 121);
  AddPanel(126);
  AddPanel(252);
  EXPECT_EQ(box.VertScrollBar.Range(), 373);
  EXPECT_FALSE(box.VertScrollBar.Shown()) << "three displays fit";
  EXPECT_EQ(box.ClientWidth(), 533);

  TPanel* fourth = AddPanel(378);
  EXPECT_EQ(box.VertScrollBar.Range(), 499);
  EXPECT_TRUE(box.VertScrollBar.Shown());
  EXPECT_EQ(box.VertScrollBar.MaxPosition(), 102);
  EXPECT_EQ(box.ClientWidth(), 533 - TScrollBox::ScrollBarWidth);

  fourth->SetVisible(false);
  EXPECT_EQ(box.VertScrollBar.Range(), 373);
  first->SetHeight(500);
  EXPECT_EQ(box.VertScrollBar.Range(), 500);
}

TEST_F(ScrollBoxTest, PositionMovesEveryChildHiddenOnesToo) {
  for (int32_t i = 0; i < 4; ++i)
    AddPanel(i * 126);
  box.VertScrollBar.SetPosition(60);
  EXPECT_EQ(Tops(), (std::vector<int32_t>{-60, -60, 66, 192, 318}));
  EXPECT_EQ(box.VertScrollBar.Range(), 499) << "the range is in unscrolled terms";

  box.VertScrollBar.SetPosition(1000);
  EXPECT_EQ(box.VertScrollBar.Position(), 102) << "held within the range";
  box.VertScrollBar.SetPosition(-5);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(Tops(), (std::vector<int32_t>{0, 0, 126, 252, 378}));
}

TEST_F(ScrollBoxTest, ScrollInViewMovesTheLeastDistance) {
  AddDisplay();
  AddDisplay();
  AddDisplay();
  EXPECT_EQ(box.VertScrollBar.Position(), 0) << "displays in view cause no scrolling";

  TPanel* fourth = AddDisplay();
  EXPECT_EQ(box.VertScrollBar.Position(), 102);
  EXPECT_EQ(fourth->Top() + fourth->Height(), box.ClientHeight()) << "bottom on the visible bottom";

  box.ScrollInView(box.Controls(2));
  EXPECT_EQ(box.VertScrollBar.Position(), 102) << "a display in view stays put";

  TControl* first = box.Controls(1);
  box.ScrollInView(first);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(first->Top(), 0) << "a display above comes to the top";

  // Scrolled up by hand, the next display still lands below the last one.
  TPanel* fifth = AddDisplay();
  EXPECT_EQ(box.VertScrollBar.Position(), 228);
  EXPECT_EQ(fifth->Top() + box.VertScrollBar.Position(), 504);
  EXPECT_EQ(fifth->Top() + fifth->Height(), box.ClientHeight());
}

TEST_F(ScrollBoxTest, DestroyingAChildShrinksRangeAndPositionAtOnce) {
  std::vector<TPanel*> displays;
  for (int32_t i = 0; i < 5; ++i)
    displays.push_back(AddDisplay());
  ASSERT_EQ(box.VertScrollBar.Position(), 228);

  delete displays[4];
  EXPECT_EQ(box.VertScrollBar.Range(), 499);
  EXPECT_EQ(box.VertScrollBar.Position(), 102);
  EXPECT_EQ(Tops(), (std::vector<int32_t>{-102, -102, 24, 150, 276}));

  delete displays[3];
  EXPECT_EQ(box.VertScrollBar.Position(), 0) << "the content fits again";
  EXPECT_FALSE(box.VertScrollBar.Shown());
  EXPECT_EQ(Tops(), (std::vector<int32_t>{0, 0, 126, 252}));

  box.VertScrollBar.SetPosition(0);
  for (int32_t i = 2; i >= 0; --i)
    delete displays[i];
  EXPECT_EQ(box.VertScrollBar.Range(), 0);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(prototype->Top(), 0) << "the prototype is back at its designed top";
}

TEST_F(ScrollBoxTest, HidingTheLastVisibleChildScrollsBackToTheTop) {
  for (int32_t i = 0; i < 5; ++i)
    AddDisplay();
  for (int32_t i = 1; i < box.ControlCount(); ++i)
    box.Controls(i)->SetVisible(false);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(prototype->Top(), 0);
}

TEST_F(ScrollBoxTest, ATallerBoxPullsThePositionBack) {
  for (int32_t i = 0; i < 5; ++i)
    AddDisplay();
  ASSERT_EQ(box.VertScrollBar.Position(), 228);
  box.SetHeight(600);
  EXPECT_EQ(box.VertScrollBar.Position(), 29);
  EXPECT_EQ(prototype->Top(), -29);
  box.SetHeight(700);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_FALSE(box.VertScrollBar.Shown());
}

// A backend whose peers do nothing but say which controls have one.
class RecordingWidgetSet final : public WidgetSet {
public:
  std::set<const TControl*> withPeers;

  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override {
    return std::make_unique<Peer>(*this, control);
  }

private:
  struct Peer final : ControlPeer {
    Peer(RecordingWidgetSet& set, const TControl& control) : set_(set), control_(control) {
      set_.withPeers.insert(&control_);
    }
    ~Peer() override { set_.withPeers.erase(&control_); }
    void Changed(Change) override {}
    RecordingWidgetSet& set_;
    const TControl& control_;
  };
};

// 1,000 displays stacked in a box on a form, with a backend installed; the test moves the peer
// band where the backend would, after each scroll.
class PeerBandTest : public ::testing::Test {
protected:
  PeerBandTest() {
    form = std::make_unique<TForm>(nullptr);
    box = new TScrollBox(form.get());
    box->SetBounds(240, 96, 537, 401);
    box->SetParent(form.get());
    box->MovePeerBand();
    for (int32_t i = 0; i < 1000; ++i) {
      auto* panel = new TPanel(form.get());
      panel->SetBounds(0, i * 126, 513, 121);
      panel->SetParent(box);
      panels.push_back(panel);
    }
  }
  ~PeerBandTest() override { form.reset(); }

  void ScrollTo(int32_t position) {
    box->VertScrollBar.SetPosition(position);
    box->MovePeerBand();
  }

  // The children of the box that have peers, by their index among the panels.
  std::vector<int32_t> PanelsWithPeers() const {
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < static_cast<int32_t>(panels.size()); ++i)
      if (widgets.withPeers.count(panels[i])) indices.push_back(i);
    return indices;
  }

  RecordingWidgetSet widgets;
  ScopedWidgetSet installed{widgets};
  std::unique_ptr<TForm> form;
  TScrollBox* box = nullptr;
  std::vector<TPanel*> panels;
};

TEST_F(PeerBandTest, OnlyChildrenWithinAScreenOfTheViewHavePeers) {
  // From 397 above the view to 397 below it: content -397 to 794.
  EXPECT_EQ(PanelsWithPeers(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(box->VertScrollBar.Range(), 999 * 126 + 121) << "the range counts every child";

  // Content 59,603 to 60,794: panels 473 (ending at 59,719) to 482 (starting at 60,732).
  ScrollTo(60000);
  EXPECT_EQ(PanelsWithPeers(),
            (std::vector<int32_t>{473, 474, 475, 476, 477, 478, 479, 480, 481, 482}));
  ScrollTo(box->VertScrollBar.MaxPosition());
  // Content 125,201 to 126,789: from panel 993, ending at 125,239.
  EXPECT_EQ(PanelsWithPeers().front(), 993);
  EXPECT_EQ(PanelsWithPeers().back(), 999);
  EXPECT_EQ(widgets.withPeers.size(), 2 + PanelsWithPeers().size()) << "and the form and box";
}

TEST_F(PeerBandTest, AChildMovedOrResizedIntoOrOutOfTheBandGainsOrLosesItsPeerAtOnce) {
  ScrollTo(60000);
  panels[0]->SetTop(60100 - box->VertScrollBar.Position());
  EXPECT_TRUE(widgets.withPeers.count(panels[0])) << "moved into view";
  panels[0]->SetTop(-box->VertScrollBar.Position());
  EXPECT_FALSE(widgets.withPeers.count(panels[0])) << "moved back to the top";

  // A child far above whose height reaches down into the band.
  panels[10]->SetHeight(60000);
  EXPECT_TRUE(widgets.withPeers.count(panels[10]));
  panels[10]->SetHeight(121);
  EXPECT_FALSE(widgets.withPeers.count(panels[10]));

  // Hidden, a child in the band keeps its peer: its widget is hidden instead.
  panels[476]->SetVisible(false);
  EXPECT_TRUE(widgets.withPeers.count(panels[476]));
  delete panels[476];
  panels.erase(panels.begin() + 476);
  EXPECT_EQ(widgets.withPeers.size(), 2 + PanelsWithPeers().size());
}

TEST_F(PeerBandTest, AChildThatLeavesTheBoxLeavesItsIndex) {
  TPanel* moved = panels.back();
  const int32_t range = box->VertScrollBar.Range();
  moved->SetParent(form.get());
  EXPECT_EQ(box->VertScrollBar.Range(), range - 126);
  EXPECT_TRUE(widgets.withPeers.count(moved)) << "on the form it has its peer, far off or not";
  ScrollTo(0);
  EXPECT_TRUE(widgets.withPeers.count(moved)) << "and the box's band is no concern of it";
  moved->SetParent(box);
  EXPECT_EQ(box->VertScrollBar.Range(), range);
}

} // namespace
