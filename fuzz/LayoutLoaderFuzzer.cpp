// The stored-layout loader on arbitrary text: parsing, then creating, naming, parenting and
// setting the properties of every component it describes, into a form that binds the test
// window's handler names.
//
// The only outcomes allowed are a loaded form or an Exception whose message names a line of the
// text ("Layout line N: ...") or is one of the run-time errors. A loaded form owns only named,
// differently named components; each control's parent chain ends at the form; the form's
// OnCreate and every control's OnClick reach the handlers they name, and only those. Destroying
// the form, loaded or not, returns every byte its second load took (the first may grow caches
// and lists that stay). Anything else aborts.

#include "FuzzSupport.h"
#include <RodDisplay/platform/alloc/Memory.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/layout/LayoutLoader.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

const char* const HandlerNames[] = {"DrawRodsBtnClick",   "FormCreate",    "StockDisplayBtnClick",
                                    "ChooseColorBnClick", "ClearBtnClick", "StaticText1Click"};

// A form whose layout may bind any of the test window's handlers; each counts its calls.
class FuzzedForm : public TForm {
public:
  FuzzedForm(std::string_view text, int& calls) : TForm(nullptr) {
    LayoutBindings bindings;
    for (const char* name : HandlerNames)
      bindings.Handler(name, [&calls](TObject*) { ++calls; });
    LoadLayout(*this, text, bindings);
  }
};

void CheckMessage(const std::string& message, int32_t lines) {
  for (const char* known : {"Range check error", "Integer overflow"})
    if (message == known) return;
  const auto read = fuzz::ReadLayoutMessage(message);
  if (!read || read->Line < 1 || read->Line > lines) Fail("unexpected message: " + message);
}

void CheckLoaded(FuzzedForm& form, const int& calls) {
  std::set<std::string> names;
  for (int32_t i = 0; i < form.ComponentCount(); ++i) {
    TComponent* component = form.Components(i);
    if (component->Name().empty() || !names.insert(component->Name()).second)
      Fail("a component without a name of its own: '" + component->Name() + "'");
    auto* control = dynamic_cast<TControl*>(component);
    if (!control) continue;
    const TWinControl* parent = control->Parent();
    while (parent && parent != &form)
      parent = parent->Parent();
    if (!parent) Fail(component->Name() + " is not inside the form");
  }
  // Each event reaches a handler exactly when the layout bound one.
  int events = 0;
  const int before = calls;
  form.DoCreate();
  events += form.OnCreate ? 1 : 0;
  for (int32_t i = 0; i < form.ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(form.Components(i))) {
      control->Click();
      events += control->OnClick ? 1 : 0;
    }
  if (calls - before != events) Fail("an event did not reach the handler its layout names");
}

// Loads the text into a new form, checks it and destroys it; with `counted`, every byte must
// have come back.
void Load(std::string_view text, int32_t lines, bool counted) {
  const int64_t bytes = AllocMemSize();
  int calls = 0;
  try {
    auto form = std::make_unique<FuzzedForm>(text, calls);
    CheckLoaded(*form, calls);
  } catch (const Exception& error) {
    CheckMessage(error.Message(), lines);
  }
  if (counted && AllocMemSize() != bytes)
    Fail("the form left " + std::to_string(AllocMemSize() - bytes) + " bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartQtApplication(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t lines = 1;
  for (char c : text)
    lines += c == '\n';
  for (int round = 0; round < 2; ++round)
    Load(text, lines, round == 1);
  return 0;
}
