#pragma once
// Plans the cutting sequence, its sheets and its labels are tried on: kerf and trim zero or not,
// repeats, exact-fit rods, a rest narrower than the kerf, decimals with a keep length, and long
// part names in several scripts.

#include <RodDisplay/plan/CutPlan.h>

#include <string>
#include <vector>

struct SequencePlan {
  const char* name;
  RodDisplay::CutPlan plan;
};

inline std::vector<SequencePlan> SequencePlans() {
  using RodDisplay::CutPlan;
  std::vector<SequencePlan> plans;
  {
    CutPlan p;
    p.title = "No kerf, no trim";
    p.stocks = {{3000, "3 m bar", {}}};
    p.patterns = {{0, {{1000, "Rail", {}}, {1000, "Rail", {}}, {1000, "Rail", {}}}, 2},
                  {0, {{700, "Post", {}}, {900, "", {}}}, 3}};
    plans.push_back({"no kerf or trim, exact fit, repeats", p});
  }
  {
    CutPlan p;
    p.title = "Workshop order 1042";
    p.kerf = 3;
    p.trim = 5;
    p.keepLength = 500;
    p.stocks = {{6000, "6 m bar", {}}, {2000, "", {}}};
    p.patterns = {
        {0, {{1203, "Sill", {}}, {1203, "Sill", {}}, {1450, "Jamb", {}}}, 4},
        // 5 + 995 + 3 + 997 = 2000: the last piece ends at the rod's end.
        {1, {{995, "Leg", {}}, {997, "Leg", {}}}, 2},
        // The rest after the last kerf is 2: sawn away, no offcut.
        {1, {{1990, "Beam", {}}}, 1},
        {0, {{5000, "Lintel", {}}}, 1},
    };
    plans.push_back({"kerf and trim, keep length, exact fit, a rest narrower than the kerf", p});
  }
  {
    CutPlan p;
    p.title = "Fenêtres — Окна — Παράθυρα — نوافذ";
    p.unit = "in";
    p.decimals = 2;
    p.kerf = 13;
    p.keepLength = 2400;
    p.stocks = {{24000, "Profile 240 in", {}}};
    p.patterns = {
        {0,
         {{4825, "Rahmenprofil für bodentiefe Fenster mit Dreifachverglasung, Südseite", {}},
          {6050, "Подоконник из алюминиевого профиля для панорамного остекления, этаж 3", {}},
          {3310, "Κατακόρυφο προφίλ αλουμινίου για συρόμενη μπαλκονόπορτα", {}},
          {2990, "إطار ألمنيوم للنافذة المنزلقة في الطابق الثاني", {}}},
         3},
        {0,
         {{11985, "Unbrokenpartnamewithoutanyspaceswhatsoeverthatmustwraptofitthesticker", {}}},
         2},
    };
    plans.push_back({"decimals, long names in several scripts", p});
  }
  return plans;
}
