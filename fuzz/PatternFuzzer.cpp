// A pattern display built from a fuzzed prototype panel: labels with any captions and names,
// empty ones included, images, buttons and nested panels holding parts of their own, at any
// bounds.
//
// Input, missing bytes read as 0: one byte of options (bit 0: bounds of 4 bytes, any 32-bit
// value, instead of 2 bytes, sign-extended), the prototype's colour (4 bytes) and bounds, then
// its parts to the end of the input. A part is a kind byte (taken modulo 4: label, image,
// button, nested panel), a name and a caption (each a length byte and that many bytes) and its
// bounds; a nested panel is followed by a count byte (modulo 4) and that many parts of its own,
// nested at most 3 deep.
//
// Checked: construction raises exactly the error a model of its scan predicts ("Range check
// error" at the first test that needs a character of an empty text, "Integer overflow" for
// bounds whose edges leave 32 bits) or none; a display that is returned copies the prototype's
// bounds, parent and colour, holds one copy per recognised part, and its fields refer to the
// copies the model names; the missing-part message comes once exactly when a part is missing;
// the prototype, its parts and their order are unchanged; and destroying the display, or a
// failed construction, returns every byte: the second of two constructions is measured, since
// the first may leave the owner's and the parent's lists with a larger capacity. Anything else
// aborts.

#include "FuzzSupport.h"
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/alloc/Memory.h>
#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

class RecordingDialogs : public DialogService {
public:
  bool PickColor(TColor&) override { return false; }
  void Message(const std::string& text) override { messages.push_back(text); }
  void Error(const std::string&, const std::string&) override {}
  std::vector<std::string> messages;
};

const std::string MissingPartMessage =
    "TPatternDisplay creation failed: Prototype panel must contain a TImage and 2 TLabel "
    "controls, one with caption or name beginning with \"P\"  the other with \"N\"";

enum class Kind { Label, Image, Button, Panel };

