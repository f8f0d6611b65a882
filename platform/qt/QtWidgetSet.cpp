/*
 * Builds the Qt peer that matches a control's run-time class and attaches it before the caller
 * receives it. A control of none of the known classes raises an Exception that carries its name.
 */
#include "qt/QtWidgetSet.h"

#include "qt/Peers.h"

#include "controls/Button.h"
#include "controls/Form.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/Panel.h"
#include "controls/ScrollBox.h"
#include "controls/StaticText.h"
#include "runtime/Errors.h"

namespace {
// The first cast that succeeds decides, so a class derived from another one tested here must come
// before its base.
std::unique_ptr<QtPeer> MakePeer(TControl& control) {
  if (auto* form = dynamic_cast<TForm*>(&control)) return MakeFormPeer(*form);
  if (auto* box = dynamic_cast<TScrollBox*>(&control)) return MakeScrollBoxPeer(*box);
  if (auto* panel = dynamic_cast<TPanel*>(&control)) return MakePanelPeer(*panel);
  if (auto* button = dynamic_cast<TButton*>(&control)) return MakeButtonPeer(*button);
  if (auto* memo = dynamic_cast<TMemo*>(&control)) return MakeMemoPeer(*memo);
  if (auto* text = dynamic_cast<TStaticText*>(&control)) return MakeStaticTextPeer(*text);
  if (auto* image = dynamic_cast<TImage*>(&control)) return MakeImagePeer(*image);
  if (auto* label = dynamic_cast<TLabel*>(&control)) return MakeLabelPeer(*label);
  throw Exception("No widget for the control " + control.Name());
}
} // namespace

std::unique_ptr<ControlPeer> QtWidgetSet::CreatePeer(TControl& control) {
  std::unique_ptr<QtPeer> peer = MakePeer(control);
  // Attached only once fully constructed, so virtual calls reach the concrete peer's overrides.
  peer->Attach();
  return peer;
}