// What a control of the prototype looks like from outside, its parts included.
struct Snapshot {
  const TControl* control;
  std::string name;
  std::string caption;
  int32_t left, top, width, height;
  TColor color;
  bool visible;
  std::vector<Snapshot> parts;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot SnapshotOf(const TControl& control) {
  Snapshot snapshot{
      &control,        control.Name(),   control.Caption(), control.Left(),    control.Top(),
      control.Width(), control.Height(), control.Color(),   control.Visible(), {}};
  if (auto* parent = dynamic_cast<const TWinControl*>(&control))
    for (int32_t i = 0; i < parent->ControlCount(); ++i)
      snapshot.parts.push_back(SnapshotOf(*parent->Controls(i)));
  return snapshot;
}

struct Bounds {
  int32_t left, top, width, height;
};

Bounds ReadBounds(Input& input, bool wide) {
  auto value = [&] {
    return wide ? static_cast<int32_t>(input.Take(4))
                : static_cast<int32_t>(static_cast<int16_t>(input.Take(2)));
  };
  Bounds b{};
  b.left = value();
  b.top = value();
  b.width = value();
  b.height = value();
  return b;
}

void Place(TControl& control, const Bounds& b) {
  control.SetBounds(b.left, b.top, b.width, b.height);
}

bool EdgesFit(const TControl& control) {
  const int64_t right = int64_t{control.Left()} + control.Width();
  const int64_t bottom = int64_t{control.Top()} + control.Height();
  return right >= INT32_MIN && right <= INT32_MAX && bottom >= INT32_MIN && bottom <= INT32_MAX;
}

void AddParts(Input& input, TComponent& owner, TWinControl& parent, bool wide, int depth) {
  const auto kind = static_cast<Kind>(input.Take(1) % 4);
  std::string name = input.Text();
  std::string caption = input.Text();
  TControl* control = nullptr;
  switch (kind) {
  case Kind::Label: {
    // Sized by its bounds, not by measuring its caption, which may be any bytes: the scan reads
    // only the caption's first character, and Qt's font fallback for arbitrary text is not
    // what is fuzzed here.
    auto* label = new TLabel(&owner);
    label->SetAutoSize(false);
    control = label;
    break;
  }
  case Kind::Image:
    control = new TImage(&owner);
    break;
  case Kind::Button:
    control = new TButton(&owner);
    break;
  case Kind::Panel:
    control = new TPanel(&owner);
    break;
  }
  control->SetName(std::move(name));
  control->SetParent(&parent);
  control->SetCaption(std::move(caption));
  Place(*control, ReadBounds(input, wide));
  if (kind == Kind::Panel && depth < 3) {
    const uint32_t count = input.Take(1) % 4;
    for (uint32_t i = 0; i < count && !input.Empty(); ++i)
      AddParts(input, owner, *static_cast<TPanel*>(control), wide, depth + 1);
  }
}

enum class Outcome { None, RangeError, Overflow };

// What construction should make of the prototype: which of its parts become the pattern label,
// the number label and the rod (the last of each), how many copies it makes, or the error at
// which it stops.
struct Expected {
  Outcome outcome = Outcome::None;
  const TControl* pattern = nullptr;
  const TControl* number = nullptr;
  const TControl* rod = nullptr;
  int32_t copies = 0;
};

Expected Model(const TPanel& prototype) {
  Expected e;
  if (!EdgesFit(prototype)) return {Outcome::Overflow};
  for (int32_t i = 0; i < prototype.ControlCount(); ++i) {
    const TControl* part = prototype.Controls(i);
    if (dynamic_cast<const TLabel*>(part)) {
      const std::string& caption = part->Caption();
      const std::string& name = part->Name();
      const TControl** field = nullptr;
      if (caption.empty()) return {Outcome::RangeError};
      if (caption[0] == 'P') {
        field = &e.pattern;
      } else {
        if (name.empty()) return {Outcome::RangeError};
        if (name[0] == 'P')
          field = &e.pattern;
        else if (caption[0] == 'N' || name[0] == 'N')
          field = &e.number;
      }
      if (!field) continue;
      if (!EdgesFit(*part)) return {Outcome::Overflow};
      *field = part;
      ++e.copies;
    } else if (dynamic_cast<const TImage*>(part)) {
      if (!EdgesFit(*part)) return {Outcome::Overflow};
      e.rod = part;
      ++e.copies;
    }
  }
  return e;
}

// A label copy keeps its model's top left and sizes itself to its own (empty) caption; a rod
// takes its model's whole bounds.
bool Copies(const TControl& copy, const TControl* model) {
  if (!model || copy.Left() != model->Left() || copy.Top() != model->Top()) return false;
  return dynamic_cast<const TLabel*>(&copy) ||
         (copy.Width() == model->Width() && copy.Height() == model->Height());
}

void CheckDisplay(const TDisplayPattern& display, const TPanel& prototype, const Expected& e,
                  const RecordingDialogs& dialogs) {
  if (display.Parent() != prototype.Parent() || display.Left() != prototype.Left() ||
      display.Top() != prototype.Top() || display.Width() != prototype.Width() ||
      display.Height() != prototype.Height() || display.Color() != prototype.Color() ||
      !display.Visible() || display.Owner() != prototype.Owner())
    Fail("the display does not take the prototype's place, colour and owner");
  if (display.ControlCount() != e.copies)
    Fail("the display holds " + std::to_string(display.ControlCount()) + " parts, expected " +
         std::to_string(e.copies));
  auto check = [&](const TControl* field, const TControl* model, const char* what) {
    if ((field == nullptr) != (model == nullptr)) Fail(std::string(what) + " is wrong");
    if (field && (field->Parent() != &display || !Copies(*field, model)))
      Fail(std::string(what) + " is not the copy of its model");
  };
  check(display.PatternLabel, e.pattern, "PatternLabel");
  check(display.NumberLabel, e.number, "NumberLabel");
  check(display.Rod, e.rod, "Rod");
  if (display.Rod && (display.Rod->RodColor != clSilver ||
                      display.Rod->BackColor != display.Color() || display.Rod->Picture()))
    Fail("the rod is not a blank silver rod on the display's colour");
  const bool missing = !e.pattern || !e.number || !e.rod;
  const std::vector<std::string> message =
      missing ? std::vector<std::string>{MissingPartMessage} : std::vector<std::string>{};
  if (dialogs.messages != message) Fail("the missing-part message is not shown exactly once");
}

// Builds a display from the prototype, checks it against the model and destroys it; with
// `counted`, every byte must have come back.
void Construct(TComponent& owner, TPanel& box, TPanel& prototype, RecordingDialogs& dialogs,
               const Snapshot& before, const Expected& expected, bool counted) {
  const int32_t components = owner.ComponentCount();
  const int32_t boxParts = box.ControlCount();
  const int64_t bytes = AllocMemSize();
  Outcome outcome = Outcome::None;
  TDisplayPattern* display = nullptr;
  try {
    display = new TDisplayPattern(&prototype);
  } catch (const ERangeError& error) {
    if (error.Message() != "Range check error") Fail("wrong message: " + error.Message());
    outcome = Outcome::RangeError;
  } catch (const EIntOverflow& error) {
    if (error.Message() != "Integer overflow") Fail("wrong message: " + error.Message());
    outcome = Outcome::Overflow;
  }
  if (outcome != expected.outcome) Fail("construction ended otherwise than the model says");
  if (display) {
    CheckDisplay(*display, prototype, expected, dialogs);
    delete display;
  } else if (!dialogs.messages.empty()) {
    Fail("a failed construction showed the message");
  }
  dialogs.messages.clear();
  if (counted && AllocMemSize() != bytes)
    Fail("destroying the display left " + std::to_string(AllocMemSize() - bytes) + " bytes");
  if (!(SnapshotOf(prototype) == before)) Fail("the prototype changed");
  if (owner.ComponentCount() != components || box.ControlCount() != boxParts)
    Fail("the display left components behind: " + std::to_string(owner.ComponentCount()) +
         " owned instead of " + std::to_string(components) + ", " +
         std::to_string(box.ControlCount()) + " in the box instead of " + std::to_string(boxParts) +
         " (outcome " + std::to_string(static_cast<int>(outcome)) + ")");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQtApplication(argc, argv);
  // The engine resolves each font once and keeps it: resolved here, it stays out of the counts.
  Fonts().Measure(TFont(), "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  const bool wide = (input.Take(1) & 1) != 0;
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* box = new TPanel(owner.get());
  box->SetBounds(0, 0, 600, 400);
  auto* prototype = new TPanel(owner.get());
  prototype->SetParent(box);
  prototype->SetVisible(false);
  prototype->SetColor(input.Take(4) & 0xFFFFFF);
  Place(*prototype, ReadBounds(input, wide));
  while (!input.Empty())
    AddParts(input, *owner, *prototype, wide, 0);

  RecordingDialogs dialogs;
  dialogs.messages.reserve(2);
  SetDialogService(&dialogs);
  const Snapshot before = SnapshotOf(*prototype);
  const Expected expected = Model(*prototype);
  for (int round = 0; round < 2; ++round)
    Construct(*owner, *box, *prototype, dialogs, before, expected, round == 1);
  SetDialogService(nullptr);
  return 0;
}
